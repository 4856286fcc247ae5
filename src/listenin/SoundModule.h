// The host's sound output, in a module of its own (libprobix_sound.so, built from sound/) that
// is loaded when the listen-in first plays or looks at the host's outputs (the bench window
// asks once it has been drawn): Qt Multimedia and the sound server's libraries are then no part
// of the program's start. Everything the module does goes through these two interfaces.
#pragma once

#include "listenin/core/SampleFormat.h"

#include <functional>
#include <memory>

class QIODevice;

class ISoundPlayer {
public:
    // A source that reads frames in the given format, opened.
    using MakeSource = std::function<std::unique_ptr<QIODevice>(const OutputFormat&)>;
    virtual ~ISoundPlayer() = default;
    // Plays the default output from a source made for its format, with a device buffer of
    // bufferMs; false, with nothing playing, when the output does not start.
    virtual bool Play(const MakeSource& makeSource, int bufferMs) = 0;
    virtual void Halt() = 0;
    // outputsChanged(playingGone): the host's outputs changed, and whether the one playing is
    // gone; failed: the one playing stopped with an error.
    virtual void SetCallbacks(std::function<void(bool)> outputsChanged,
                              std::function<void()> failed) = 0;
};

class ISoundModule {
public:
    // False when the host has no sound output.
    virtual bool HasOutput() = 0;
    virtual std::unique_ptr<ISoundPlayer> MakePlayer() = 0;

protected:
    ~ISoundModule() = default;
};

// The module's entry point, by this name.
#define PROBIX_SOUND_MODULE_ENTRY "ProbixSoundModule"
using SoundModuleEntry = ISoundModule* (*)();

// Loads the module on the first call; null, said once in a warning, when it cannot be had.
ISoundModule* SoundModule();
