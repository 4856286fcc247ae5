// What a row of the bench window says about its port, and which buttons it shows now.
#pragma once

#include <vardex/bench.h>

#include <string>
#include <vector>

enum class BenchButton { Hook, Flash, Say, RingIn, Stop, Readiness, Listen };

struct ButtonFace {
    BenchButton button;
    std::string caption;
    bool enabled;
};

// "Telephone", "Line", or "" for an empty position.
std::string PortText(vardex::PortKind kind);
// "Idle", "Ringing (bell)" / "Ringing (pause)" as the cadence goes, "Off hook" for a
// telephone; "Idle", "Ringing (ring)" / "Ringing (pause)", "Seized", "Unready" for a line.
std::string StateText(const vardex::PortView& view);
// A row's action buttons, left to right (Listen is a column of its own).
std::vector<ButtonFace> RowButtons(const vardex::PortView& view);

// A port's Listen button: "Listening" while it plays, disabled on a host without a sound
// output; none for an empty position.
std::vector<ButtonFace> ListenButtons(const vardex::PortView& view, bool hasOutput, bool listening);

// The script's word for a button as it reads now ("lift", "hangup", "ring", "ready", ...), and
// back: a word that names no face of the row gives nullptr.
std::string ButtonWord(const ButtonFace& face);
const ButtonFace* FindButton(const std::vector<ButtonFace>& faces, const std::string& word);
