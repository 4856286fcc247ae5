// The file that every event-log line is appended to (--event-log). It is opened at start-up,
// so that a run that asked for a log and cannot have it stops before the window opens. A
// write that fails later (a full disk) is reported once; the file then takes no more lines,
// so that what it holds is a complete head of the log rather than one with holes.
#pragma once

#include <optional>
#include <string>

class CLogFile {
public:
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
    // first failed write, returns the message to report; nullopt otherwise, and always once the
    // file has failed or when none is open.
    std::optional<std::string> Append(const std::string& line);

private:
    int m_fd = -1;
    bool m_failed = false;
    std::string m_path;
};
