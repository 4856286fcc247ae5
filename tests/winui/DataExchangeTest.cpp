// Data exchange: strings both ways, unsigned fields that fail with a prompt in a message box
// while the dialog stays open.
#include "TestDialog.h"
#include "winui/Driver.h"

#include "CaseNames.h"
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Works on a dialog opened with Create, with its number field on. The members below the driver
// hold what the posted answer saw while a message box was up.
class DataExchange : public ::testing::Test {
protected:
    void SetUp() override {
        m_dialog.m_withNumber = true;
        ASSERT_TRUE(m_dialog.Create());
    }
    // Answers the message box that the next step opens, from inside its modal run, and
    // records what it showed.
    void AnswerMessageBoxWith(const std::string& key) {
        // Call this before the step that opens the box: that step does not return until the box is
        // answered, so the answer has to wait in the event queue. The readings come before the
        // key, since the key ends the box. A failed ASSERT_NE leaves only this lambda, and the key
        // is then not sent.
        QTimer::singleShot(0, [this, key] {
            CDialog* box = CDialog::ActiveDialog();
            ASSERT_NE(box, nullptr);
            m_boxTemplate = box->Template().id;
            m_boxText = box->GetDlgItemText(IDC_MESSAGE_TEXT);
            m_stackDepth = CDialog::ModalStack().size();
            m_dialogEnabled = m_dialog.Window()->isEnabled();
            CDialogDriver(*box).Key(key);
        });
    }
    CTestDialog m_dialog;
    CDialogDriver m_driver{m_dialog};
    // These start at values that the tests of a refused number do not expect, so a box that never
    // opened shows up as a failure.
    int m_boxTemplate = -1;
    std::string m_boxText;
    size_t m_stackDepth = 0;
    bool m_dialogEnabled = true;
};

} // namespace

TEST_F(DataExchange, ShowingWritesMembersAndTakingReadsThem) {
    m_dialog.m_text = "caller";
    m_dialog.m_number = 4000;
    ASSERT_TRUE(m_dialog.UpdateData(false));
    EXPECT_EQ(m_dialog.GetDlgItemText(ID_EDIT), "caller");
    EXPECT_EQ(m_dialog.GetDlgItemText(ID_EDIT2), "4000");
    ASSERT_TRUE(m_driver.Type(ID_EDIT, "name"));
    // Spaces around the number are accepted; one inside it, as in "1 000", is refused by the cases
    // of BadNumber.
    ASSERT_TRUE(m_driver.Type(ID_EDIT2, " 1000 "));
    ASSERT_TRUE(m_dialog.UpdateData(true));
    EXPECT_EQ(m_dialog.m_text, "name");
    EXPECT_EQ(m_dialog.m_number, 1000u);
}

TEST_F(DataExchange, ShowingUnchangedTextRaisesNoChange) {
    m_dialog.m_text = "same";
    ASSERT_TRUE(m_dialog.UpdateData(false));
    // The first showing may change the edit, so its events are dropped and only the repeat is
    // judged.
    m_dialog.events.clear();
    ASSERT_TRUE(m_dialog.UpdateData(false));
    EXPECT_TRUE(m_dialog.Of(Notify::EnChange).empty());
}

class BadNumber : public DataExchange, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadNumber, PromptsInAMessageBoxKeepsTheDialogAndTheOldValues) {
    m_dialog.m_text = "old";
    ASSERT_TRUE(m_dialog.UpdateData(false));
    ASSERT_TRUE(m_driver.Type(ID_EDIT, "new"));
    ASSERT_TRUE(m_driver.Type(ID_EDIT2, GetParam()));
    AnswerMessageBoxWith("Enter");
    EXPECT_FALSE(m_dialog.UpdateData(true));
    EXPECT_EQ(m_boxTemplate, IDD_MESSAGE_BOX);
    EXPECT_EQ(m_boxText, "Enter a whole number from 0 to 4294967295.");
    EXPECT_EQ(m_stackDepth, 2u);
    EXPECT_FALSE(m_dialogEnabled) << "the dialog under the box takes no input";
    // The test never sets m_number, so 7 is the value the dialog starts with, and the failed
    // exchange must leave it.
    EXPECT_EQ(m_dialog.m_number, 7u);
    EXPECT_EQ(m_dialog.m_text, "old") << "the exchange after the failure was skipped";
    EXPECT_TRUE(m_dialog.IsWindowCreated());
    EXPECT_TRUE(m_dialog.Window()->isEnabled());
    EXPECT_EQ(CDialog::ActiveDialog(), &m_dialog);
    EXPECT_EQ(QApplication::focusWidget(), m_dialog.ControlWidget(ID_EDIT2));
}

