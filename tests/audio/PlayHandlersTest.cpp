// Loading, playing, the Music buttons and the seek, on the recording card.
#include "AudioFixture.h"
#include "app/core/ResourceIds.h"

#include <gtest/gtest.h>

#include "CaseNames.h"
#include <ostream>
#include <string>
#include <vector>

namespace audio_test {
namespace {

using Names = std::vector<std::string>;

class PlayHandlersTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        AddRowsWithAudio();
        Select(kFxsRow);
    }
    // A display that no load below would produce, to see what a load leaves alone.
    void ShowSomething() {
        // The range comes first so that position 7 lies inside it.
        m_console->AudioPanel().PositionSlider().SetRange(0, 999, true);
        m_console->AudioPanel().PositionSlider().SetPos(7);
        m_console->SetDlgItemText(IDC_PLAY_LENGTH, "shown length");
        // Must come after SetPos: moving the slider rewrites this text itself, and would replace
        // the marker with "Pos 0:00".
        m_console->SetDlgItemText(IDC_PLAY_POSITION, "shown position");
    }
    void ExpectSomethingShown() {
        EXPECT_EQ(m_console->AudioPanel().PositionSlider().GetRangeMax(), 999);
        EXPECT_EQ(m_console->AudioPanel().PositionSlider().GetPos(), 7);
        EXPECT_EQ(Text(IDC_PLAY_LENGTH), "shown length");
        EXPECT_EQ(Text(IDC_PLAY_POSITION), "shown position");
    }
};

// The raw length becomes the slider's maximum, while the texts divide by 8000 and drop the
// fraction: 2849228 / 8000 is 356.15 s, shown as 5:56, and 16000 is 0:02.
TEST_F(PlayHandlersTest, APcmLoadShowsLengthAndPositionAtOnce) {
    Behaviour(kFxsRow).length = 2849228;
    Behaviour(kFxsRow).curPos = 16000;
    ShowSomething();
    // Typing leaves the focus in the edit and so loads nothing; the three calls expected below
    // come from the direct LoadPlayFile alone.
    Type(IDC_PLAY_PATH, "/tmp/clip.pcm");
    m_console->AudioPanel().LoadPlayFile();
    const auto calls = Calls(kFxsRow);
    ASSERT_EQ(Members(kFxsRow), (Names{"LoadPcmFile", "GetLength", "GetCurPos"}));
    EXPECT_EQ(calls[0].path, "/tmp/clip.pcm");
    EXPECT_EQ(calls[0].coding, 1u);
    EXPECT_EQ(m_console->AudioPanel().PositionSlider().GetRangeMin(), 0);
    EXPECT_EQ(m_console->AudioPanel().PositionSlider().GetRangeMax(), 2849228);
    EXPECT_EQ(m_console->AudioPanel().PositionSlider().GetPos(), 16000);
    EXPECT_EQ(Text(IDC_PLAY_LENGTH), "Len 5:56");
    EXPECT_EQ(Text(IDC_PLAY_POSITION), "Pos 0:02");
}

// A zero result ends the load before GetLength and GetCurPos are asked. The length is set all the
// same, so that a handler that went on would visibly change the display.
TEST_F(PlayHandlersTest, AFailedPcmLoadLeavesTheDisplay) {
    Behaviour(kFxsRow).loadPcmResult = 0;
    Behaviour(kFxsRow).length = 2849228;
    ShowSomething();
    Type(IDC_PLAY_PATH, "/tmp/missing.pcm");
    m_console->AudioPanel().LoadPlayFile();
    EXPECT_EQ(Members(kFxsRow), (Names{"LoadPcmFile"}));
    ExpectSomethingShown();
}

TEST_F(PlayHandlersTest, AWaveLoadLeavesTheDisplayToTheTimer) {
    Behaviour(kFxsRow).length = 3925264;
    ShowSomething();
    // The mixed case still selects the wave call, and the path must reach the object with its case
    // unchanged.
    Type(IDC_PLAY_PATH, "/tmp/Clip.Wav");
    m_console->AudioPanel().LoadPlayFile();
    const auto calls = Calls(kFxsRow);
    ASSERT_EQ(Members(kFxsRow), (Names{"LoadWaveFile"}));
    EXPECT_EQ(calls[0].path, "/tmp/Clip.Wav");
    ExpectSomethingShown();
}

struct TypeCase {
    const char* path;
    const char* member;
};

