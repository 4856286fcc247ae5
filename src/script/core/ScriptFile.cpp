/*
 * Reads a whole file through POSIX calls, checking its kind and size first and then counting bytes
 * as they arrive. Each failure closes the descriptor and leaves the text empty.
 */
#include "script/core/ScriptFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<std::string> ReadScriptFile(const std::string& path, std::string* text,
                                          size_t limit) {
    text->clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::string(std::strerror(errno));
    }
    // Zeroed, so that if fstat fails without filling it, neither kind test matches and the limit
    // in the loop decides.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return std::string("it is a folder");
    }
    const std::string tooLarge = "it is larger than " + (limit % (size_t{1} << 20) == 0
                                                             ? std::to_string(limit >> 20) + " MiB"
                                                             : std::to_string(limit) + " bytes");
    if (S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) > limit) {
        ::close(fd);
        return tooLarge;
    }
    // A device or pipe tells no size: it is read up to one byte past the limit.
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data came: try again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const std::string why = std::strerror(errno);
            ::close(fd);
            text->clear();
            return why;
        }
        if (n == 0) {
            break;
        }
        // Checked before appending, so the text never outgrows the limit; a file of exactly that
        // size passes.
        if (text->size() + static_cast<size_t>(n) > limit) {
            ::close(fd);
            text->clear();
            return tooLarge;
        }
        text->append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return std::nullopt;
}
