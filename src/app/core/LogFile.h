// The file that every event-log line is appended to (--event-log). It is opened at start-up,
// so that a run that asked for a log and cannot have it stops before the window opens. The
// window's thread writes the lines, so nothing here ever blocks: a pipe or FIFO is written
// without blocking (held open for reading too, so that one with no reader neither stops the
// open nor kills the program when its reader goes), and what it cannot take yet waits, in
// order, for the next line, up to a cap beyond which whole lines are left out. A regular file
// gets whole lines only: a line that does not fit (a full disk, a size limit) is taken back
// and left out, and writing resumes with the first line that fits again. The first failure is
// reported once.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

class CLogFile {
public:
    // What a FIFO may hold back before lines are left out.
    static constexpr size_t kMaxWaiting = 1 << 20;

    CLogFile() = default;
    ~CLogFile();
    CLogFile(const CLogFile&) = delete;
    CLogFile& operator=(const CLogFile&) = delete;

    // Opens PATH for appending, creating it if need be. False, with *error the system's reason,
    // when it cannot be opened; nothing else changes then.
    bool Open(const std::string& path, std::string* error);
    bool IsOpen() const { return m_fd >= 0; }
    const std::string& Path() const { return m_path; }

    // Writes the line at once, so that the file can be followed while the console runs. On the
    // first failure, returns the message to report; nullopt otherwise, and always when no file
    // is open.
    std::optional<std::string> Append(const std::string& line);

    // The bytes that a pipe has not taken yet.
    size_t Waiting() const { return m_waitingBytes; }

private:
    bool AppendToFile(const std::string& line, std::string* why);
    bool Drain(std::string* why);
    std::optional<std::string> Failed(const std::string& why);

    int m_fd = -1;
    bool m_stream = false;
    bool m_reported = false;
    std::string m_path;
    std::deque<std::string> m_waiting;
    size_t m_waitingBytes = 0;
    size_t m_firstDone = 0;
};
