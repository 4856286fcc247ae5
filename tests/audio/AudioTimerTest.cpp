// The one-second refresh of the slider and the three labels.
#include "AudioFixture.h"

#include "app/core/ResourceIds.h"
#include "clock/Clock.h"
#include "winui/Widgets.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace audio_test {
namespace {

using Names = std::vector<std::string>;

// Starts each test with rows 1 to 3 holding their audio objects and the recorded calls cleared, so
// the calls a test counts are those made after setup.
class AudioTimerTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        AddRowsWithAudio();
    }
    // Reads the label widget itself, where Text asks the console for the control's text; the two
    // can differ. The cast is unchecked, so id must belong to a QLabel.
    QString Shown(int id) const {
        return static_cast<QLabel*>(m_console->ControlWidget(id))->text();
    }
};

TEST_F(AudioTimerTest, NoRowOrANullRowChangesNothingAndSaysNothing) {
    // Were the null row read after all, the label would turn to "Len 0:01" and the call would be
    // counted.
    Behaviour(kNullRow).length = 8000;
    for (int row : {-1, kNullRow}) {
        SCOPED_TRACE(row);
        m_console->CardLink().Table().SetSelectedRow(row);
        m_console->SetDlgItemText(IDC_STATUS, "untouched");
        // A range and position that no refresh here would set, put back for each row so that a
        // change by either shows.
        m_console->AudioPanel().PositionSlider().SetRange(0, 50, true);
        m_console->AudioPanel().PositionSlider().SetPos(5);
        const std::string position = Text(IDC_PLAY_POSITION);
        Tick();
        EXPECT_EQ(AllCalls(), 0u);
        EXPECT_EQ(Text(IDC_STATUS), "untouched");
        EXPECT_EQ(m_console->AudioPanel().PositionSlider().GetRangeMax(), 50);
        EXPECT_EQ(m_console->AudioPanel().PositionSlider().GetPos(), 5);
        // The two-digit minutes are the text from before any refresh. A refresh with length 0
        // would write "Len 0:00", so this tells "not touched" from "set to zero".
        EXPECT_EQ(Text(IDC_PLAY_LENGTH), "Len 00:00");
        EXPECT_EQ(Text(IDC_PLAY_POSITION), position);
        EXPECT_EQ(Text(IDC_REC_LENGTH), "Len 00:00");
    }
}

// The slider works in samples and the labels in whole seconds: 3925264 / 8000 gives 490 s, shown
// as 8:10, and 16000 gives 0:02. Comparing the whole list of names also fails on an extra or
// repeated call.
TEST_F(AudioTimerTest, ATickReadsTheObjectInOrderAndShowsIt) {
    Select(kFxoRow);
    Behaviour(kFxoRow).length = 3925264;
    Behaviour(kFxoRow).curPos = 488000;
    Behaviour(kFxoRow).recLength = 16000;
    Tick();
    EXPECT_EQ(Members(kFxoRow), (Names{"GetLength", "GetCurPos", "GetRecLength"}));
    EXPECT_EQ(m_console->AudioPanel().PositionSlider().GetRangeMin(), 0);
    EXPECT_EQ(m_console->AudioPanel().PositionSlider().GetRangeMax(), 3925264);
    EXPECT_EQ(m_console->AudioPanel().PositionSlider().GetPos(), 488000);
    EXPECT_EQ(Text(IDC_PLAY_LENGTH), "Len 8:10");
    EXPECT_EQ(Text(IDC_PLAY_POSITION), "Pos 1:01");
    EXPECT_EQ(Text(IDC_REC_LENGTH), "Len 0:02");
}

TEST_F(AudioTimerTest, TheSliderIsSetOnEveryTick) {
    Select(kFxsRow);
    Behaviour(kFxsRow).length = 80000;
    Behaviour(kFxsRow).curPos = 40000;
    Tick();
    // Moved by hand between ticks, with the object unchanged: the next tick puts it back.
    m_console->AudioPanel().PositionSlider().SetRange(0, 10, true);
    // Both range and position are now wrong, so a refresh that skipped an unchanged object would
    // leave 10 and 3 behind.
    m_console->AudioPanel().PositionSlider().SetPos(3);
    Tick();
    EXPECT_EQ(m_console->AudioPanel().PositionSlider().GetRangeMax(), 80000);
    EXPECT_EQ(m_console->AudioPanel().PositionSlider().GetPos(), 40000);
    EXPECT_EQ(Text(IDC_PLAY_POSITION), "Pos 0:05");
}

