/*
 * Pairs mkdtemp with a recursive delete on destruction; m_path stays empty until a creation
 * succeeds.
 */
#include "app/core/TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

CTempFolder::~CTempFolder() {
    if (!m_path.empty()) {
        std::error_code ec;
        // Passing ec keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(m_path, ec);
    }
}

bool CTempFolder::Create(const std::string& parent, const std::string& prefix, std::string* error) {
    std::string pattern = parent + "/" + prefix + "XXXXXX";
    // mkdtemp overwrites the X's in pattern with the chosen name.
    if (::mkdtemp(pattern.data()) == nullptr) {
        *error = "cannot make a folder in " + parent + ": " + std::strerror(errno);
        return false;
    }
    m_path = pattern;
    return true;
}
