// The host's sound output. The first look at the host's devices connects to its sound server;
// where there is none, Qt warns once that the connection failed. Here that only means "no
// sound output", which the listen-in shows on its controls, so that one warning is held back
// (a run's standard error stays for real trouble).
#pragma once

#include <QAudioDevice>

// The default output; null when the host has none.
QAudioDevice DefaultSoundOutput();
// Call before anything else of Qt's multimedia looks at the devices.
void LookAtSoundDevicesOnce();
