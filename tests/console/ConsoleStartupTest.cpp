/*
 * Checks the state of the console right after it is created: table, country list, edits, sliders,
 * window menu, icon and hidden log. Most tests call OpenConsole and read the window through its
 * controls or its View. Those that depend on stored settings write the profile first, because the
 * window takes its values from it while being set up. The last tests type into edits to show which
 * of them limit or refuse input.
 */
#include "ConsoleTest.h"

#include "app/core/ResourceIds.h"
#include "winui/Driver.h"

#include <QDialog>
#include <QWidget>

#include <algorithm>

namespace console_test {
namespace {

TEST_F(ConsoleTest, StartsWithNoSelectedChannelAnEmptyTableAndTheCardClosed) {
    CConsole& dlg = OpenConsole();
    EXPECT_EQ(dlg.GetDlgItemText(IDC_STATUS), "No Selected Channel!");

    struct Column {
        const char* title;
        int width;
    };
    const Column columns[] = {{"No.", 35},
                              {"Type", 45},
                              {"Line Status", 100},
                              {"Tone Detected", 120},
                              {"Caller ID/Name", 120},
                              {"Receive DTMF", 150},
                              {"Send DTMF", 100},
                              {"Note", 200}};
    // Stops here on a wrong count, because the loop reads the table and the eight expected columns
    // by the same index.
    ASSERT_EQ(dlg.View().Table().GetColumnCount(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(dlg.View().Table().GetColumnTitle(i), columns[i].title) << "column " << i;
        EXPECT_EQ(dlg.View().Table().GetColumnWidth(i), columns[i].width) << "column " << i;
    }
    EXPECT_EQ(dlg.View().Table().GetItemCount(), 0);
    EXPECT_EQ(dlg.View().Table().GetExtendedStyle(), 0x21u);

    // Both buttons must exist before their enabled state can be read through the pointers.
    ASSERT_NE(dlg.GetDlgItem(IDC_OPEN), nullptr);
    ASSERT_NE(dlg.GetDlgItem(IDC_CLOSE), nullptr);
    EXPECT_TRUE(dlg.GetDlgItem(IDC_OPEN)->IsWindowEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(IDC_CLOSE)->IsWindowEnabled());
    // Showing the console does not open the card; that takes a click on the Open button.
    EXPECT_EQ(fake::FakeCard::Get().CountOf("open"), 0u);
    EXPECT_EQ(dlg.View().BlockSize(), 160);
}

TEST_F(ConsoleTest, OffersTheCountriesInTheCardsOrder) {
    CConsole& dlg = OpenConsole();
    ASSERT_EQ(dlg.CardLink().Countries().GetCount(), 71);
    // Samples from both ends of the list and from between them. The profile stores a country as
    // its index here, so moving an entry would turn a stored choice into another country.
    const std::pair<int, const char*> samples[] = {
        {0, "ARGENTINA"}, {10, "COLUMBIA"}, {30, "ITALY"}, {44, "NEWZEALAND"}, {70, "YEMEN"}};
    for (const auto& [index, name] : samples) {
        EXPECT_EQ(dlg.CardLink().Countries().GetLBText(index), name) << index;
    }
}

// A stored profile value with the index and the text that the country box must show for it.
struct CountryCase {
    const char* name;
    const char* stored; // nullptr: no profile at all
    int selection;
    const char* shown;
};

class ConsoleCountry : public ConsoleTest, public ::testing::WithParamInterface<CountryCase> {};

// Only the low 8 bits of the stored value count; past the list nothing is selected.
TEST_P(ConsoleCountry, SelectsTheStoredCountry) {
    const CountryCase& c = GetParam();
    // The profile has to be on disk before OpenConsole, which reads it. Without one the box falls
    // back to entry 30.
    if (c.stored != nullptr) {
        WriteProfile(std::string("[Default]\r\nCountry=") + c.stored + "\r\n");
    }
    CConsole& dlg = OpenConsole();
    EXPECT_EQ(dlg.CardLink().Countries().GetCurSel(), c.selection);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_COUNTRY), c.shown);
}

// The list ends at index 70. 300 is 256 + 44 and selects 44, 256 leaves 0, and -226 + 256 gives
// 30. 71 and 100 fit into 8 bits but lie past the end, so the selection is -1 and the text empty.
// Text that is no number reads as 0 and selects the first entry.
INSTANTIATE_TEST_SUITE_P(Cases, ConsoleCountry,
                         ::testing::Values(CountryCase{"noProfile", nullptr, 30, "ITALY"},
                                           CountryCase{"stored", "69", 69, "USA"},
                                           CountryCase{"low8Bits", "300", 44, "NEWZEALAND"},
                                           CountryCase{"wrapsToFirst", "256", 0, "ARGENTINA"},
                                           CountryCase{"negative", "-226", 30, "ITALY"},
                                           CountryCase{"lastEntry", "70", 70, "YEMEN"},
                                           CountryCase{"pastTheList", "71", -1, ""},
                                           CountryCase{"hundred", "100", -1, ""},
                                           CountryCase{"garbageReadsZero", "abc", 0, "ARGENTINA"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsoleTest, ShowsTheStoredCallerIdNameAndDigits) {
    // The blanks around the number and the quotes around the name must not reach the edits, and a
    // key written in lower case is still found. Plain line feeds serve as line ends here, where
    // the country cases use CR LF.
    WriteProfile("[Default]\nCallerID= 5551234 \ncallername=\"Bench Two\"\nDTMFStr=*3#\n");
    CConsole& dlg = OpenConsole();
    const std::pair<int, const char*> edits[] = {{IDC_CALLER_ID, "5551234"},
                                                 {IDC_CALLER_NAME, "Bench Two"},
                                                 {IDC_DTMF_DIGITS, "*3#"},
                                                 {IDC_PLAY_PATH, ""},
                                                 {IDC_REC_PATH, ""}};
    for (const auto& [id, text] : edits) {
        EXPECT_EQ(dlg.GetDlgItemText(id), text) << id;
    }
    // The View must report the same values as the edits show.
    EXPECT_EQ(dlg.View().CallerId(), "5551234");
    EXPECT_EQ(dlg.View().CallerName(), "Bench Two");
    EXPECT_EQ(dlg.View().DtmfDigits(), "*3#");
}

TEST_F(ConsoleTest, WithoutAProfileTheEditsAreEmpty) {
    CConsole& dlg = OpenConsole();
    for (int id : {IDC_CALLER_ID, IDC_CALLER_NAME, IDC_DTMF_DIGITS}) {
        EXPECT_EQ(dlg.GetDlgItemText(id), "") << id;
    }
}

TEST_F(ConsoleTest, SetsTheDefaultCadenceAndGains) {
    CConsole& dlg = OpenConsole();
    EXPECT_EQ(dlg.GetDlgItemText(IDC_RING_STYLE_TEXT), "1000:4000/0:0/0:0");
    // The text holds three pairs of numbers, which fill the six fields in order: 1000:4000 gives
    // the first two, and the two 0:0 pairs the rest.
    EXPECT_EQ(dlg.View().Cadence(), (RingCadence{1000, 4000, 0, 0, 0, 0}));
    for (const CSliderCtrl* slider : {&dlg.View().MicSlider(), &dlg.View().SpkSlider()}) {
        EXPECT_EQ(slider->GetRangeMin(), 0);
        EXPECT_EQ(slider->GetRangeMax(), 100);
        EXPECT_EQ(slider->GetPos(), 50);
    }
    // The labels follow their sliders' redraws.
    EXPECT_EQ(dlg.GetDlgItemText(IDC_MIC_GAIN_LABEL), "50");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_SPK_GAIN_LABEL), "50");
}

TEST_F(ConsoleTest, SetUpClearsTheBridgesConnections) {
    // Made without OpenConsole, so that a connection can be set between construction and Create.
    // It must be there first: otherwise the check below would find nothing connected even if the
    // set-up cleared nothing.
    m_console = MakeConsole();
    ASSERT_EQ(m_console->DialBridge().Channels().Connect(0, 239, 160), ConnectResult::Connected);
    ASSERT_TRUE(m_console->Create());
    const BridgeState state = m_console->View().Bridge().Snapshot();
    EXPECT_TRUE(std::all_of(state.connected.begin(), state.connected.end(),
                            [](uint8_t c) { return c == 0; }));
}

TEST_F(ConsoleTest, AddsTheAboutEntryLastAfterASeparator) {
    CConsole& dlg = OpenConsole();
    CMenu* menu = dlg.GetSystemMenu();
    ASSERT_NE(menu, nullptr);
    const auto& items = menu->Items();
    // Needed before the index below: with fewer than two items, size() - 2 would wrap around to a
    // huge unsigned value.
    ASSERT_GE(items.size(), 2u);
    const CMenu::Item& separator = items[items.size() - 2];
    const CMenu::Item& about = items.back();
    // Masked, so that other flags on the item do not matter.
    EXPECT_EQ(separator.flags & CMenu::MF_SEPARATOR, CMenu::MF_SEPARATOR);
    EXPECT_EQ(about.flags & CMenu::MF_SEPARATOR, 0u);
    EXPECT_EQ(about.id, IDM_ABOUTBOX);
    EXPECT_EQ(about.text, "&About Probix...");
}

// The recording card has no bench: the window menu offers no bench window.
TEST_F(ConsoleTest, HasNoBenchEntryWithoutABench) {
    CConsole& dlg = OpenConsole();
    CMenu* menu = dlg.GetSystemMenu();
    ASSERT_NE(menu, nullptr);
    for (const CMenu::Item& item : menu->Items()) {
        EXPECT_NE(item.id, IDM_BENCH) << item.text;
        // The text is searched as well, which also catches a bench entry under some other id.
        EXPECT_EQ(item.text.find("Bench"), std::string::npos);
    }
}

TEST_F(ConsoleTest, CarriesItsOwnIconInThreeSizes) {
    CConsole& dlg = OpenConsole();
    ASSERT_EQ(dlg.View().Icon().sizes, (std::vector<int>{16, 32, 48}));
    // sizes and images run in parallel: the picture at index i is a square with the side sizes[i].
    ASSERT_EQ(dlg.View().Icon().images.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const auto& pixels = dlg.View().Icon().images[i];
        const size_t side = static_cast<size_t>(dlg.View().Icon().sizes[i]);
        ASSERT_EQ(pixels.size(), side * side);
        // The top byte of a pixel is its alpha, and 0xFF there means fully opaque. For the side 16
        // there are 256 pixels, so between 129 and 255 of them must be opaque.
        const auto opaque = std::count_if(pixels.begin(), pixels.end(),
                                          [](uint32_t p) { return (p >> 24) == 0xFF; });
        // A picture, not an empty or solid square.
        EXPECT_GT(opaque, static_cast<long>(side * side / 2)) << side;
        EXPECT_LT(opaque, static_cast<long>(side * side)) << side;
    }
    EXPECT_FALSE(dlg.Window()->windowIcon().isNull());
}

TEST_F(ConsoleTest, TheEventLogIsNeverVisible) {
    CConsole& dlg = OpenConsole();
    // Drops any selection, so that ReplaceSel inserts the line and does not overwrite text.
    dlg.CardLink().Log().SetSel(-1, -1);
    dlg.CardLink().Log().ReplaceSel("09:05:30.000 CH1 FXS_OFFHOOK\r\n");
    QWidget* log = dlg.ControlWidget(IDC_EVENT_LOG);
    ASSERT_NE(log, nullptr);
    // A Qt widget also counts as not visible while its window is hidden; with the window shown,
    // the next check is about the log itself.
    EXPECT_TRUE(dlg.Window()->isVisible());
    EXPECT_FALSE(log->isVisible());
    EXPECT_FALSE(dlg.CardLink().Log().IsWindowVisible());
    // Being hidden does not stop the log from collecting text.
    EXPECT_NE(dlg.CardLink().Log().GetText().find("FXS_OFFHOOK"), std::string::npos);
}

// An edit and the number of characters it keeps out of the 70 that are typed.
struct LimitCase {
    int id;
    size_t kept;
};

class ConsoleEditLimit : public ConsoleTest, public ::testing::WithParamInterface<LimitCase> {};

// The caller-ID record carries at most 64 bytes of the number and of the name.
TEST_P(ConsoleEditLimit, KeepsWhatTheRecordCanCarry) {
    CConsole& dlg = OpenConsole();
    CDialogDriver driver(dlg);
    std::string error;
    ASSERT_TRUE(driver.Type(GetParam().id, std::string(70, '7'), &error)) << error;
    EXPECT_EQ(dlg.GetDlgItemText(GetParam().id).size(), GetParam().kept);
}

// The digits edit keeps all 70 characters, which shows that the cut to 64 comes from the two
// caller edits and not from the typing itself.
INSTANTIATE_TEST_SUITE_P(Cases, ConsoleEditLimit,
                         ::testing::Values(LimitCase{IDC_CALLER_ID, 64},
                                           LimitCase{IDC_CALLER_NAME, 64},
                                           LimitCase{IDC_DTMF_DIGITS, 70}),
                         [](const auto& info) { return std::to_string(info.param.id); });

TEST_F(ConsoleTest, TheCadenceTextChangesOnlyThroughCode) {
    CConsole& dlg = OpenConsole();
    CDialogDriver driver(dlg);
    // The result of Type is not looked at; what counts is that the default text is still there
    // afterwards. SetDlgItemText, in contrast, does reach this field.
    driver.Type(IDC_RING_STYLE_TEXT, "1:2/3:4/5:6");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_RING_STYLE_TEXT), "1000:4000/0:0/0:0");
}

} // namespace
} // namespace console_test
