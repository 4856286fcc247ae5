#include "app/core/ProfileFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace profile_file {

namespace {

std::string SystemReason() {
    return std::strerror(errno);
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n =
            ::pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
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

// The mode bits count as well as access(): a superuser may write anything, yet a file its
// owner made read-only is one that is not to be changed.
bool ReadOnly(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return false;
    }
    return (st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

bool SameFile(int fd, const std::string& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// Opens and locks the temporary file. A writer that held the lock before renames the file it
// locked into the profile; whoever waited on that file starts again on the new one.
int LockTemp(const std::string& temp, std::string* why) {
    for (;;) {
        const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            *why = SystemReason();
            return -1;
        }
        int locked;
        do {
            locked = ::flock(fd, LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            *why = SystemReason();
            ::close(fd);
            return -1;
        }
        if (SameFile(fd, temp)) {
            return fd;
        }
        ::close(fd);
    }
}

// Gives up a write that holds the lock: the temporary file goes before the lock is released.
bool Abandon(int fd, const std::string& temp, std::string* why, std::string reason) {
    ::unlink(temp.c_str());
    ::close(fd);
    *why = std::move(reason);
    return false;
}

} // namespace

ReadResult Read(const std::string& path, std::string* text, std::string* why) {
    text->clear();
    auto failed = [why](std::string reason) {
        if (why != nullptr) {
            *why = std::move(reason);
        }
        return ReadResult::Failed;
    };
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (ec || !fs::exists(status)) {
        return ec && ec != std::errc::no_such_file_or_directory ? failed(ec.message())
                                                                : ReadResult::Missing;
    }
    if (!fs::is_regular_file(status)) {
        return failed(fs::is_directory(status) ? "it is a folder" : "it is not a regular file");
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

std::string WriteTarget(const std::string& path) {
    fs::path target(path);
    // As many links as the system itself follows before it gives up (ELOOP).
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(target, ec)) || ec) {
            break;
        }
        const fs::path link = fs::read_symlink(target, ec);
        if (ec) {
            break;
        }
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    return target.string();
}

std::string TempPath(const std::string& target) {
    const fs::path path(target);
    return (path.parent_path() / ("." + path.filename().string() + ".tmp")).string();
}

bool Update(const std::string& path, const Edit& edit, std::string* why) {
    const std::string target = WriteTarget(path);
    std::string text;
    std::string reason;
    // A profile that exists but cannot be read is left alone: rewriting it from nothing
    // would lose every other key.
    if (Read(target, &text, &reason) == ReadResult::Failed) {
        *why = reason + ", and an unread file is left as it is";
        return false;
    }
    if (ReadOnly(target)) {
        *why = "it is read-only, and it is left as it is";
        return false;
    }
    const fs::path folder = fs::path(target).parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) {
            *why = ec.message();
            return false;
        }
        if (ReadOnly(folder.string())) {
            *why = "its folder is read-only, and it is left as it is";
            return false;
        }
    }
    const std::string temp = TempPath(target);
    const int fd = LockTemp(temp, why);
    if (fd < 0) {
        return false;
    }
    // Read again under the lock: another program may have written since.
    if (Read(target, &text, &reason) == ReadResult::Failed) {
        return Abandon(fd, temp, why, reason + ", and an unread file is left as it is");
    }
    if (!edit(text, &reason)) {
        return Abandon(fd, temp, why, reason);
    }
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) {
        ::fchmod(fd, old.st_mode & 07777);
    }
    if (::ftruncate(fd, 0) != 0 || !WriteAll(fd, text) || ::fsync(fd) != 0 ||
        ::rename(temp.c_str(), target.c_str()) != 0) {
        return Abandon(fd, temp, why, SystemReason());
    }
    ::close(fd);
    return true;
}

} // namespace profile_file
