// Recording into a file of either coding, on the recording card.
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

struct RecCase {
    const char* path;
    int saveResult;
    // The complete list of calls expected, in order; without RecStart the case expects recording
    // not to begin.
    std::vector<std::string> members;
};

void PrintTo(const RecCase& c, std::ostream* os) {
    *os << '"' << c.path << "\" save " << c.saveResult;
}

class RecordInto : public AudioFixture, public ::testing::WithParamInterface<RecCase> {};

TEST_P(RecordInto, TheNameChoosesTheCodingAndOnlyAReadyFileIsRecorded) {
    const RecCase& c = GetParam();
    AddRowsWithAudio();
    Select(kFxoRow);
    // Zero makes the save call fail, and RecStart must then not follow.
    Behaviour(kFxoRow).saveResult = c.saveResult;
    m_console->SetDlgItemText(IDC_STATUS, "untouched");
    Type(IDC_REC_PATH, c.path);
    Click(IDC_REC);
    EXPECT_EQ(Members(kFxoRow), c.members);
    const auto calls = Calls(kFxoRow);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].path, c.path);
    // Only the PCM call is checked for a coding; the wave cases skip this.
    if (calls[0].member == "SaveToPcmFile") {
        EXPECT_EQ(calls[0].coding, 1u);
    }
    // The path is kept under the channel even when the save failed.
    EXPECT_EQ(Profile("RecFile2"), c.path);
    // A failed save is silent as well: the status is not touched in any of the cases.
    EXPECT_EQ(Text(IDC_STATUS), "untouched");
    // Equal totals mean that no row but the selected one received a call.
    EXPECT_EQ(AllCalls(), calls.size());
}

// As with loading, only ".wav" in any case selects the wave call; ".wave" and the empty path go to
// PCM. The two cases with result 0 stop after the save.
INSTANTIATE_TEST_SUITE_P(Paths, RecordInto,
                         ::testing::Values(RecCase{"/tmp/r.wav", 1, {"SaveToWaveFile", "RecStart"}},
                                           RecCase{"/tmp/R.WaV", 1, {"SaveToWaveFile", "RecStart"}},
                                           RecCase{"/tmp/r.pcm", 1, {"SaveToPcmFile", "RecStart"}},
                                           RecCase{"/tmp/r.wave", 1, {"SaveToPcmFile", "RecStart"}},
                                           RecCase{"", 1, {"SaveToPcmFile", "RecStart"}},
                                           RecCase{"/nonexistent/r.wav", 0, {"SaveToWaveFile"}},
                                           RecCase{"/nonexistent/r.pcm", 0, {"SaveToPcmFile"}}),
                         probix::test::PrintedName());

TEST_F(AudioFixture, RecStoresThePathOfTheSelectedChannelOnly) {
    AddRowsWithAudio();
    Select(1);
    Type(IDC_REC_PATH, "/tmp/one.pcm");
    Click(IDC_REC);
    // The second recording uses another row and another coding, so a path or call that went to the
    // wrong channel would show up in the checks below.
    Select(kFxsRow);
    Type(IDC_REC_PATH, "/tmp/three.wav");
    Click(IDC_REC);
    EXPECT_EQ(Profile("RecFile1"), "/tmp/one.pcm");
    EXPECT_EQ(Profile("RecFile3"), "/tmp/three.wav");
    // Rec stores the record path alone and leaves the play key unwritten.
    EXPECT_EQ(Profile("PlayFile1"), "<none>");
    EXPECT_EQ(Members(1), (Names{"SaveToPcmFile", "RecStart"}));
    EXPECT_EQ(Members(kFxsRow), (Names{"SaveToWaveFile", "RecStart"}));
}

// The paths are the technician's choice for the channel: they are kept even before the
// channel's object has come, though nothing is played or recorded.
TEST_F(AudioFixture, PlayAndRecStoreThePathsOfAChannelWithoutItsObject) {
    // Only the rows are added, so the channel is a valid selection with no object. That passes the
    // row check, unlike an empty selection, which stores nothing.
    AddRows();
    Select(kFxsRow);
    Type(IDC_PLAY_PATH, "/tmp/p.pcm");
    // Typing here takes the focus from the play edit, which asks for a load; without an object
    // that load makes no call either.
    Type(IDC_REC_PATH, "/tmp/r.wav");
    // Both handlers store their path before they look for the object, so the keys are written
    // although the call count stays zero.
    m_console->AudioPanel().OnPlay();
    m_console->AudioPanel().OnRec();
    EXPECT_EQ(Profile("PlayFile3"), "/tmp/p.pcm");
    EXPECT_EQ(Profile("RecFile3"), "/tmp/r.wav");
    EXPECT_EQ(AllCalls(), 0u);
}

} // namespace
} // namespace audio_test
