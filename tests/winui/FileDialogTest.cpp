// File dialogs answered in advance, as scripts and tests answer them.
#include "winui/Dialog.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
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
