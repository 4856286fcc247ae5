#include "ConsoleTest.h"

#include "app/core/ResourceIds.h"
#include "console/ConsoleTemplate.h"
#include "winui/DialogTemplate.h"
#include "winui/Driver.h"

#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <set>

namespace console_test {
namespace {

using K = ControlKind;

// The window is checked against the template it is built from: a fault in building it (a
// control missing, misplaced, of the wrong kind or state) shows; the layout is typed only once.
const std::vector<ControlTemplate>& Controls() {
    return ConsoleTemplate().controls;
}

// Dialog units from the dialog font, worked out here from the font itself: a quarter of the
// average letter width across, an eighth of the line height down, rounded to the nearest pixel.
struct Units {
    int avgWidth;
    int height;
    int X(int x) const { return (x * avgWidth + 2) / 4; }
    int Y(int y) const { return (y * height + 4) / 8; }
    QRect Rect(const ControlTemplate& c) const {
        return QRect(X(c.x), Y(c.y), X(c.x + c.cx) - X(c.x), Y(c.y + c.cy) - Y(c.y));
    }
};

Units UnitsOf(const QFont& font) {
    const QFontMetrics fm(font);
    const int letters = fm.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Half of 52 is added so the average is rounded: 390 pixels for the alphabet give 8, 389 give
    // 7.
    return Units{(letters + 26) / 52, fm.height()};
}

// Tests the widget's class and, where the class is not enough, the property that sets the kind
// apart. Both label kinds pass for any QLabel, so this does not tell a sunken label from a plain
// one.
bool HasKind(const QWidget* w, ControlKind kind) {
    switch (kind) {
    case ControlKind::PushButton:
        return qobject_cast<const QPushButton*>(w) != nullptr;
    case ControlKind::DefPushButton: {
        const auto* b = qobject_cast<const QPushButton*>(w);
        // The null test must come first, since the cast fails for a widget of another class.
        return b != nullptr && b->isDefault();
    }
    case ControlKind::RadioButton:
        return qobject_cast<const QRadioButton*>(w) != nullptr;
    case ControlKind::CheckBox:
        return qobject_cast<const QCheckBox*>(w) != nullptr;
    case ControlKind::Edit:
        return qobject_cast<const QLineEdit*>(w) != nullptr;
    case ControlKind::SunkenLabel:
    case ControlKind::StaticText:
        return qobject_cast<const QLabel*>(w) != nullptr;
    case ControlKind::GroupBox:
        return qobject_cast<const QGroupBox*>(w) != nullptr;
    case ControlKind::ListView:
        return qobject_cast<const QAbstractItemView*>(w) != nullptr;
    case ControlKind::DropDownList: {
        const auto* c = qobject_cast<const QComboBox*>(w);
        // An editable combo box has the same class but would be a different kind of control.
        return c != nullptr && !c->isEditable();
    }
    case ControlKind::TrackBar: {
        const auto* s = qobject_cast<const QSlider*>(w);
        return s != nullptr && s->orientation() == Qt::Horizontal &&
               s->tickPosition() == QSlider::NoTicks;
    }
    // No class is demanded for these two, so a match says nothing about the widget.
    case ControlKind::RichEdit:
    case ControlKind::StaticIcon:
        return true;
    }
    // Reached only by a value that none of the cases names.
    return false;
}

// The caption as the control holds it ("&&" kept where the widget itself treats "&" as a
// mnemonic); nullopt for kinds without one.
std::optional<std::string> Caption(const QWidget* w) {
    // This base class covers push buttons, radio buttons and check boxes at once.
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
        return b->text().toStdString();
    }
    if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
        return g->title().toStdString();
    }
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        return l->text().toStdString();
    }
    return std::nullopt;
}

// The caption, or the text that the window's set-up leaves in the control.
std::string SetUpText(const ControlTemplate& c) {
    switch (c.id) {
    case IDC_STATUS:
        return "No Selected Channel!";
    case IDC_MIC_GAIN_LABEL:
    case IDC_SPK_GAIN_LABEL:
        return "50"; // the gain labels follow their sliders
    case IDC_PLAY_POSITION:
        return "Pos 0:00"; // so does the position label, from the first redraw
    default:
        return c.caption;
    }
}