// GoogleTest finds this by argument-dependent lookup and prints the path in quotes, so the empty
// path is still visible as "".
void PrintTo(const TypeCase& c, std::ostream* os) {
    *os << '"' << c.path << '"';
}

// PlayHandlersTest is a plain fixture, so the parameter is added through WithParamInterface.
class LoadByName : public PlayHandlersTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(LoadByName, TheLastFourCharactersChooseTheCall) {
    Type(IDC_PLAY_PATH, GetParam().path);
    m_console->AudioPanel().LoadPlayFile();
    const auto calls = Calls(kFxsRow);
    // Guards calls[0] below. Only the first call is compared, because a PCM load is followed by
    // GetLength and GetCurPos and a wave load is not.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].member, GetParam().member);
    EXPECT_EQ(calls[0].path, GetParam().path);
}

// The extension must be exactly ".wav" in any case. The last four characters of "a.wave" are
// "wave", and "wav" and the empty path are shorter than four, so these fall to the PCM call.
INSTANTIATE_TEST_SUITE_P(
    Paths, LoadByName,
    ::testing::Values(TypeCase{"a.wav", "LoadWaveFile"}, TypeCase{"A.WAV", "LoadWaveFile"},
                      TypeCase{"a.wAV", "LoadWaveFile"}, TypeCase{"a.wave", "LoadPcmFile"},
                      TypeCase{"wav", "LoadPcmFile"}, TypeCase{"a.pcm", "LoadPcmFile"},
                      TypeCase{"", "LoadPcmFile"}),
    probix::test::PrintedName());

// Typing puts the focus in the play edit, and of the three moves the first and the third take it
// away. That makes two loads of three calls each, though the text did not change in between.
TEST_F(PlayHandlersTest, ThePlayPathLoadsEachTimeItsEditLosesTheFocus) {
    Type(IDC_PLAY_PATH, "/tmp/a.pcm");
    EXPECT_TRUE(Calls(kFxsRow).empty());
    std::string error;
    ASSERT_TRUE(Driver().Focus(IDC_REC_PATH, &error)) << error;
    ASSERT_TRUE(Driver().Focus(IDC_PLAY_PATH, &error)) << error;
    ASSERT_TRUE(Driver().Focus(IDC_REC_PATH, &error)) << error;
    EXPECT_EQ(Members(kFxsRow), (Names{"LoadPcmFile", "GetLength", "GetCurPos", "LoadPcmFile",
                                       "GetLength", "GetCurPos"}));
}

TEST_F(PlayHandlersTest, PlayStoresThePathUnderTheChannelAndPlaysAfterAFailedLoad) {
    Behaviour(kFxsRow).loadPcmResult = 0;
    Type(IDC_PLAY_PATH, "/tmp/missing.pcm");
    // The click takes the focus from the edit first, so the path is loaded, then played.
    Click(IDC_PLAY);
    // The failed load is not followed by GetLength, yet Play is still called: playing does not
    // depend on the load's result.
    EXPECT_EQ(Members(kFxsRow), (Names{"LoadPcmFile", "Play"}));
    EXPECT_EQ(Profile("PlayFile3"), "/tmp/missing.pcm");
    // The number in the key is the selected channel's, so a neighbour's key stays unwritten.
    EXPECT_EQ(Profile("PlayFile2"), "<none>");
}

// Calling the handler directly moves no focus, so there is no load before Play. OnPlay itself
// takes the edit's text into the member and then stores it in the profile.
TEST_F(PlayHandlersTest, PlayTakesTheEditsTextWithoutALoad) {
    m_console->SetDlgItemText(IDC_PLAY_PATH, "/tmp/set.pcm");
    m_console->AudioPanel().OnPlay();
    EXPECT_EQ(Members(kFxsRow), (Names{"Play"}));
    EXPECT_EQ(m_console->AudioPanel().PlayPath(), "/tmp/set.pcm");
    EXPECT_EQ(Profile("PlayFile3"), "/tmp/set.pcm");
}

