/*
 * Reads and writes the settings file by section and key. Nothing is cached: each getter reads the
 * file again, so it sees what was last written there. A getter falls back to the caller's default
 * when the file cannot be read or has no such key, while a write reports failure through its
 * result.
 */
#include "app/core/Profile.h"

#include "app/core/ProfileEncoding.h"
#include "app/core/ProfileFile.h"
#include "app/core/ProfileText.h"

#include <cstdlib>

using profile_file::ReadResult;

CProfile::CProfile(std::string path) : m_path(std::move(path)) {}

std::string CProfile::GetProfileString(const std::string& section, const std::string& key,
                                       const std::string& defaultValue) const {
    std::string text;
    if (profile_file::Read(m_path, &text) != ReadResult::Ok) {
        return defaultValue;
    }
    return profile_text::FindValue(text, section, key).value_or(defaultValue);
}

int CProfile::GetProfileInt(const std::string& section, const std::string& key,
                            int defaultValue) const {
    std::string text;
    if (profile_file::Read(m_path, &text) != ReadResult::Ok) {
        return defaultValue;
    }
    const auto value = profile_text::FindValue(text, section, key);
    // An empty value counts as missing here, though GetProfileString returns it as it is.
    if (!value || value->empty()) {
        return defaultValue;
    }
    return profile_text::LeadingInt(*value);
}

bool CProfile::WriteProfileString(const std::string& section, const std::string& key,
                                  const std::string& value) {
    auto edit = [&](std::string& text, std::string* why) {
        // Decoding comes first because SetValue works on the decoded text. Returning false with
        // *why set refuses the edit, and the new text is moved in only once both steps have
        // succeeded.
        if (!profile_text::DecodeFile(text)) {
            *why = "it is not valid UTF-16, and an unread file is left as it is";
            return false;
        }
        auto updated = profile_text::SetValue(text, section, key, value);
        if (!updated) {
            *why = "\"" + key + "\" cannot be stored as a line of the file";
            return false;
        }
        text = std::move(*updated);
        return true;
    };
    return profile_file::Update(m_path, edit, &m_writeError);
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
    // For the name "probix", a HOME of "/home/u" and no XDG_CONFIG_HOME this gives
    // "/home/u/.config/probix/probix.ini". With neither variable usable the path is relative to
    // the working directory.
    return base + "/probix/" + executableBaseName + ".ini";
}