class ConsoleLayout : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        OpenConsole();
        m_units = UnitsOf(m_console->Window()->font());
    }
    QRect PlaceOf(const QWidget* w) const {
        return QRect(w->mapTo(m_console->Window(), QPoint(0, 0)), w->size());
    }
    bool SamePlace(const QWidget* w, const ControlTemplate& c) const {
        const QRect want = m_units.Rect(c);
        const QRect got = PlaceOf(w);
        // The drop-down's height in the template is that of its opened list.
        return c.kind == ControlKind::DropDownList
                   ? got.topLeft() == want.topLeft() && got.width() == want.width()
                   : got == want;
    }
    // The unnamed controls are found by kind, caption and place.
    const QWidget* FindUnnamed(const ControlTemplate& c) const {
        for (const QWidget* w : m_console->Window()->findChildren<QWidget*>()) {
            if (HasKind(w, c.kind) && Caption(w) == std::optional<std::string>(c.caption) &&
                SamePlace(w, c)) {
                return w;
            }
        }
        return nullptr;
    }
    Units m_units{};
};

TEST_F(ConsoleLayout, UsesTheDialogFont) {
    const QFont font = m_console->Window()->font();
    EXPECT_EQ(QFontInfo(font).family().toStdString(), "DejaVu Sans"); // what Verdana resolves to
    // 10 * 96 / 72 is 13.33, rounded to 13.
    EXPECT_EQ(font.pixelSize(), 13); // 10 points at 96 dots per inch
    EXPECT_GT(m_units.avgWidth, 0);
    EXPECT_GT(m_units.height, 0);
}

TEST_F(ConsoleLayout, TheWindowHasItsTitleAndSize) {
    QWidget* window = m_console->Window();
    EXPECT_EQ(window->windowTitle().toStdString(), "Quenthar Vardex Probix");
    // The window measures 465 by 335 dialog units, converted like the controls.
    EXPECT_EQ(window->size(), QSize(m_units.X(465), m_units.Y(335)));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
}

// What no built window can show: a control placed outside the window, or two controls under one
// id (only the first would be found).
TEST_F(ConsoleLayout, TheTemplatesControlsFitTheWindowAndNameEachIdOnce) {
    const DialogTemplate& t = ConsoleTemplate();
    std::set<int> ids;
    for (size_t i = 0; i < t.controls.size(); ++i) {
        const ControlTemplate& c = t.controls[i];
        SCOPED_TRACE(::testing::Message() << "#" << i + 1 << " \"" << c.caption << "\"");
        EXPECT_TRUE(c.id == IDC_STATIC || ids.insert(c.id).second);
        EXPECT_GE(c.x, 0);
        EXPECT_GE(c.y, 0);
        EXPECT_GT(c.cx, 0);
        EXPECT_GT(c.cy, 0);
        EXPECT_LE(c.x + c.cx, t.cx);
        // The drop-down's height is that of its opened list, which may leave the window.
        EXPECT_TRUE(c.kind == K::DropDownList || c.y + c.cy <= t.cy);
    }
}

TEST_F(ConsoleLayout, EveryControlIsInItsPlace) {
    std::vector<int> named;
    for (const ControlTemplate& c : Controls()) {
        SCOPED_TRACE(::testing::Message() << "control " << c.id << " \"" << c.caption << "\"");
        if (c.id == IDC_STATIC) {
            EXPECT_NE(FindUnnamed(c), nullptr);
            continue;
        }
        named.push_back(c.id);
        const QWidget* w = m_console->ControlWidget(c.id);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(HasKind(w, c.kind));
        EXPECT_TRUE(SamePlace(w, c)) << "at " << PlaceOf(w).x() << "," << PlaceOf(w).y() << " "
                                     << PlaceOf(w).width() << "x" << PlaceOf(w).height();
        if (const auto caption = Caption(w)) {
            EXPECT_EQ(*caption, SetUpText(c));
        }
        EXPECT_EQ(w->isVisible(), c.id != IDC_EVENT_LOG);
        EXPECT_EQ(w->isEnabled(), c.id != IDC_CLOSE);
        EXPECT_EQ(w->isVisible(), (c.style & StyleHidden) == 0);
        EXPECT_EQ(w->isEnabled(), (c.style & StyleDisabled) == 0);
        if (w->isVisible()) { // the hidden event log is never reached, whatever its style
            EXPECT_EQ(w->focusPolicy() == Qt::StrongFocus, (c.style & StyleTabStop) != 0);
        }
        if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
            EXPECT_EQ(edit->isReadOnly(), (c.style & StyleReadOnly) != 0);
        }
    }
    EXPECT_EQ(m_console->ControlIds(), named);
}

