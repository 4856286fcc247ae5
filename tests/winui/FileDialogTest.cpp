// File dialogs answered in advance, as scripts and tests answer them.
#include "winui/Dialog.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

#include "CaseNames.h"
#include <unistd.h>

namespace {

const char* kFilter = "PCM Raw File (*.pcm)|*.pcm|Wave File (*.wav)|*.wav||";

class FileDialogAnswers : public ::testing::Test {
protected:
    void SetUp() override {
        // One file per process: ctest runs these tests side by side, and one's tear-down
        // must not take away the file that another's dialog is accepting.
        m_existing = std::filesystem::temp_directory_path() /
                     ("probix_winui_existing-" + std::to_string(::getpid()) + ".pcm");
        std::ofstream(m_existing) << "x";
    }
    void TearDown() override { std::filesystem::remove(m_existing); }
    std::filesystem::path m_existing;
};

// Acts on the Qt file dialog once its modal run has shown it. Its show event, not a count
// of tries, tells when, so a loaded machine cannot outrun the wait and leave it open.
class FileDialogWatch : public QObject {
public:
    explicit FileDialogWatch(std::function<void(QFileDialog*)> act) : m_act(std::move(act)) {
        QApplication::instance()->installEventFilter(this);
    }
    ~FileDialogWatch() override { QApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* shown = qobject_cast<QFileDialog*>(watched);
        if (event->type() == QEvent::Show && shown != nullptr && m_act) {
            // Posted, so that it runs inside the dialog's modal loop.
            QTimer::singleShot(0, this, [act = std::move(m_act), shown] { act(shown); });
            m_act = nullptr;
        }
        return false;
    }

private:
    std::function<void(QFileDialog*)> m_act;
};

} // namespace

struct AnswerCase {
    bool open;
    bool mustExist;
    bool fileExists;
    int result;
};

// Named by what it holds: printed as raw bytes, the struct's padding would make the name
// differ between the run that lists the tests and the one that runs them.
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << (c.open ? "open" : "save") << (c.mustExist ? " must exist" : "")
        << (c.fileExists ? " existing" : " missing");
}

class FileDialogAnswer : public FileDialogAnswers,
                         public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(FileDialogAnswer, OpenDialogsThatNeedAFileTakeOnlyExistingOnes) {
    const AnswerCase& c = GetParam();
    const std::string path = c.fileExists ? m_existing.string() : "/nonexistent/dir/none.wav";
    CFileDialog::AnswerNext(path);
    CFileDialog dialog(c.open, kFilter, c.mustExist ? OFN_FILEMUSTEXIST : 0u);
    EXPECT_EQ(dialog.DoModal(), c.result);
    EXPECT_EQ(dialog.GetPathName(), c.result == IDOK ? path : "");
}

INSTANTIATE_TEST_SUITE_P(Cases, FileDialogAnswer,
                         ::testing::Values(AnswerCase{true, true, true, IDOK},
                                           AnswerCase{true, true, false, IDCANCEL},
                                           AnswerCase{true, false, false, IDOK},
                                           AnswerCase{false, false, false, IDOK},
                                           AnswerCase{false, true, false, IDOK}),
                         probix::test::PrintedName());

TEST_F(FileDialogAnswers, CancelAnswersTheNextOnly) {
    CFileDialog::CancelNext();
    CFileDialog first(true, kFilter, OFN_FILEMUSTEXIST);
    EXPECT_EQ(first.DoModal(), IDCANCEL);
    CFileDialog::AnswerNext(m_existing.string());
    CFileDialog second(true, kFilter, OFN_FILEMUSTEXIST);
    EXPECT_EQ(second.DoModal(), IDOK);
    EXPECT_EQ(second.GetPathName(), m_existing.string());
}

TEST_F(FileDialogAnswers, UnansweredShowsAQtDialogWithTheTranslatedFilters) {
    QStringList filters;
    bool native = true;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    FileDialogWatch watch([&](QFileDialog* shown) {
        filters = shown->nameFilters();
        native = !shown->testOption(QFileDialog::DontUseNativeDialog);
        mode = shown->fileMode();
        shown->selectFile(QString::fromStdString(m_existing.string()));
        static_cast<QDialog*>(shown)->accept();
    });
    CFileDialog dialog(true, kFilter, OFN_FILEMUSTEXIST);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), m_existing.string());
    EXPECT_EQ(filters, (QStringList{"PCM Raw File (*.pcm)", "Wave File (*.wav)"}));
    EXPECT_FALSE(native);
    EXPECT_EQ(mode, QFileDialog::ExistingFile);
}

TEST_F(FileDialogAnswers, ClosingTheQtDialogCancels) {
    FileDialogWatch watch([](QFileDialog* shown) { shown->reject(); });
    CFileDialog dialog(false, kFilter, 0u);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetPathName(), "");
}

struct FlagCase {
    bool open;
    uint32_t flags;
    QFileDialog::FileMode mode;
    bool confirmOverwrite;
    bool sizeGrip;
};

void PrintTo(const FlagCase& c, std::ostream* os) {
    *os << (c.open ? "open" : "save") << " flags 0x" << std::hex << c.flags;
}

class FileDialogFlags : public FileDialogAnswers, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(FileDialogFlags, ShapeTheQtDialog) {
    const FlagCase& c = GetParam();
    QFileDialog::FileMode mode = QFileDialog::Directory;
    QFileDialog::AcceptMode accept = QFileDialog::AcceptOpen;
    bool confirm = false;
    bool grip = false;
    QString suffix = "unset";
    QStringList preselected{"unset"};
    FileDialogWatch watch([&](QFileDialog* shown) {
        mode = shown->fileMode();
        accept = shown->acceptMode();
        confirm = !shown->testOption(QFileDialog::DontConfirmOverwrite);
        grip = shown->isSizeGripEnabled();
        suffix = shown->defaultSuffix();
        preselected = shown->selectedFiles();
        shown->reject();
    });
    CFileDialog dialog(c.open, kFilter, c.flags);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(accept, c.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    EXPECT_EQ(confirm, c.confirmOverwrite);
    EXPECT_EQ(grip, c.sizeGrip);
    EXPECT_TRUE(suffix.isEmpty()) << suffix.toStdString();
    // No initial file name: at most the folder it opens in is preselected.
    for (const QString& file : preselected) {
        EXPECT_FALSE(QFileInfo(file).isFile()) << file.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileDialogFlags,
    ::testing::Values(FlagCase{true, OFN_FILEMUSTEXIST | OFN_ENABLESIZING,
                               QFileDialog::ExistingFile, false, true},
                      FlagCase{true, 0, QFileDialog::AnyFile, false, false},
                      FlagCase{false, OFN_ENABLESIZING, QFileDialog::AnyFile, false, true},
                      FlagCase{false, OFN_OVERWRITEPROMPT, QFileDialog::AnyFile, true, false},
                      // Only an open dialog insists on an existing file.
                      FlagCase{false, OFN_FILEMUSTEXIST, QFileDialog::AnyFile, false, false}),
    probix::test::PrintedName());
