// What the audio panel's calls share: the file filter, the coding byte, the path argument,
// and the settings key of a channel's files.
#pragma once

#include <string>

// Two entries, PCM first; a file's coding comes from its name, never from the entry chosen.
inline constexpr char AUDIO_FILE_FILTER[] = "PCM Raw File (*.pcm)|*.pcm|Wave File (*.wav)|*.wav||";
// The coding byte every audio call takes: G.711 mu-law.
inline constexpr unsigned char AUDIO_CODING = 1;

// The audio calls take char*; the library gets a copy of its own to write into.
class CPathArgument {
public:
    explicit CPathArgument(const std::string& text) : m_text(text) {}
    char* Get() { return m_text.data(); }

private:
    std::string m_text;
};

// The settings key of a per-channel path, with the 0-based channel index: the audio panel
// stores it, the settings panel's row click recalls it.
std::string ChannelKey(const char* prefix, int channel);
