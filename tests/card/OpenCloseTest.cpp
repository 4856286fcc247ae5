#include "CardWindow.h"

#include "app/core/Profile.h"
#include "app/core/ResourceIds.h"
#include "winui/Driver.h"

#include "CaseNames.h"
#include <ostream>

namespace {

struct OpenCase {
    uint32_t status;
    const char* message;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to name the failing
// parameter instead of dumping its bytes.
void PrintTo(const OpenCase& c, std::ostream* os) {
    *os << "status " << c.status;
}

class OpenStatuses : public CardWindow, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenStatuses, MessageAndControls) {
    OpenCard(GetParam().status);
    EXPECT_EQ(Status(), GetParam().message);
    // Status 0 alone counts as open. With 9, for example, Country and Open must stay enabled,
    // Close disabled, and the card itself must report that it is not open.
    const bool open = GetParam().status == 0;
    EXPECT_EQ(CountryEnabled(), !open);
    EXPECT_EQ(Enabled(IDC_OPEN), !open);
    EXPECT_EQ(Enabled(IDC_CLOSE), open);
    EXPECT_EQ(Card().IsOpen(), open);
}

INSTANTIATE_TEST_SUITE_P(
    EveryStatus, OpenStatuses,
    ::testing::Values(OpenCase{0, "Open Device Success!"}, OpenCase{1, "Memory Map Error!"},
                      OpenCase{2, "No Valid Device!"}, OpenCase{3, "Device Version Error!"},
                      OpenCase{4, "No Device Be Opened!"}, OpenCase{5, "Unknow Error!"},
                      OpenCase{6, "Device Communicate Error!"}, OpenCase{7, "Unknow Error!"},
                      OpenCase{8, "Unknow Error!"}, OpenCase{9, "Device Is Busy Now!"},
                      OpenCase{10, "Unknow Error!"}, OpenCase{0x80000002u, "Unknow Error!"}),
    probix::test::PrintedName());

struct CloseCase {
    uint32_t status;
    const char* message;
};

void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << "status " << c.status;
}

class CloseStatuses : public CardWindow, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseStatuses, MessageTableAndControls) {
    // Two bytes per channel, a type letter and an init code, so this makes two rows. The hex
    // escape in \x02O ends by itself because O is not a hex digit; a letter from A to F there
    // would be swallowed.
    OpenWithChannels("S\x02O\x03");
    CloseCard(GetParam().status);
    EXPECT_EQ(Status(), GetParam().message);
    const bool closed = GetParam().status == 0;
    // A failed close must leave the window as it was while open: both rows kept, Close enabled,
    // Country and Open disabled.
    EXPECT_EQ(Rows(), closed ? 0 : 2);
    EXPECT_EQ(CountryEnabled(), closed);
    EXPECT_EQ(Enabled(IDC_OPEN), closed);
    EXPECT_EQ(Enabled(IDC_CLOSE), !closed);
}

INSTANTIATE_TEST_SUITE_P(
    EveryStatus, CloseStatuses,
    ::testing::Values(CloseCase{0, "Close Device Success!"}, CloseCase{1, "Unknow Error!"},
                      CloseCase{2, "No Valid Device!"}, CloseCase{3, "Unknow Error!"},
                      CloseCase{4, "Unknow Error!"}, CloseCase{5, "Device Have Not Opened!"},
                      CloseCase{6, "Device Communicate Error!"}, CloseCase{7, "Unknow Error!"},
                      CloseCase{8, "Unknow Error!"}, CloseCase{9, "Device Is Busy Now!"},
                      CloseCase{10, "Unknow Error!"}, CloseCase{0xFFFFFFFFu, "Unknow Error!"}),
    probix::test::PrintedName());

TEST_F(CardWindow, OpenPassesCountryModeBlockSizeAndTheWindow) {
    m_console->CardLink().Countries().SetCurSel(9);
    m_console->CardLink().SetBlockSize(0);
    OpenCard();
    const auto opens = Card().Calls("open");
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].context, &m_console->CardLink());
    ASSERT_FALSE(opens[0].paramsNull);
    EXPECT_EQ(opens[0].params.countryIndex, 9);
    EXPECT_EQ(opens[0].params.mode, 1);
    EXPECT_EQ(opens[0].params.blockSize, 160);
    EXPECT_EQ(m_console->View().BlockSize(), 160);
}

