// The console on the recording card with the audio objects of rows 1 to 3 handed over (row
// 0 is "NULL" and gets none, as a card gives none), for the audio panel's tests.
#pragma once

#include "ConsoleFixture.h"

#include "app/core/ResourceIds.h"

#include <string>
#include <vector>

namespace audio_test {

using control_test::kFxoRow;
using control_test::kFxsRow;
using control_test::kNullRow;

class AudioFixture : public control_test::ConsoleFixture {
protected:
    // Rows as AddRows makes them, each FXS and FXO row with its object.
    void AddRowsWithAudio() {
        AddRows();
        for (int channel : {1, 2, 3}) {
            HandOver(channel);
        }
        fake::FakeCard::Get().ClearCalls();
    }
    void HandOver(int channel) {
        auto& card = fake::FakeCard::Get();
        card.Deliver(MakeEventWord(DEV_AUDIO, static_cast<uint16_t>(channel)),
                     reinterpret_cast<uintptr_t>(card.Audio(static_cast<uint16_t>(channel))));
        m_console->DrainEvents();
    }

    static fake::AudioBehaviour& Behaviour(int channel) {
        return fake::FakeCard::Get().Behaviour(static_cast<uint16_t>(channel));
    }
    static std::vector<fake::AudioCall> Calls(int channel) {
        return fake::FakeCard::Get().AudioCalls(static_cast<uint16_t>(channel));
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
