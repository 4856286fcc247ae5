// Which of the audio object's two codings a path is loaded or recorded with: only the name
// counts, never the filter chosen in a file dialog.
#pragma once

#include <string>

// The last four bytes, upper-cased, are ".WAV" (a shorter path is PCM, the empty one too).
bool IsWavePath(const std::string& path);
