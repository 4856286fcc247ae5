// The system menu of our own: opened by Alt+Space or a right click on the background, "Close"
// first and then what the dialog appended; a choice arrives as a system command.
#include "TestDialog.h"
#include "app/core/ResourceIds.h"

#include "CaseNames.h"
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Creates the dialog and extends its system menu before each test. A fatal failure in SetUp skips
// the test body, so the tests can rely on the menu being there.
class SystemMenu : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dialog.Create());
        CMenu* menu = m_dialog.GetSystemMenu();
        ASSERT_NE(menu, nullptr);
        menu->AppendMenu(CMenu::MF_SEPARATOR);
        menu->AppendMenu(CMenu::MF_STRING, IDM_ABOUTBOX, "&About Probix...");
    }
    // A test may end with the popup still open; it is closed here while m_dialog still exists.
    void TearDown() override {
        if (QMenu* open = m_dialog.SystemMenuPopup()) {
            open->close();
        }
    }
    // The position is in the widget's own coordinates, and the event also needs it in global ones.
    // sendEvent delivers at once, so the popup can be checked on return.
    void RightClickAt(QWidget* widget, QPoint at) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &event);
    }
    CTestDialog m_dialog;
};

// Separators become "-", so one comparison covers the texts, their order and the dividing lines.
std::vector<std::string> Entries(QMenu* menu) {
    std::vector<std::string> texts;
    for (QAction* action : menu->actions()) {
        texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    }
    return texts;
}

} // namespace

TEST_F(SystemMenu, AltSpaceOpensCloseThenTheAppendedItems) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::AltModifier);
    // The key goes to the edit control rather than to the window, so the shortcut must work from
    // inside a control and must not leave a space in the field.
    QApplication::sendEvent(m_dialog.ControlWidget(ID_EDIT), &key);
    QMenu* menu = m_dialog.SystemMenuPopup();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Entries(menu), (std::vector<std::string>{"Close", "-", "&About Probix..."}));
    EXPECT_EQ(m_dialog.GetDlgItemText(ID_EDIT), "") << "the key typed nothing";
}

TEST_F(SystemMenu, RightClickOpensItOnTheBackgroundOnly) {
    RightClickAt(m_dialog.ControlWidget(ID_BUTTON), QPoint(2, 2));
    EXPECT_EQ(m_dialog.SystemMenuPopup(), nullptr) << "a control is not the background";
    QWidget* group = m_dialog.ControlWidget(ID_GROUP);
    // A point three pixels inside the group box's corner, where the template places no control.
    // childAt confirms that it hits the group box itself, which counts as background here.
    const QPoint empty = group->geometry().bottomRight() - QPoint(3, 3);
    ASSERT_EQ(m_dialog.Window()->childAt(empty), group);
    RightClickAt(m_dialog.Window(), empty);
    EXPECT_NE(m_dialog.SystemMenuPopup(), nullptr);
}

// The entry is an index into the popup's actions with the separator counted: 0 is "Close", 1 the
// separator, 2 the About entry. The calls are the complete expected log, in order.
struct ChoiceCase {
    int entry;
    std::vector<std::string> calls;
};

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class SystemMenuChoice : public SystemMenu, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(SystemMenuChoice, ArrivesAsASystemCommand) {
    m_dialog.ShowSystemMenu(QPoint(0, 0));
    QMenu* menu = m_dialog.SystemMenuPopup();
    ASSERT_NE(menu, nullptr);
    menu->actions()[static_cast<qsizetype>(GetParam().entry)]->trigger();
    // Lets whatever the choice has queued run before the log is compared.
    QApplication::processEvents();
    EXPECT_EQ(m_dialog.calls, GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SystemMenuChoice,
    ::testing::Values(ChoiceCase{2, {"sys " + std::to_string(IDM_ABOUTBOX)}},
                      ChoiceCase{0,
                                 {"sys " + std::to_string(SC_CLOSE), "OnCancel", "PostNcDestroy"}}),
    probix::test::NameBy([](const ChoiceCase& c) { return "entry " + std::to_string(c.entry); }));

TEST(SystemMenuStyle, DialogWithoutOneHasNone) {
    DialogTemplate t = TestTemplate();
    t.style = DialogModalFrame;
    CTestDialog dialog(t);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.GetSystemMenu(), nullptr);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::AltModifier);
    QApplication::sendEvent(dialog.Window(), &key);
    EXPECT_EQ(dialog.SystemMenuPopup(), nullptr);
}

namespace {

// As the console does: its About entry runs a modal dialog from the system command.
class CMenuOwner : public CTestDialog {
public:
    std::function<void()> onAbout;

protected:
    void OnSysCommand(unsigned id, intptr_t param) override {
        // The low four bits of a system command are reserved for the system, so they are masked
        // off before comparing. IDM_ABOUTBOX must therefore have those bits clear. A handled
        // command returns early and is not logged in calls.
        if ((id & 0xFFF0) == IDM_ABOUTBOX && onAbout) {
            onAbout();
            return;
        }
        CTestDialog::OnSysCommand(id, param);
    }
};

} // namespace

TEST(SystemMenuAbout, ChosenEntryRunsAModalDialogThatPostedStepsReach) {
    CMenuOwner owner;
    ASSERT_TRUE(owner.Create());
    owner.GetSystemMenu()->AppendMenu(CMenu::MF_SEPARATOR);
    owner.GetSystemMenu()->AppendMenu(CMenu::MF_STRING, IDM_ABOUTBOX, "&About Probix...");
    CTestDialog about;
    int result = 0;
    owner.onAbout = [&] { result = about.DoModal(); };
    // Both timers are bound to this object, so a timer still pending when the test ends is dropped
    // instead of running with dangling references.
    QObject context;
    bool ran = false;
    QTimer::singleShot(0, &context, [&] {
        owner.ShowSystemMenu(owner.Window()->mapToGlobal(QPoint(0, 0)));
        QMenu* popup = owner.SystemMenuPopup();
        ASSERT_NE(popup, nullptr);
        QAction* entry = popup->actions().back();
        popup->hide();
        entry->trigger();
        // This line is reached only after trigger() returns, so the choice has to arrive through
        // the event loop. Were DoModal run inside trigger(), this timer would not be set until the
        // modal dialog had closed. The timer then fires in the modal dialog's own loop and ends
        // it.
        QTimer::singleShot(0, &context, [&] {
            ran = true;
            EXPECT_EQ(CDialog::ActiveDialog(), &about);
            about.EndDialog(IDOK);
        });
    });
    // The limit counts passes, not time: each pass sleeps until events arrive. The zero in result
    // means that DoModal has not returned yet.
    for (int i = 0; i < 1000 && result == 0; ++i) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    EXPECT_TRUE(ran);
    EXPECT_EQ(result, IDOK);
}