TEST_F(PlayHandlersTest, MusicButtonsMakeTheirOneLoadAndAPlayFollowsOnTheSameObject) {
    Click(IDC_MUSIC1);
    auto calls = Calls(kFxsRow);
    ASSERT_EQ(Members(kFxsRow), (Names{"LoadPcmResource"}));
    // For a resource load the recorded path holds the resource type and the number holds its
    // identifier.
    EXPECT_EQ(calls[0].path, "PCM");
    EXPECT_EQ(calls[0].number, 134u);
    EXPECT_EQ(calls[0].coding, 1u);
    EXPECT_EQ(calls[0].module, AfxGetResourceHandle());

    // Empties the record, so the lists below start with the second button's load.
    Card().ClearAudioCalls();
    Click(IDC_MUSIC2);
    // The earlier result is a copy taken before the second click, so it has to be fetched again.
    calls = Calls(kFxsRow);
    ASSERT_EQ(Members(kFxsRow), (Names{"LoadWaveResource"}));
    EXPECT_EQ(calls[0].path, "WAVE");
    EXPECT_EQ(calls[0].number, 136u);
    EXPECT_EQ(calls[0].module, AfxGetResourceHandle());

    // The play edit never had the focus, so this click causes no file load that would replace the
    // resource just loaded.
    Click(IDC_PLAY);
    EXPECT_EQ(Members(kFxsRow), (Names{"LoadWaveResource", "Play"}));
    // Both calls are already accounted for on the selected row, so a total of two means no other
    // object was called.
    EXPECT_EQ(AllCalls(), 2u);
}

// Buttons that make one call and neither exchange data nor change a control.
struct OneCallCase {
    const char* name;
    int button;
    const char* member;
};

void PrintTo(const OneCallCase& c, std::ostream* os) {
    *os << c.name;
}

class OneCallButton : public PlayHandlersTest, public ::testing::WithParamInterface<OneCallCase> {};

TEST_P(OneCallButton, CallsTheSelectedObjectOnly) {
    const OneCallCase& c = GetParam();
    // Typed but not exchanged: a button that exchanged would take it into the member.
    m_console->SetDlgItemText(IDC_PLAY_PATH, "typed.pcm");
    m_console->SetDlgItemText(IDC_REC_PATH, "typed.wav");
    m_console->SetDlgItemText(IDC_STATUS, "untouched");
    // Dispatch sends only the button's notification. The focus stays where it was, so a load from
    // the play edit cannot add a second call.
    m_console->Dispatch(Notify::BnClicked, c.button);
    EXPECT_EQ(Members(kFxsRow), (Names{c.member}));
    EXPECT_EQ(AllCalls(), 1u);
    EXPECT_EQ(m_console->AudioPanel().PlayPath(), "");
    EXPECT_EQ(m_console->AudioPanel().RecPath(), "");
    EXPECT_EQ(Text(IDC_STATUS), "untouched");
}

INSTANTIATE_TEST_SUITE_P(Buttons, OneCallButton,
                         ::testing::Values(OneCallCase{"Pause", IDC_PAUSE, "Pause"},
                                           OneCallCase{"StopPlay", IDC_STOP_PLAY, "Stop"},
                                           OneCallCase{"StopRec", IDC_STOP_REC, "RecStop"},
                                           OneCallCase{"EchoTest", IDC_ECHO_TEST, "EchoStart"},
                                           OneCallCase{"StopTest", IDC_STOP_TEST, "EchoStop"},
                                           OneCallCase{"Music1", IDC_MUSIC1, "LoadPcmResource"},
                                           OneCallCase{"Music2", IDC_MUSIC2, "LoadWaveResource"}),
                         probix::test::PrintedName());

// Every handler that acts on a channel, against the rows it must not act on.
struct RefusalCase {
    // The handlers are called through member pointers, since LoadPlayFile and the slider's release
    // are not button clicks.
    const char* name;
    void (CAudioPanel::*handler)();
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusingHandler : public AudioFixture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusingHandler, NoRowOrANullRowShowsWhyAndCallsNothing) {
    // The rows do have their objects here, so the absence of calls comes from the refusal and not
    // from a missing object.
    AddRowsWithAudio();
    m_console->SetDlgItemText(IDC_PLAY_PATH, "a.pcm");
    m_console->SetDlgItemText(IDC_REC_PATH, "a.pcm");
    struct Selection {
        int row;
        const char* status;
    };
    for (const Selection s :
         {Selection{-1, "No Selected Channel!"}, Selection{kNullRow, "Channel Type Dismatch! "}}) {
        SCOPED_TRACE(s.row);
        m_console->CardLink().Table().SetSelectedRow(s.row);
        // Cleared on each pass so that the second message cannot be one left by the first.
        m_console->SetDlgItemText(IDC_STATUS, "");
        (m_console->AudioPanel().*GetParam().handler)();
        EXPECT_EQ(Text(IDC_STATUS), s.status);
        EXPECT_EQ(AllCalls(), 0u);
    }
    // OnPlay and OnRec check the row before they store a path, so a refused one leaves no key
    // behind.
    EXPECT_EQ(Profile("PlayFile0"), "<none>");
    EXPECT_EQ(Profile("RecFile0"), "<none>");
}

