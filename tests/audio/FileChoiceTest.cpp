// The two "..." buttons: the dialogs they open and what a choice or a cancel does.
#include "AudioFixture.h"
#include "app/core/ResourceIds.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace audio_test {
namespace {

using Names = std::vector<std::string>;

// Acts on the Qt file dialog once its modal run shows it.
void WhenFileDialogShows(std::function<void(QFileDialog*)> act, int triesLeft = 100000) {
    // A zero timer fires only from an event loop, so it must be set before the click: the click
    // then blocks in the dialog's modal run, and that run's loop delivers the timer.
    QTimer::singleShot(0, [act = std::move(act), triesLeft]() mutable {
        // The cast gives null both when no modal widget is up and when the active one is not a
        // file dialog, so either case counts as not shown yet and is tried again.
        auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (shown == nullptr && triesLeft > 0) {
            WhenFileDialogShows(std::move(act), triesLeft - 1);
            return;
        }
        // Reached with null only once the tries are used up. ASSERT_NE returns from this lambda
        // alone, so act is skipped but the test body carries on.
        ASSERT_NE(shown, nullptr);
        act(shown);
    });
}

// The filters, mode, suffix and parent start at values the dialog test does not expect, so a
// dialog that was never examined fails there instead of passing on defaults.
struct Shape {
    QStringList filters;
    QFileDialog::AcceptMode accept = QFileDialog::AcceptOpen;
    QFileDialog::FileMode mode = QFileDialog::Directory;
    bool confirmOverwrite = true;
    QString suffix = "unset";
    QWidget* parent = nullptr;
};

class FileChoiceTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        AddRowsWithAudio();
        Select(kFxsRow);
        m_existing = (m_dir / "clip.pcm").string();
        // The temporary stream closes at the end of this statement, so the one-byte file is on
        // disk before a dialog is asked to choose it.
        std::ofstream(m_existing) << "x";
    }
    // Clicks the button and cancels the Qt dialog it shows, noting how it was made.
    Shape ShapeOf(int button) {
        Shape shape;
        WhenFileDialogShows([&shape](QFileDialog* shown) {
            shape.filters = shown->nameFilters();
            shape.accept = shown->acceptMode();
            shape.mode = shown->fileMode();
            // The Qt option is the negative one, so it is inverted here: true means the dialog
            // would ask before overwriting.
            shape.confirmOverwrite = !shown->testOption(QFileDialog::DontConfirmOverwrite);
            shape.suffix = shown->defaultSuffix();
            shape.parent = shown->parentWidget();
            // Ends the modal run as Cancel does; until then the click that opened the dialog does
            // not return.
            shown->reject();
        });
        Click(button);
        return shape;
    }
    std::string m_existing;
};

TEST_F(FileChoiceTest, BothDialogsOfferPcmThenWaveWithoutADefaultExtension) {
    const Shape play = ShapeOf(IDC_BROWSE_PLAY);
    const Shape rec = ShapeOf(IDC_BROWSE_REC);
    for (const Shape& s : {play, rec}) {
        EXPECT_EQ(s.filters, (QStringList{"PCM Raw File (*.pcm)", "Wave File (*.wav)"}));
        EXPECT_TRUE(s.suffix.isEmpty());
        EXPECT_EQ(s.parent, m_console->Window());
    }
    EXPECT_EQ(play.accept, QFileDialog::AcceptOpen);
    EXPECT_EQ(play.mode, QFileDialog::ExistingFile);
    EXPECT_EQ(rec.accept, QFileDialog::AcceptSave);
    EXPECT_EQ(rec.mode, QFileDialog::AnyFile);
    // A recording may replace an existing file without a question from the dialog.
    EXPECT_FALSE(rec.confirmOverwrite);
    EXPECT_EQ(AllCalls(), 0u);
}

TEST_F(FileChoiceTest, CancelChangesNothing) {
    m_console->SetDlgItemText(IDC_PLAY_PATH, "typed.pcm");
    m_console->SetDlgItemText(IDC_REC_PATH, "typed.wav");
    m_console->SetDlgItemText(IDC_STATUS, "untouched");
    for (int button : {IDC_BROWSE_PLAY, IDC_BROWSE_REC}) {
        SCOPED_TRACE(button);
        // Armed afresh on each pass, because it answers only the next dialog.
        CFileDialog::CancelNext();
        Click(button);
        EXPECT_EQ(Text(IDC_PLAY_PATH), "typed.pcm");
        EXPECT_EQ(Text(IDC_REC_PATH), "typed.wav");
        // The texts were set in the edits without an exchange, so an empty member shows that a
        // cancelled button does not read the edits either.
        EXPECT_EQ(m_console->AudioPanel().PlayPath(), "");
        EXPECT_EQ(m_console->AudioPanel().RecPath(), "");
        EXPECT_EQ(Text(IDC_STATUS), "untouched");
        EXPECT_EQ(AllCalls(), 0u);
    }
}

TEST_F(FileChoiceTest, AChosenPlayFileIsShownAndLoadedAtOnce) {
    // Lengths count 8000 to the second, so 16000 is shown as 0:02.
    Behaviour(kFxsRow).length = 16000;
    CFileDialog::AnswerNext(m_existing);
    Click(IDC_BROWSE_PLAY);
    EXPECT_EQ(Text(IDC_PLAY_PATH), m_existing);
    EXPECT_EQ(m_console->AudioPanel().PlayPath(), m_existing);
    const auto calls = Calls(kFxsRow);
    ASSERT_EQ(Members(kFxsRow), (Names{"LoadPcmFile", "GetLength", "GetCurPos"}));
    EXPECT_EQ(calls[0].path, m_existing);
    EXPECT_EQ(Text(IDC_PLAY_LENGTH), "Len 0:02");
}

// The answer names a file that was never created, so the dialog does not accept it and the click
// ends like a cancel: no path shown, no load.
TEST_F(FileChoiceTest, OnlyAnExistingFileCanBeChosenToPlay) {
    CFileDialog::AnswerNext((m_dir / "none.pcm").string());
    Click(IDC_BROWSE_PLAY);
    EXPECT_EQ(Text(IDC_PLAY_PATH), "");
    EXPECT_EQ(AllCalls(), 0u);
}

TEST_F(FileChoiceTest, AChosenRecordFileIsShownAndNothingStarts) {
    const std::string path = (m_dir / "new.wav").string();
    m_console->SetDlgItemText(IDC_STATUS, "untouched");
    CFileDialog::AnswerNext(path);
    Click(IDC_BROWSE_REC);
    EXPECT_EQ(Text(IDC_REC_PATH), path);
    EXPECT_EQ(m_console->AudioPanel().RecPath(), path);
    // Choosing only fills the edit and the member. The profile key is written when recording is
    // started, as the Rec button's tests show.
    EXPECT_EQ(Profile("RecFile3"), "<none>");
    EXPECT_EQ(Text(IDC_STATUS), "untouched");
    EXPECT_EQ(AllCalls(), 0u);
    // An existing file is taken as it is.
    CFileDialog::AnswerNext(m_existing);
    Click(IDC_BROWSE_REC);
    EXPECT_EQ(Text(IDC_REC_PATH), m_existing);
}

} // namespace
} // namespace audio_test
