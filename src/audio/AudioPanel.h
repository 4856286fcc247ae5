// What the audio panel's handlers share: the file filter, the selection step that finds the
// channel's audio object, and the display of a loaded sound.
#pragma once

#include <vardex/vardex.h>

#include <string>

class CConsoleDlg;

// Two entries, PCM first; a file's coding comes from its name, never from the entry chosen.
inline constexpr char AUDIO_FILE_FILTER[] = "PCM Raw File (*.pcm)|*.pcm|Wave File (*.wav)|*.wav||";
// The coding byte every audio call takes: G.711 mu-law.
inline constexpr unsigned char AUDIO_CODING = 1;

// The selection step; nullptr when it refused (its message is shown) and also when the
// channel's object has not been handed over yet, which is left silent.
CVardexAudio* SelectedAudio(CConsoleDlg& console, int* channel = nullptr);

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