// The object of a channel whose DEV_AUDIO has not come: the handler stops without a word.
TEST_P(RefusingHandler, AChannelWithoutItsObjectCallsNothingAndShowsNothing) {
    // Adds the rows without their audio objects, unlike AddRowsWithAudio.
    AddRows();
    Select(kFxsRow);
    m_console->SetDlgItemText(IDC_STATUS, "untouched");
    (m_console->AudioPanel().*GetParam().handler)();
    EXPECT_EQ(Text(IDC_STATUS), "untouched");
    EXPECT_EQ(AllCalls(), 0u);
    // Once the object is handed over, the same handler must make a call, which proves that only
    // the missing object kept it quiet before.
    HandOver(kFxsRow);
    (m_console->AudioPanel().*GetParam().handler)();
    EXPECT_FALSE(Calls(kFxsRow).empty());
}

INSTANTIATE_TEST_SUITE_P(Handlers, RefusingHandler,
                         ::testing::Values(RefusalCase{"LoadPlayFile", &CAudioPanel::LoadPlayFile},
                                           RefusalCase{"Play", &CAudioPanel::OnPlay},
                                           RefusalCase{"Pause", &CAudioPanel::OnPause},
                                           RefusalCase{"StopPlay", &CAudioPanel::OnStopPlay},
                                           RefusalCase{"Rec", &CAudioPanel::OnRec},
                                           RefusalCase{"StopRec", &CAudioPanel::OnStopRec},
                                           RefusalCase{"EchoTest", &CAudioPanel::OnEchoTest},
                                           RefusalCase{"StopTest", &CAudioPanel::OnStopTest},
                                           RefusalCase{"Music1", &CAudioPanel::OnMusic1},
                                           RefusalCase{"Music2", &CAudioPanel::OnMusic2},
                                           RefusalCase{"SliderRelease",
                                                       &CAudioPanel::OnPosSliderRelease}),
                         probix::test::PrintedName());

TEST_F(PlayHandlersTest, DraggingTheSliderShowsItsPositionAndTheReleaseSeeksThere) {
    // The range has to include the target before the slide. 480000 / 8000 is 60 s, hence "Pos
    // 1:00".
    m_console->AudioPanel().PositionSlider().SetRange(0, 2849228, true);
    std::string error;
    ASSERT_TRUE(Driver().Slide(IDC_POS_SLIDER, 480000, &error)) << error;
    const auto calls = Calls(kFxsRow);
    // One SeekTo for the whole gesture: dragging updates only the text, and the release does the
    // seek.
    ASSERT_EQ(Members(kFxsRow), (Names{"SeekTo"}));
    EXPECT_EQ(calls[0].number, 480000u);
    EXPECT_EQ(Text(IDC_PLAY_POSITION), "Pos 1:00");
}

TEST_F(PlayHandlersTest, TheSlidersRedrawLooksUpNoChannel) {
    m_console->AudioPanel().PositionSlider().SetRange(0, 100000, true);
    // With no row selected, a channel lookup would put "No Selected Channel!" in the status, so
    // the untouched status below shows that none was made.
    m_console->CardLink().Table().SetSelectedRow(-1);
    m_console->SetDlgItemText(IDC_STATUS, "untouched");
    // One step either side of a whole second: 23999 / 8000 is just under 3 and is cut to 0:02,
    // while 24000 is exactly 0:03.
    m_console->AudioPanel().PositionSlider().SetPos(23999);
    EXPECT_EQ(Text(IDC_PLAY_POSITION), "Pos 0:02");
    m_console->AudioPanel().PositionSlider().SetPos(24000);
    EXPECT_EQ(Text(IDC_PLAY_POSITION), "Pos 0:03");
    EXPECT_EQ(Text(IDC_STATUS), "untouched");
    EXPECT_EQ(AllCalls(), 0u);
}

} // namespace
} // namespace audio_test
