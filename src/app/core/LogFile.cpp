#include "app/core/LogFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

CLogFile::~CLogFile() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

bool CLogFile::Open(const std::string& path, std::string* error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) {
        *error = std::strerror(errno);
        return false;
    }
    if (m_fd >= 0) {
        ::close(m_fd);
    }
    m_fd = fd;
    m_failed = false;
    m_path = path;
    return true;
}

std::optional<std::string> CLogFile::Append(const std::string& line) {
    if (m_fd < 0 || m_failed) {
        return std::nullopt;
    }
    size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(m_fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            m_failed = true;
            const std::string why = n < 0 ? std::strerror(errno) : "nothing was written";
            return "cannot write the event log " + m_path + " (" + why +
                   "): it takes no more lines, the console's log goes on";
        }
        done += static_cast<size_t>(n);
    }
    return std::nullopt;
}
