/*
 * Runs a file dialog for opening or saving, or gives an answer queued beforehand without showing
 * one. AnswerNext and CancelNext fill a single slot shared by the whole process, which the next
 * DoModal of any CFileDialog uses up. Queuing again before that replaces the earlier answer.
 */
#include "winui/Dialog.h"

#include "winui/FileFilter.h"

#include <QFileDialog>
#include <QStringList>

#include <filesystem>
#include <optional>

namespace {

struct NextAnswer {
    bool cancel = false;
    std::optional<std::string> path;
};

NextAnswer& Next() {
    static NextAnswer next;
    return next;
}

} // namespace

CFileDialog::CFileDialog(bool openFileDialog, const std::string& filter, uint32_t flags,
                         CDialog* parent)
    : m_open(openFileDialog), m_filter(filter), m_flags(flags), m_parent(parent) {}

void CFileDialog::AnswerNext(const std::string& path) {
    Next() = {false, path};
}

void CFileDialog::CancelNext() {
    Next() = {true, std::nullopt};
}

bool CFileDialog::HasAnswer() {
    return Next().cancel || Next().path.has_value();
}

int CFileDialog::DoModal() {
    const bool mustExist = m_open && (m_flags & OFN_FILEMUSTEXIST) != 0;
    NextAnswer answer = Next();
    // Emptied before the answer is judged, so even a refused path is used up and cannot reach a
    // later dialog.
    Next() = {};
    if (answer.cancel) {
        return IDCANCEL;
    }
    if (answer.path) {
        // With an error code the check does not throw; a path that cannot be examined counts as
        // not a file.
        std::error_code error;
        // An open dialog that wants an existing file would not take this one.
        if (mustExist && !std::filesystem::is_regular_file(*answer.path, error)) {
            return IDCANCEL;
        }
        m_path = *answer.path;
        return IDOK;
    }
    QFileDialog dialog(m_parent != nullptr ? m_parent->Window() : nullptr);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(m_open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The sense is inverted: Qt asks before overwriting unless told not to, so a missing flag sets
    // the option.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, (m_flags & OFN_OVERWRITEPROMPT) == 0);
    dialog.setSizeGripEnabled((m_flags & OFN_ENABLESIZING) != 0);
    QStringList filters;
    for (const std::string& entry : TranslateFileFilter(m_filter)) {
        filters << FromBytes(entry);
    }
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
    }
    // Cancelling leaves m_path as it was; only the IDOK paths write it.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return IDCANCEL;
    }
    m_path = ToBytes(dialog.selectedFiles().constFirst());
    return IDOK;
}
