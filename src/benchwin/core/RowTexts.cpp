/*
 * Turns a port's view into the texts, buttons and script words of its row. Each function works
 * from its arguments alone, so the row must be asked again after the port's state changes.
 * ButtonWord and FindButton go from captions to words through one table, which ties scripts to the
 * wording on the buttons.
 */
#include "benchwin/core/RowTexts.h"

namespace {

using vardex::LineState;
using vardex::PhoneState;
using vardex::PortKind;

struct Caption {
    const char* word;
    const char* caption;
};

// Each caption a button can show, and the word a script names it by.
const Caption kCaptions[] = {
    {"lift", "Lift"},     {"hangup", "Hang up"},   {"flash", "Flash"},     {"say", "Say file..."},
    {"ring", "Ring in"},  {"stop", "Stop"},        {"unready", "Unready"}, {"ready", "Ready"},
    {"listen", "Listen"}, {"listen", "Listening"},
};

} // namespace

std::string PortText(PortKind kind) {
    switch (kind) {
    case PortKind::Fxs:
        return "Telephone";
    case PortKind::Fxo:
        return "Line";
    case PortKind::None:
        break;
    }
    return "";
}

// Within Ringing, ringOn picks the wording. An empty position, or a state outside the cases, falls
// through to the empty string.
std::string StateText(const vardex::PortView& view) {
    if (view.kind == PortKind::Fxs) {
        switch (view.phone) {
        case PhoneState::Idle:
            return "Idle";
        case PhoneState::Ringing:
            return view.ringOn ? "Ringing (bell)" : "Ringing (pause)";
        case PhoneState::Offhook:
            return "Off hook";
        }
    } else if (view.kind == PortKind::Fxo) {
        switch (view.line) {
        case LineState::Idle:
            return "Idle";
        case LineState::Ringing:
            return view.ringOn ? "Ringing (ring)" : "Ringing (pause)";
        case LineState::Seized:
            return "Seized";
        case LineState::Unready:
            return "Unready";
        }
    }
    return "";
}

// A port kind keeps its three buttons in the same order in every state; only captions and enabled
// flags change.
std::vector<ButtonFace> RowButtons(const vardex::PortView& view) {
    if (view.kind == PortKind::Fxs) {
        const bool offhook = view.phone == PhoneState::Offhook;
        return {
            {BenchButton::Hook, offhook ? "Hang up" : "Lift", true},
            {BenchButton::Flash, "Flash", offhook},
            {BenchButton::Say, "Say file...", true},
        };
    }
    if (view.kind == PortKind::Fxo) {
        const bool unready = view.line == LineState::Unready;
        return {
            {BenchButton::RingIn, "Ring in", view.line == LineState::Idle},
            {BenchButton::Stop, "Stop",
             view.line == LineState::Ringing || view.line == LineState::Seized},
            {BenchButton::Readiness, unready ? "Ready" : "Unready", true},
        };
    }
    return {};
}

std::vector<ButtonFace> ListenButtons(const vardex::PortView& view, bool hasOutput,
                                      bool listening) {
    if (view.kind == PortKind::None) {
        return {};
    }
    return {{BenchButton::Listen, listening ? "Listening" : "Listen", hasOutput}};
}

std::string ButtonWord(const ButtonFace& face) {
    // Captions are compared whole and with case, so one reworded in RowButtons or ListenButtons
    // must be reworded in kCaptions too, or its word becomes empty.
    for (const Caption& c : kCaptions) {
        if (face.caption == c.caption) {
            return c.word;
        }
    }
    return "";
}

// The result points into faces, so it lasts only while that vector is alive and unchanged.
// Disabled faces are found too; enabled is left to the caller.
const ButtonFace* FindButton(const std::vector<ButtonFace>& faces, const std::string& word) {
    for (const ButtonFace& face : faces) {
        if (ButtonWord(face) == word) {
            return &face;
        }
    }
    return nullptr;
}