// The label is compared by its text; one that already reads right keeps its widget as it is,
// so a widget showing something else shows that one still.
TEST_F(AudioTimerTest, ALabelAlreadyRightIsNotSetAgain) {
    Select(kFxsRow);
    Behaviour(kFxsRow).length = 80000;
    Behaviour(kFxsRow).recLength = 8000;
    // 80000 samples are 10 s, so this text is already right, while the recording label below is a
    // second short of its 8000 samples.
    m_console->SetDlgItemText(IDC_PLAY_LENGTH, "Len 0:10");
    m_console->SetDlgItemText(IDC_REC_LENGTH, "Len 0:00");
    for (int id : {IDC_PLAY_LENGTH, IDC_REC_LENGTH}) {
        // Writes to the widget behind the console's back, so a label that is set again loses
        // "drawn" and one left alone keeps it.
        static_cast<QLabel*>(m_console->ControlWidget(id))->setText("drawn");
    }
    Tick();
    EXPECT_EQ(Shown(IDC_PLAY_LENGTH), "drawn");
    EXPECT_EQ(Text(IDC_REC_LENGTH), "Len 0:01");
    EXPECT_EQ(Shown(IDC_REC_LENGTH), "Len 0:01");
}

TEST_F(AudioTimerTest, OtherTimersAreNotTheRefresh) {
    // A row with its object is selected, so a refresh run by mistake would leave calls to count.
    Select(kFxsRow);
    m_console->DispatchTimer(IDT_AUDIO + 1);
    EXPECT_EQ(AllCalls(), 0u);
}

// Built on AudioFixture directly, because the setup of AudioTimerTest would already have handed
// the objects over.
TEST_F(AudioFixture, ATickOnAChannelWithoutItsObjectIsSkippedUntilItComes) {
    AddRows(); // the channels are known, no DEV_AUDIO has come yet
    Select(kFxsRow);
    m_console->SetDlgItemText(IDC_STATUS, "untouched");
    m_console->AudioPanel().PositionSlider().SetRange(0, 50, true);
    m_console->AudioPanel().PositionSlider().SetPos(5);
    Tick();
    EXPECT_EQ(AllCalls(), 0u);
    EXPECT_EQ(Text(IDC_STATUS), "untouched");
    EXPECT_EQ(m_console->AudioPanel().PositionSlider().GetPos(), 5);
    EXPECT_EQ(Text(IDC_PLAY_LENGTH), "Len 00:00");
    // The row is not selected again: the next tick has to find the new object by itself.
    HandOver(kFxsRow);
    Behaviour(kFxsRow).length = 8000;
    Tick();
    EXPECT_EQ(Text(IDC_PLAY_LENGTH), "Len 0:01");
}

// On the virtual clock the refresh comes once a second of the clock, whatever the steps.
TEST_F(AudioTimerTest, RunsOnceASecondOfTheClock) {
    Select(kFxsRow);
    // Counts refreshes by GetLength, which a refresh calls once.
    auto ticks = [] {
        size_t n = 0;
        for (const fake::AudioCall& call : Card().AudioCalls(kFxsRow)) {
            n += call.member == "GetLength" ? 1 : 0;
        }
        return n;
    };
    CClock::Advance(999);
    EXPECT_EQ(ticks(), 0u);
    CClock::Advance(1);
    EXPECT_EQ(ticks(), 1u);
    // 50 steps of 20 ms add up to one second, so exactly one more refresh is due.
    for (int i = 0; i < 50; ++i) {
        CClock::Advance(20);
    }
    EXPECT_EQ(ticks(), 2u);
    // One step over three seconds must run three refreshes, not a single late one: 2 + 3 = 5.
    CClock::Advance(3000);
    EXPECT_EQ(ticks(), 5u);
}

} // namespace
} // namespace audio_test
