// The window built from a template: the font and scale, where each control lands, and the
// kinds and styles of the controls.
#include "TestDialog.h"
#include "winui/Widgets.h"

#include "CaseNames.h"
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Builds the test dialog from its template and compares the resulting Qt widgets with what the
// template asks for. Expected positions are not fixed pixels: they are computed from the
// template's dialog units and the base units the dialog measured from its own font, so the tests
// hold for whatever width the font gives. ControlWidget gives the bare widget, which the tests
// cast to the Qt class expected for that id, while the GetDlgItem calls and the members show the
// same control as dialog code sees it.
class Layout : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dialog.Create()); }
    CTestDialog m_dialog;
};

} // namespace

TEST_F(Layout, VerdanaResolvesToDejaVuSansAndSetsTheScale) {
    const QFont font = m_dialog.Window()->font();
    EXPECT_EQ(QFontInfo(font).family(), "DejaVu Sans");
    // 10 * 96 / 72 is 13.33, which becomes 13 whole pixels.
    EXPECT_EQ(font.pixelSize(), 13); // 10 pt at 96 dpi
    const QFontMetrics metrics(font);
    const int letters =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const DialogBaseUnits units = m_dialog.BaseUnits();
    // Adding 26, half of the 52 letters, rounds the average to the nearest pixel: a total of 390
    // gives 416 / 52 = 8, and 389 gives 415 / 52 = 7.
    EXPECT_EQ(units.avgCharWidth, (letters + 26) / 52);
    EXPECT_EQ(units.charHeight, metrics.height());
    EXPECT_GE(units.avgCharWidth, 6);
    EXPECT_LE(units.avgCharWidth, 10);
}

TEST_F(Layout, ClientAreaIsTheTemplateSize) {
    const DialogBaseUnits units = m_dialog.BaseUnits();
    // Qt's width() and height() leave out the window frame, so these are client sizes.
    EXPECT_EQ(m_dialog.Window()->width(), MapDialogX(300, units));
    EXPECT_EQ(m_dialog.Window()->height(), MapDialogY(200, units));
}

TEST_F(Layout, EveryControlSitsAtItsMappedRectangleRelativeToTheDialog) {
    const DialogBaseUnits units = m_dialog.BaseUnits();
    for (const ControlTemplate& c : m_dialog.Template().controls) {
        QWidget* widget = m_dialog.ControlWidget(c.id);
        ASSERT_NE(widget, nullptr) << c.id;
        EXPECT_EQ(widget->parentWidget(), m_dialog.Window()) << c.id;
        const PixelRect r = MapDialogRect(c.x, c.y, c.cx, c.cy, units);
        EXPECT_EQ(widget->x(), r.x) << c.id;
        EXPECT_EQ(widget->y(), r.y) << c.id;
        EXPECT_EQ(widget->width(), r.width) << c.id;
        // A drop-down list's template height covers the opened list too, so the closed widget is
        // lower than r.height. Its position and width still have to match.
        if (c.kind != ControlKind::DropDownList) {
            EXPECT_EQ(widget->height(), r.height) << c.id;
        }
    }
}

TEST_F(Layout, DropDownHeightIsTheOpenedList) {
    auto* combo = static_cast<QComboBox*>(m_dialog.ControlWidget(ID_COMBO));
    // The numbers repeat the combo's rectangle in the template. Its 80 units of height stand for
    // the closed field and the list together.
    const PixelRect r = MapDialogRect(170, 85, 70, 80, m_dialog.BaseUnits());
    EXPECT_LT(combo->height(), r.height);
    // What is left below the closed field is divided into whole text rows, and a partial row is
    // dropped: 100 pixels left with rows of 15 give 6.
    const int rows = (r.height - combo->height()) / QFontMetrics(combo->font()).height();
    EXPECT_EQ(combo->maxVisibleItems(), rows);
    EXPECT_FALSE(combo->isEditable());
}

TEST_F(Layout, ControlIdsInTemplateOrder) {
    const std::vector<int> ids = m_dialog.ControlIds();
    ASSERT_EQ(ids.size(), m_dialog.Template().controls.size());
    EXPECT_EQ(ids.front(), ID_RADIO1);
    EXPECT_EQ(ids.back(), IDCANCEL);
    // No control has the id 9999, and both lookups answer an unknown id with null.
    EXPECT_EQ(m_dialog.ControlWidget(9999), nullptr);
    EXPECT_EQ(m_dialog.GetDlgItem(9999), nullptr);
}

TEST_F(Layout, GroupBoxLiesUnderItsControls) {
    QWidget* list = m_dialog.ControlWidget(ID_LIST);
    const QPoint inside = list->geometry().center();
    // The deepest widget at the list's centre has to be the list or a child of it, such as its
    // viewport. If the group box lay on top, childAt would return the box instead. mapFromParent
    // turns the dialog's coordinates into the list's own.
    EXPECT_EQ(m_dialog.Window()->childAt(inside), list->childAt(list->mapFromParent(inside))
                                                      ? list->childAt(list->mapFromParent(inside))
                                                      : list);
    auto* group = static_cast<QGroupBox*>(m_dialog.ControlWidget(ID_GROUP));
    EXPECT_EQ(group->title(), "FXS && FXO"); // Qt shows it as FXS & FXO
    // A QGroupBox handles the ampersands itself when it paints, so its title keeps the raw caption
    // and both reads agree, unlike the labels below.
    EXPECT_EQ(m_dialog.GetDlgItemText(ID_GROUP), "FXS && FXO");
}

struct LabelCase {
    int id;
    const char* shown;
    const char* text; // as the console reads it back
};

