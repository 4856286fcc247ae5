#include "ConsoleTest.h"

#include "app/AboutDlg.h"
#include "app/core/ResourceIds.h"

#include <QDialog>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>

namespace console_test {
namespace {

// The About box as the console shows it: after the console has set the application icon.
class AboutBox : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        OpenConsole();
        ASSERT_TRUE(m_about.Create());
    }
    void TearDown() override {
        // Clean-up also runs when the set-up stopped early, so the window may not exist.
        if (m_about.IsWindowCreated()) {
            m_about.DestroyWindow();
        }
        ConsoleTest::TearDown();
    }
    // Converts dialog units to pixels with the window's own font. The average letter width is that
    // of 52 letters, with 26 added to round to nearest.
    QRect Pixels(int x, int y, int cx, int cy) const {
        const QFontMetrics fm(m_about.Window()->font());
        const int avg = (fm.horizontalAdvance(QStringLiteral(
                             "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) +
                         26) /
                        52;
        const auto X = [avg](int v) { return (v * avg + 2) / 4; };
        const auto Y = [&fm](int v) { return (v * fm.height() + 4) / 8; };
        // Both edges are converted and subtracted, not the size alone. With an average width of 7,
        // the OK button at 178, 50 wide, spans 312 to 399, which is 87 pixels; converting 50
        // directly would give 88.
        return QRect(X(x), Y(y), X(x + cx) - X(x), Y(y + cy) - Y(y));
    }

    CAboutDlg m_about;
};

TEST_F(AboutBox, ShowsTheVersionTheIconAndADefaultOk) {
    QWidget* window = m_about.Window();
    EXPECT_EQ(m_about.Template().id, IDD_ABOUTBOX);
    EXPECT_EQ(window->windowTitle().toStdString(), "About Probix");
    EXPECT_EQ(QFontInfo(window->font()).family().toStdString(), "DejaVu Sans");
    EXPECT_EQ(window->size(), Pixels(0, 0, 235, 55).size());

    const QLabel* text = nullptr;
    const QLabel* icon = nullptr;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        // The labels are told apart by content: the version by its exact text, the icon by having
        // a picture.
        if (label->text() == QStringLiteral("Vardex Probix Version 1.0")) {
            text = label;
        } else if (!label->pixmap().isNull()) {
            icon = label;
        }
    }
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->geometry(), Pixels(40, 10, 119, 8));
    ASSERT_NE(icon, nullptr) << "the static icon shows the application icon";
    EXPECT_EQ(icon->geometry(), Pixels(11, 17, 20, 20));

    const auto* ok = qobject_cast<QPushButton*>(m_about.ControlWidget(IDOK));
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(ok->text().toStdString(), "OK");
    EXPECT_EQ(ok->geometry(), Pixels(178, 7, 50, 14));
}

// A profile that cannot be written is no reason to stop: the console starts with the
// defaults and its actions still reach the card.
TEST_F(ConsoleTest, AnUnwritableProfileLeavesTheConsoleWorking) {
    std::ofstream((m_dir / "blocker").string()) << "a file, not a folder";
    m_app.SetProfilePath((m_dir / "blocker" / "probix.ini").string());
    CConsole& dlg = OpenConsole();
    EXPECT_EQ(dlg.CardLink().Countries().GetCurSel(), 30);
    dlg.Dispatch(Notify::BnClicked, IDC_OPEN);
    EXPECT_EQ(fake::FakeCard::Get().CountOf("open"), 1u);
    EXPECT_FALSE(std::filesystem::exists(m_dir / "blocker" / "probix.ini"));
}

} // namespace
} // namespace console_test
