#include "app/Profile.h"

#include "app/core/ProfileEncoding.h"
#include "app/core/ProfileText.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class ReadResult { Ok, Missing, Failed };

// *why, when given, says why a read failed.
ReadResult ReadFile(const std::string& path, std::string* text, std::string* why = nullptr) {
    text->clear();
    auto failed = [why](std::string reason) {
        if (why != nullptr) {
            *why = std::move(reason);
        }
        return ReadResult::Failed;
    };
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        return ec && ec != std::errc::no_such_file_or_directory ? failed(ec.message())
                                                                : ReadResult::Missing;
    }
    if (!std::filesystem::is_regular_file(status)) {
        return failed(std::filesystem::is_directory(status) ? "it is a folder"
                                                            : "it is not a regular file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return failed("it cannot be opened");
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        return failed("it cannot be read");
    }
    *text = buffer.str();
    return ReadResult::Ok;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string SystemReason() {
    return std::strerror(errno);
}

// The new text goes to a file beside the profile, then replaces it in one rename, so that a
// reader sees either the old profile or the new one.
bool ReplaceFile(const std::string& path, const std::string& text, std::string* why) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) {
            *why = ec.message();
            return false;
        }
    }
    static unsigned counter = 0;
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            *why = SystemReason();
            return false;
        }
    }
    if (fd < 0) {
        *why = "no free name for the temporary file";
        return false;
    }
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) {
        ::fchmod(fd, old.st_mode & 07777);
    }
    std::string failure;
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
        failure = SystemReason();
    }
    if (::close(fd) != 0 && failure.empty()) {
        failure = SystemReason();
    }
    if (failure.empty() && ::rename(temp.c_str(), path.c_str()) != 0) {
        failure = SystemReason();
    }
    if (!failure.empty()) {
        ::unlink(temp.c_str());
        *why = failure;
        return false;
    }
    return true;
}

} // namespace

CProfile::CProfile(std::string path) : m_path(std::move(path)) {}

std::string CProfile::GetProfileString(const std::string& section, const std::string& key,
                                       const std::string& defaultValue) const {
    std::string text;
    if (ReadFile(m_path, &text) != ReadResult::Ok) {
        return defaultValue;
    }
    return profile_text::FindValue(text, section, key).value_or(defaultValue);
}

int CProfile::GetProfileInt(const std::string& section, const std::string& key,
                            int defaultValue) const {
    std::string text;
    if (ReadFile(m_path, &text) != ReadResult::Ok) {
        return defaultValue;
    }
    const auto value = profile_text::FindValue(text, section, key);
    if (!value || value->empty()) {
        return defaultValue;
    }
    return profile_text::LeadingInt(*value);
}

bool CProfile::WriteProfileString(const std::string& section, const std::string& key,
                                  const std::string& value) {
    std::string text;
    // A profile that exists but cannot be read is left alone: rewriting it from nothing
    // would lose every other key.
    std::string why;
    if (ReadFile(m_path, &text, &why) == ReadResult::Failed) {
        m_writeError = why + ", and an unread file is left as it is";
        return false;
    }
    if (!profile_text::DecodeFile(text)) {
        m_writeError = "it is not valid UTF-16, and an unread file is left as it is";
        return false;
    }
    const auto updated = profile_text::SetValue(text, section, key, value);
    if (!updated) {
        m_writeError = "\"" + key + "\" cannot be stored as a line of the file";
        return false;
    }
    return ReplaceFile(m_path, *updated, &m_writeError);
}

bool CProfile::WriteProfileInt(const std::string& section, const std::string& key, int value) {
    return WriteProfileString(section, key, std::to_string(value));
}

std::string CProfile::DefaultPath(const std::string& executableBaseName) {
    std::string base;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // Relative values are to be ignored, as the base-directory convention says.
    if (xdg != nullptr && xdg[0] == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != 0) {
        base = std::string(home) + "/.config";
    } else {
        base = ".config";
    }
    return base + "/probix/" + executableBaseName + ".ini";
}
