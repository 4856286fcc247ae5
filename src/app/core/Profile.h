// The settings profile: an INI file with Windows profile semantics. Section and key names
// match in any case, values are trimmed, and a write changes only its own line and keeps every
// other byte of the file (line endings included). Writes go through a temporary file and a
// rename under a lock (app/core/ProfileFile.h), so that a crash never leaves half a profile and
// two consoles never lose each other's writes. A missing or unreadable file reads as empty; a
// failed write is reported by the return value and changes nothing.
#pragma once

#include <string>

class CProfile {
public:
    explicit CProfile(std::string path);
    const std::string& Path() const { return m_path; }

    std::string GetProfileString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const;
    // The value's leading decimal integer (optional sign), as the platform reads it; the
    // default when the key is missing.
    int GetProfileInt(const std::string& section, const std::string& key, int defaultValue) const;
    bool WriteProfileString(const std::string& section, const std::string& key,
                            const std::string& value);
    bool WriteProfileInt(const std::string& section, const std::string& key, int value);
    // Why the last write that failed failed, for the one warning the program gives.
    const std::string& WriteError() const { return m_writeError; }

    // The default location: $XDG_CONFIG_HOME/probix/<exe>.ini (~/.config when unset).
    static std::string DefaultPath(const std::string& executableBaseName);

private:
    std::string m_path;
    std::string m_writeError;
};
