#include "audio/core/AudioFileType.h"

bool IsWavePath(const std::string& path) {
    if (path.size() < 4) {
        return false;
    }
    std::string tail = path.substr(path.size() - 4);
    // Bytes of the 8-bit code page: only ASCII letters change case, as ".WAV" needs.
    for (char& c : tail) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return tail == ".WAV";
}