// 4294967296 is one more than 32 unsigned bits hold, so it must be refused and not wrap to 0. The
// empty text is refused too, not read as 0.
INSTANTIATE_TEST_SUITE_P(Texts, BadNumber,
                         ::testing::Values("", "abc", "-1", "12x", "4294967296", "1 000"),
                         probix::test::NameByIndexed([](const char* text) { return text; }));

TEST_F(DataExchange, OKWithABadNumberLeavesTheDialogOpen) {
    ASSERT_TRUE(m_driver.Type(ID_EDIT2, "x"));
    AnswerMessageBoxWith("Enter");
    // The click itself succeeds although the number is refused: it returns once the box has been
    // answered, with the dialog still up and its result still -1.
    ASSERT_TRUE(m_driver.Click(IDOK));
    EXPECT_TRUE(m_dialog.IsWindowCreated());
    EXPECT_EQ(m_dialog.ModalResult(), -1);
    ASSERT_TRUE(m_driver.Type(ID_EDIT2, "12"));
    ASSERT_TRUE(m_driver.Click(IDOK));
    EXPECT_FALSE(m_dialog.IsWindowCreated());
    EXPECT_EQ(m_dialog.ModalResult(), IDOK);
    EXPECT_EQ(m_dialog.m_number, 12u);
}

struct RangeCase {
    const char* text;
    bool ok;
};

class RangeCheck : public DataExchange, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(RangeCheck, NamesTheRangeWhenOutside) {
    m_dialog.m_withRange = true;
    m_dialog.m_min = 10;
    m_dialog.m_max = 65535;
    ASSERT_TRUE(m_driver.Type(ID_EDIT2, GetParam().text));
    // An answer is posted only where a box will open. For an accepted number it would stay queued
    // and find no box to act on.
    if (!GetParam().ok) {
        AnswerMessageBoxWith("Enter");
    }
    EXPECT_EQ(m_dialog.UpdateData(true), GetParam().ok);
    if (!GetParam().ok) {
        EXPECT_EQ(m_boxText, "Enter a whole number from 10 to 65535.");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RangeCheck,
                         ::testing::Values(RangeCase{"10", true}, RangeCase{"65535", true},
                                           RangeCase{"9", false}, RangeCase{"65536", false}),
                         probix::test::NameBy([](const RangeCase& c) {
                             return std::string(c.text) + (c.ok ? " taken" : " refused");
                         }));

TEST_F(DataExchange, MessageBoxAnswersToAClickOnOKToo) {
    QTimer::singleShot(0, [] {
        CDialog* box = CDialog::ActiveDialog();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(CDialogDriver(*box).Click(IDOK));
    });
    // Blocks until the click posted above has ended the box; afterwards the fixture's dialog must
    // be the active one again.
    EXPECT_EQ(AfxMessageBox("Line one\nLine & two"), IDOK);
    EXPECT_EQ(CDialog::ActiveDialog(), &m_dialog);
}

TEST_F(DataExchange, MessageBoxTextIsShownAsItStands) {
    std::string shown;
    QTimer::singleShot(0, [&] {
        CDialog* box = CDialog::ActiveDialog();
        // Reads the label itself for the text it was given: the ampersands must arrive as two, not
        // be folded into one as in a mnemonic. Esc also ends this box with IDOK.
        shown = static_cast<QLabel*>(box->ControlWidget(IDC_MESSAGE_TEXT))->text().toStdString();
        CDialogDriver(*box).Key("Esc");
    });
    EXPECT_EQ(AfxMessageBox("A && B"), IDOK);
    EXPECT_EQ(shown, "A && B");
}