class LabelText : public Layout, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LabelText, ShowsThePrefixProcessedCaptionAndReadsTheRawOne) {
    auto* label = static_cast<QLabel*>(m_dialog.ControlWidget(GetParam().id));
    EXPECT_EQ(label->text(), GetParam().shown);
    EXPECT_EQ(m_dialog.GetDlgItemText(GetParam().id), GetParam().text);
}

// In the first case the doubled ampersand is shown as one and the single one before the M
// disappears. ID_NOPREFIX shows its caption untouched, so both ampersands stay.
INSTANTIATE_TEST_SUITE_P(Cases, LabelText,
                         ::testing::Values(LabelCase{ID_STATIC, "A & B Mnemonic",
                                                     "A && B &Mnemonic"},
                                           LabelCase{ID_NOPREFIX, "A && B", "A && B"},
                                           LabelCase{ID_SUNKEN, "Ver", "Ver"}),
                         probix::test::NameBy([](const LabelCase& c) { return c.shown; }));

TEST_F(Layout, SunkenLabelIsCentredInAThinSunkenFrame) {
    auto* label = static_cast<QLabel*>(m_dialog.ControlWidget(ID_SUNKEN));
    EXPECT_EQ(label->alignment(), Qt::AlignCenter);
    EXPECT_EQ(label->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(label->lineWidth(), 1);
    m_dialog.SetDlgItemText(ID_SUNKEN, "No Selected Channel!");
    EXPECT_EQ(label->text(), "No Selected Channel!");
}

TEST_F(Layout, StylesOfEditsButtonsAndTrackBars) {
    auto* edit = static_cast<QLineEdit*>(m_dialog.ControlWidget(ID_EDIT));
    auto* fixed = static_cast<QLineEdit*>(m_dialog.ControlWidget(ID_READONLY));
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_TRUE(edit->hasFrame());
    EXPECT_TRUE(fixed->isReadOnly());
    EXPECT_EQ(m_dialog.GetDlgItemText(ID_READONLY), "fixed");
    auto* ok = static_cast<QPushButton*>(m_dialog.ControlWidget(IDOK));
    auto* press = static_cast<QPushButton*>(m_dialog.ControlWidget(ID_BUTTON));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(press->isDefault());
    // In Qt an auto-default button becomes the default one when it gets the focus and would then
    // take Enter, so only the fixed default may be set.
    EXPECT_FALSE(ok->autoDefault());
    EXPECT_FALSE(m_dialog.ControlWidget(ID_DISABLED)->isEnabled());
    auto* slider = static_cast<QSlider*>(m_dialog.ControlWidget(ID_SLIDER));
    EXPECT_EQ(slider->orientation(), Qt::Horizontal);
    EXPECT_EQ(slider->tickPosition(), QSlider::NoTicks);
}

TEST_F(Layout, RichEditIsNeverShown) {
    EXPECT_FALSE(m_dialog.ControlWidget(ID_RICH)->isVisible());
    EXPECT_FALSE(m_dialog.m_rich.IsWindowVisible());
    m_dialog.m_rich.ReplaceSel("MSG: CH1 LINE_HANGUP\n");
    EXPECT_FALSE(m_dialog.ControlWidget(ID_RICH)->isVisible());
    // isVisible() is false for every child of a hidden window, so this shows that the dialog is up
    // and the rich edit is hidden by itself.
    EXPECT_TRUE(m_dialog.ControlWidget(ID_LIST)->isVisible());
}

TEST_F(Layout, ReportListViewStyles) {
    CListCtrl& list = m_dialog.m_list;
    auto* view = static_cast<QTableView*>(m_dialog.ControlWidget(ID_LIST));
    list.SetExtendedStyle(CListCtrl::LVS_EX_GRIDLINES | CListCtrl::LVS_EX_FULLROWSELECT);
    // 0x21 is the grid lines flag 0x01 together with the full row select flag 0x20.
    EXPECT_EQ(list.GetExtendedStyle(), 0x21u);
    EXPECT_TRUE(view->showGrid());
    EXPECT_EQ(view->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(view->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_FALSE(view->horizontalHeader()->isHidden());
    // The selection looks the same with or without the focus.
    const QPalette p = view->palette();
    EXPECT_EQ(p.color(QPalette::Inactive, QPalette::Highlight),
              p.color(QPalette::Active, QPalette::Highlight));
}

// This one does not use the fixture, because the application icon has to be set before the dialog
// is created.
TEST(LayoutIcon, StaticIconShowsTheApplicationIcon) {
    CIcon icon;
    // Each image holds size * size pixels of one opaque colour, 256 for the 16 pixel icon, and
    // sits at the same index as its size.
    for (int size : {16, 32}) {
        icon.sizes.push_back(size);
        icon.images.emplace_back(static_cast<size_t>(size * size), 0xFF102030u);
    }
    CDialog::SetApplicationIcon(icon);
    CTestDialog dialog;
    ASSERT_TRUE(dialog.Create());
    auto* label = static_cast<QLabel*>(dialog.ControlWidget(ID_ICON));
    ASSERT_FALSE(label->pixmap().isNull());
    // All pixels have the same colour, so the check holds whichever of the two sizes the label
    // picks.
    EXPECT_EQ(label->pixmap().toImage().pixel(3, 3), 0xFF102030u);
    dialog.SetIcon(icon, true);
    dialog.SetIcon(icon, false);
    EXPECT_FALSE(dialog.Window()->windowIcon().isNull());
    // Both calls pass the whole set, and the window icon still has just the sizes 16 and 32
    // afterwards.
    EXPECT_EQ(dialog.Window()->windowIcon().availableSizes().size(), 2u);
    // The icon is shared by all dialogs and would otherwise still be set in later tests of this
    // process.
    CDialog::SetApplicationIcon({});
}
