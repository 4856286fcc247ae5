/*
 * Appends log lines through a non-blocking descriptor, in one of two ways that Open picks by what
 * the path turns out to be. A regular file gets the line straight away, through AppendToFile; for
 * anything else Append queues the line and Drain writes as much of the queue as the descriptor
 * takes. Failures of both ways end in Failed, which lets one message through per successful Open.
 */
#include "app/core/LogFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CLogFile::~CLogFile() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

bool CLogFile::Open(const std::string& path, std::string* error) {
    struct stat st {};
    const bool fifo = ::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
    const int access = fifo ? O_RDWR : O_WRONLY | O_CREAT | O_APPEND;
    const int fd = ::open(path.c_str(), access | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        *error = std::strerror(errno);
        return false;
    }
    if (m_fd >= 0) {
        ::close(m_fd);
    }
    m_fd = fd;
    // Taken from the open descriptor, since the path may by now name another file than at the stat
    // above. Devices count as streams too, not just FIFOs.
    m_stream = ::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode);
    m_reported = false;
    m_path = path;
    m_waiting.clear();
    m_waitingBytes = 0;
    m_firstDone = 0;
    return true;
}

std::optional<std::string> CLogFile::Append(const std::string& line) {
    if (m_fd < 0) {
        return std::nullopt;
    }
    std::string why;
    if (!m_stream) {
        return AppendToFile(line, &why) ? std::nullopt : Failed(why);
    }
    if (m_waitingBytes + line.size() > kMaxWaiting) {
        return Failed("its reader falls behind, so lines are left out");
    }
    m_waiting.push_back(line);
    m_waitingBytes += line.size();
    return Drain(&why) ? std::nullopt : Failed(why);
}

bool CLogFile::AppendToFile(const std::string& line, std::string* why) {
    // Remembers the old end so that a partial line can be cut off; if the seek fails, nothing is
    // cut. When 30 of 50 bytes go out, the next write offers the other 20.
    const off_t start = ::lseek(m_fd, 0, SEEK_END);
    size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(m_fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            *why = n < 0 ? std::strerror(errno) : "nothing was written";
            // Half a line would join the next one that fits into a line that never was.
            if (done > 0 && start >= 0 && ::ftruncate(m_fd, start) != 0) {
                *why += ", and the cut line stays";
            }
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool CLogFile::Drain(std::string* why) {
    while (!m_waiting.empty()) {
        const std::string& first = m_waiting.front();
        const ssize_t n = ::write(m_fd, first.data() + m_firstDone, first.size() - m_firstDone);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A full pipe is no failure: if it took 60 bytes of a 100-byte line, m_firstDone is 60
            // and the next Drain goes on from there.
            return true;
        }
        if (n <= 0) {
            *why = n < 0 ? std::strerror(errno) : "nothing was written";
            // A line that was never begun is left out whole; one begun is finished later.
            if (m_firstDone == 0) {
                // The size is subtracted first, because pop_front destroys the string that first
                // refers to.
                m_waitingBytes -= first.size();
                m_waiting.pop_front();
            }
            return false;
        }
        m_firstDone += static_cast<size_t>(n);
        m_waitingBytes -= static_cast<size_t>(n);
        if (m_firstDone == first.size()) {
            m_waiting.pop_front();
            m_firstDone = 0;
        }
    }
    return true;
}

std::optional<std::string> CLogFile::Failed(const std::string& why) {
    if (m_reported) {
        return std::nullopt;
    }
    m_reported = true;
    return "cannot write the event log " + m_path + " (" + why +
           "): lines that do not fit are left out, the console's log goes on";
}
