// The byte limit of an edit: typing and pasting stop at the limit, in whole characters of
// the 8-bit encoding; code is not limited.
#include "TestDialog.h"
#include "winui/Driver.h"

#include "CaseNames.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

class ByteLimit : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dialog.Create());
        m_dialog.LimitDlgItemText(ID_EDIT, 5);
        m_edit = static_cast<QLineEdit*>(m_dialog.ControlWidget(ID_EDIT));
    }
    CTestDialog m_dialog;
    CDialogDriver m_driver{m_dialog};
    QLineEdit* m_edit = nullptr;
};

} // namespace

struct LimitCase {
    const char* typed;
    const char* kept;
};

class TypedIntoALimitedEdit : public ByteLimit, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(TypedIntoALimitedEdit, KeepsWhatFitsInWholeCharacters) {
    ASSERT_TRUE(m_driver.Type(ID_EDIT, GetParam().typed));
    EXPECT_EQ(m_dialog.GetDlgItemText(ID_EDIT), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedIntoALimitedEdit,
    ::testing::Values(LimitCase{"1234", "1234"}, LimitCase{"12345", "12345"},
                      LimitCase{"123456789", "12345"},
                      // "é" is two bytes: a third one would split it.
                      LimitCase{"ab\xc3\xa9\xc3\xa9", "ab\xc3\xa9"},
                      LimitCase{"\xc3\xa9\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9"},
                      // A character outside the basic plane is four bytes and one unit.
                      LimitCase{"a\xf0\x9f\x93\x9e"
                                "b",
                                "a\xf0\x9f\x93\x9e"},
                      LimitCase{"12\xf0\x9f\x93\x9e", "12"}),
    probix::test::NameByIndexed([](const LimitCase& c) { return c.typed; }));

TEST_F(ByteLimit, KeyPressPastTheLimitIsRefused) {
    ASSERT_TRUE(m_driver.Type(ID_EDIT, "12345"));
    m_dialog.events.clear();
    m_edit->end(false);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_6, Qt::NoModifier, "6");
    QCoreApplication::sendEvent(m_edit, &key);
    EXPECT_EQ(m_dialog.GetDlgItemText(ID_EDIT), "12345");
    EXPECT_TRUE(m_dialog.Of(Notify::EnChange).empty()) << "a refused key changes nothing";
}

TEST_F(ByteLimit, PasteInTheMiddleKeepsWhatFits) {
    ASSERT_TRUE(m_driver.Type(ID_EDIT, "ab"));
    m_edit->setCursorPosition(1);
    m_edit->insert("XYZW");
    EXPECT_EQ(m_dialog.GetDlgItemText(ID_EDIT), "aXYZb");
    EXPECT_EQ(m_edit->cursorPosition(), 4);
}

TEST_F(ByteLimit, OvertypingReplacesTheOldTextWhateverItShares) {
    // The new text ends as the old one does: what fits is still the head of what was typed,
    // not that head with the old text's last character.
    struct Case {
        const char* old;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"200", "123456780", "12345"}, {"abc", "xyzwvuc", "xyzwv"}, {"x", "aaaaaax", "aaaaa"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(m_driver.Type(ID_EDIT, c.old));
        ASSERT_TRUE(m_driver.Type(ID_EDIT, c.typed));
        EXPECT_EQ(m_dialog.GetDlgItemText(ID_EDIT), c.kept) << "over " << c.old;
    }
}

TEST_F(ByteLimit, CodeIsNotLimited) {
    m_dialog.SetDlgItemText(ID_EDIT, "longer than five");
    EXPECT_EQ(m_dialog.GetDlgItemText(ID_EDIT), "longer than five");
    // Deleting from an over-long text is still allowed.
    m_edit->end(false);
    m_edit->backspace();
    EXPECT_EQ(m_dialog.GetDlgItemText(ID_EDIT), "longer than fiv");
}

TEST_F(ByteLimit, UnlimitedEditsTakeAnyLength) {
    const std::string text(300, 'x');
    ASSERT_TRUE(m_driver.Type(ID_EDIT2, text));
    EXPECT_EQ(m_dialog.GetDlgItemText(ID_EDIT2), text);
}