// Tab visits the controls in template order; within the radio group only the first is a
// stop (the arrow keys move inside the group), and labels, group boxes and the hidden event
// log are skipped.
TEST_F(ConsoleLayout, TabVisitsTheControlsInTemplateOrder) {
    std::vector<int> expected;
    for (const ControlTemplate& c : Controls()) {
        const bool focusable = c.kind != K::SunkenLabel && c.kind != K::StaticText &&
                               c.kind != K::GroupBox && c.kind != K::StaticIcon &&
                               c.kind != K::RichEdit; // never shown, so never reached
        const bool laterRadio = c.kind == K::RadioButton && c.id != IDC_NO_TONE;
        if (focusable && !laterRadio) {
            expected.push_back(c.id);
        }
    }
    std::vector<int> visited;
    QWidget* first = m_console->ControlWidget(IDC_NO_TONE);
    ASSERT_NE(first, nullptr);
    QWidget* w = first;
    do {
        for (int id : m_console->ControlIds()) {
            if (m_console->ControlWidget(id) == w && w->focusPolicy() == Qt::StrongFocus) {
                visited.push_back(id);
            }
        }
        w = w->nextInFocusChain();
    } while (w != first && visited.size() <= expected.size());
    EXPECT_THAT(visited, ::testing::ElementsAreArray(expected));
}

TEST_F(ConsoleLayout, OnlyTheCadenceEditIsReadOnly) {
    // These are all the edits in the design.
    for (int id : {IDC_REC_PATH, IDC_CALLER_ID, IDC_RING_STYLE_TEXT, IDC_PLAY_PATH, IDC_CALLER_NAME,
                   IDC_DTMF_DIGITS}) {
        const auto* edit = qobject_cast<const QLineEdit*>(m_console->ControlWidget(id));
        ASSERT_NE(edit, nullptr) << id;
        EXPECT_EQ(edit->isReadOnly(), id == IDC_RING_STYLE_TEXT) << id;
    }
}

TEST_F(ConsoleLayout, TheFiveToneRadiosAreOneGroup) {
    const int radios[] = {IDC_NO_TONE, IDC_DIAL_TONE, IDC_BUSY_TONE, IDC_RINGBACK_TONE,
                          IDC_CONGESTION_TONE};
    CDialogDriver driver(*m_console);
    // After each click all five are checked, so both a radio that stays on and one that fails to
    // switch on are found.
    for (int clicked : radios) {
        ASSERT_TRUE(driver.Click(clicked));
        for (int id : radios) {
            EXPECT_EQ(m_console->IsDlgButtonChecked(id),
                      id == clicked ? BST_CHECKED : BST_UNCHECKED)
                << "after " << clicked << ": " << id;
        }
    }
}

TEST_F(ConsoleLayout, CheckBoxesToggleOnTheirOwn) {
    CDialogDriver driver(*m_console);
    // Each box is switched on and off again, so it is back in its unchecked state before the next
    // one is tried.
    for (int id :
         {IDC_ECHO_CANCEL, IDC_MIC_MUTE, IDC_DETECT_DTMF_MIC, IDC_DETECT_DTMF_SPK, IDC_SPK_MUTE}) {
        ASSERT_TRUE(driver.Click(id));
        EXPECT_EQ(m_console->IsDlgButtonChecked(id), BST_CHECKED) << id;
        ASSERT_TRUE(driver.Click(id));
        EXPECT_EQ(m_console->IsDlgButtonChecked(id), BST_UNCHECKED) << id;
    }
}

} // namespace
} // namespace console_test
