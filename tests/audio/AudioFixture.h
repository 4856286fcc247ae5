// The console on the recording card with the audio objects of rows 1 to 3 handed over (row
// 0 is "NULL" and gets none, as a card gives none), for the audio panel's tests.
#pragma once

#include "ConsoleFixture.h"
#include "audio/ResourceHandle.h"

#include "app/core/ResourceIds.h"
#include "clock/Clock.h"

#include <string>
#include <vector>

namespace audio_test {

class AudioFixture : public ConsoleFixture {
protected:
    // On the virtual clock, so that the window's one-second timer runs only when a test
    // moves the clock.
    AudioFixture() : ConsoleFixture(LocalTime{}) {}

    // Rows as AddRows makes them, each FXS and FXO row with its object.
    void AddRowsWithAudio() {
        AddRows();
        for (int channel : {1, 2, 3}) {
            HandOver(channel);
        }
        Card().ClearCalls();
    }
    void HandOver(int channel) {
        const auto index = static_cast<uint16_t>(channel);
        Event(DEV_AUDIO, index, reinterpret_cast<uintptr_t>(Card().Audio(index)));
    }

    static fake::AudioBehaviour& Behaviour(int channel) {
        return Card().Behaviour(static_cast<uint16_t>(channel));
    }
    static std::vector<fake::AudioCall> Calls(int channel) {
        return Card().AudioCalls(static_cast<uint16_t>(channel));
    }
    // The members called on the channel's object, oldest first.
    static std::vector<std::string> Members(int channel) {
        std::vector<std::string> names;
        for (const fake::AudioCall& call : Calls(channel)) {
            names.push_back(call.member);
        }
        return names;
    }
    // Calls on every object the tests use, so that a wrong channel shows too.
    static size_t AllCalls() {
        size_t n = 0;
        for (int channel = 0; channel < 4; ++channel) {
            n += Calls(channel).size();
        }
        return n;
    }

    std::string Text(int id) const { return m_console->GetDlgItemText(id); }
    std::string Profile(const std::string& key) {
        return m_app.GetProfileString("Default", key, "<none>");
    }
    void Tick() { m_console->DispatchTimer(IDT_AUDIO); }
};

} // namespace audio_test
