// File dialogs answered in advance, as scripts and tests answer them.
#include "winui/Dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace {

const char* kFilter = "PCM Raw File (*.pcm)|*.pcm|Wave File (*.wav)|*.wav||";

class FileDialogAnswers : public ::testing::Test {
protected:
    void SetUp() override {
        m_existing = std::filesystem::temp_directory_path() / "probix_winui_existing.pcm";
        std::ofstream(m_existing) << "x";
    }
    void TearDown() override { std::filesystem::remove(m_existing); }
    std::filesystem::path m_existing;
};

// Acts on the Qt file dialog once its modal run has shown it; on a loaded machine the first
// posted call can come before that.
void WhenFileDialogShows(std::function<void(QFileDialog*)> act, int triesLeft = 100000) {
    QTimer::singleShot(0, [act = std::move(act), triesLeft]() mutable {
        auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (shown == nullptr && triesLeft > 0) {
            WhenFileDialogShows(std::move(act), triesLeft - 1);
            return;
        }
        ASSERT_NE(shown, nullptr);
        act(shown);
    });
}

} // namespace

struct AnswerCase {
    bool open;
    bool mustExist;
    bool fileExists;
    int result;
};

class FileDialogAnswer : public FileDialogAnswers,
                         public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(FileDialogAnswer, OpenDialogsThatNeedAFileTakeOnlyExistingOnes) {
    const AnswerCase& c = GetParam();
    const std::string path = c.fileExists ? m_existing.string() : "/nonexistent/dir/none.wav";
    CFileDialog::AnswerNext(path);
    CFileDialog dialog(c.open, kFilter, c.mustExist);
    EXPECT_EQ(dialog.DoModal(), c.result);
    EXPECT_EQ(dialog.GetPathName(), c.result == IDOK ? path : "");
}

INSTANTIATE_TEST_SUITE_P(Cases, FileDialogAnswer,
                         ::testing::Values(AnswerCase{true, true, true, IDOK},
                                           AnswerCase{true, true, false, IDCANCEL},
                                           AnswerCase{true, false, false, IDOK},
                                           AnswerCase{false, false, false, IDOK},
                                           AnswerCase{false, true, false, IDOK}));

TEST_F(FileDialogAnswers, CancelAnswersTheNextOnly) {
    CFileDialog::CancelNext();
    CFileDialog first(true, kFilter, true);
    EXPECT_EQ(first.DoModal(), IDCANCEL);
    CFileDialog::AnswerNext(m_existing.string());
    CFileDialog second(true, kFilter, true);
    EXPECT_EQ(second.DoModal(), IDOK);
    EXPECT_EQ(second.GetPathName(), m_existing.string());
}

TEST_F(FileDialogAnswers, UnansweredShowsAQtDialogWithTheTranslatedFilters) {
    QStringList filters;
    bool native = true;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    WhenFileDialogShows([&](QFileDialog* shown) {
        filters = shown->nameFilters();
        native = !shown->testOption(QFileDialog::DontUseNativeDialog);
        mode = shown->fileMode();
        shown->selectFile(QString::fromStdString(m_existing.string()));
        static_cast<QDialog*>(shown)->accept();
    });
    CFileDialog dialog(true, kFilter, true);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), m_existing.string());
    EXPECT_EQ(filters, (QStringList{"PCM Raw File (*.pcm)", "Wave File (*.wav)"}));
    EXPECT_FALSE(native);
    EXPECT_EQ(mode, QFileDialog::ExistingFile);
}

TEST_F(FileDialogAnswers, ClosingTheQtDialogCancels) {
    WhenFileDialogShows([](QFileDialog* shown) { shown->reject(); });
    CFileDialog dialog(false, kFilter, false);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetPathName(), "");
}