TEST_F(CardWindow, CountryIsStoredBeforeOpeningWhateverTheOutcome) {
    m_console->CardLink().Countries().SetCurSel(12);
    int storedDuringOpen = -1;
    Card().SetDuringOpen([&] {
        storedDuringOpen = CProfile(ProfilePath()).GetProfileInt("Default", "Country", -1);
    });
    OpenCard();
    EXPECT_EQ(storedDuringOpen, 12);

    m_console->CardLink().Countries().SetCurSel(13);
    OpenCard(2);
    EXPECT_EQ(CProfile(ProfilePath()).GetProfileInt("Default", "Country", -1), 13);
}

TEST_F(CardWindow, NoCountrySelectedOpensWith255) {
    m_console->CardLink().Countries().SetCurSel(100);
    ASSERT_EQ(m_console->CardLink().Countries().GetCurSel(), -1);
    OpenCard();
    ASSERT_EQ(Card().CountOf("open"), 1u);
    EXPECT_EQ(Card().Calls("open")[0].params.countryIndex, 255);
    EXPECT_EQ(CProfile(ProfilePath()).GetProfileInt("Default", "Country", -1), 255);
}

TEST_F(CardWindow, FailedOpenStillEmptiesTableAndVersion) {
    OpenWithChannels("S\x02O\x03");
    StringEvent(DEV_VERSION, 0, "\x01\x02");
    // The close has to fail here: a successful one would empty the table itself and the later
    // check on the open would prove nothing.
    CloseCard(6); // fails: the rows stay
    ASSERT_EQ(Rows(), 2);
    OpenCard(2);
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(Version(), "");
}

TEST_F(CardWindow, RowsReportedDuringTheOpenSurviveIt) {
    Card().SetDuringOpen([] {
        Card().RunOnCardThread(
            [] { Card().DeliverString(MakeEventWord(DEV_CHANNEL, 0), "S\x02O\x03"); });
        Card().JoinCardThread();
    });
    OpenCard();
    m_console->CardLink().DrainEvents();
    EXPECT_EQ(Rows(), 2);
}

TEST_F(CardWindow, OpenThenCloseLeavesAnEmptyTableAndKeepsTheVersion) {
    OpenWithChannels("S\x02");
    StringEvent(DEV_VERSION, 0, "\x01\xAB");
    CloseCard();
    EXPECT_EQ(Rows(), 0);
    EXPECT_TRUE(CountryEnabled());
    EXPECT_TRUE(Enabled(IDC_OPEN));
    EXPECT_FALSE(Enabled(IDC_CLOSE));
    // Closing keeps the version text, unlike a failed open, which empties it. Each byte shows as
    // two digits and a blank, hence the blank at the end.
    EXPECT_EQ(Version(), "01 AB ");
}

TEST_F(CardWindow, OpenButtonIsDisabledOnceOpen) {
    CDialogDriver driver(*m_console);
    ASSERT_TRUE(driver.Click(IDC_OPEN));
    EXPECT_EQ(Status(), "Open Device Success!");
    // A click on a disabled button reports false, and the count below shows that no second open
    // reached the card.
    EXPECT_FALSE(driver.Click(IDC_OPEN));
    EXPECT_EQ(Card().CountOf("open"), 1u);
    ASSERT_TRUE(driver.Click(IDC_CLOSE));
    EXPECT_EQ(Status(), "Close Device Success!");
    EXPECT_EQ(Card().CountOf("close"), 1u);
}

TEST_F(CardWindow, DestroyingTheWindowClosesAnOpenCard) {
    OpenCard();
    Card().SetCloseStatus(6); // ignored: the window is gone
    m_console->DestroyWindow();
    EXPECT_EQ(Card().CountOf("close"), 1u);
}

TEST_F(CardWindow, DestroyingTheWindowClosesTheCardEvenIfNeverOpened) {
    // The close call is made without asking whether an open came before it.
    m_console->DestroyWindow();
    EXPECT_EQ(Card().CountOf("open"), 0u);
    EXPECT_EQ(Card().CountOf("close"), 1u);
}

TEST_F(CardWindow, SuccessfulCloseForgetsTheAudioObjects) {
    OpenWithChannels("S\x02");
    Event(DEV_AUDIO, 0, reinterpret_cast<uintptr_t>(Card().Audio(0)));
    ASSERT_EQ(m_console->View().AudioSlot(0), Card().Audio(0));
    CloseCard(6);
    EXPECT_EQ(m_console->View().AudioSlot(0), Card().Audio(0));
    CloseCard(0);
    EXPECT_EQ(m_console->View().AudioSlot(0), nullptr);
}

} // namespace
