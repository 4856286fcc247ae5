// The two roles of a bench that a bench file reaches, card set-up and port settings, keeping
// the card's set-up as a bench file gives it and a line per change made, for tests and fuzz
// targets of the bench-file reader. Positions: one word each, 'S' an FXS, 'O' an FXO and any
// other letter an empty position (no code is checked); at most 240. One country, "USA", whose
// tones start as 400 Hz at -13 dBm0, steady.
#pragma once

#include <vardex/bench.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

class RecordingBench : public vardex::ICardSetup, public vardex::IPortSettings {
public:
    std::vector<std::string> changes; // "channels S2 O3", "line 1 loss 15 ...", in order
    int misdirected = 0; // changes asked of a port that is not there, or of a tone that is not

    explicit RecordingBench(const std::string& positions = "S2 S2 O3 O3") {
        std::string ignored;
        SetChannels(positions, &ignored);
        changes.clear();
    }

    bool SetChannels(const std::string& positions, std::string* error) override {
        std::istringstream in(positions);
        std::vector<vardex::PortKind> kinds;
        for (std::string word; in >> word;) {
            kinds.push_back(word[0] == 'S'   ? vardex::PortKind::Fxs
                            : word[0] == 'O' ? vardex::PortKind::Fxo
                                             : vardex::PortKind::None);
        }
        if (kinds.empty() || kinds.size() > 240) {
            *error = "no positions, or more than 240";
            return false;
        }
        m_kinds = kinds;
        changes.push_back("channels " + positions);
        return true;
    }
    void SetVersion(const std::vector<uint8_t>& bytes) override {
        std::string line = "version";
        for (uint8_t b : bytes) {
            char hex[4];
            std::snprintf(hex, sizeof hex, " %02X", b);
            line += hex;
        }
        changes.push_back(line);
    }
    int ChannelCount() const override { return static_cast<int>(m_kinds.size()); }
    vardex::PortKind GetPortKind(int channel) const override {
        return channel >= 0 && channel < ChannelCount() ? m_kinds[static_cast<size_t>(channel)]
                                                        : vardex::PortKind::None;
    }

    bool SetImpairments(int channel, const vardex::LineImpairments& line) override {
        if (!IsPort(channel)) {
            return false;
        }
        m_lines[channel] = line;
        std::ostringstream text;
        text << "line " << channel + 1 << " loss " << line.lossDb << " noise "
             << static_cast<int>(line.noise) << ' ' << line.noiseDbm0 << " offset " << line.offsetHz
             << " twist " << line.twistDb;
        changes.push_back(text.str());
        return true;
    }
    vardex::LineImpairments GetImpairments(int channel) const override {
        const auto found = m_lines.find(channel);
        return found != m_lines.end() ? found->second : vardex::LineImpairments{};
    }
    bool SetFaults(int channel, uint32_t faults) override {
        if (!IsPort(channel)) {
            return false;
        }
        changes.push_back("faults " + std::to_string(channel + 1) + " " + std::to_string(faults));
        return true;
    }
    bool PhoneEcho(int channel, double lossDb, uint32_t delayMs) override {
        return Echo("phone", vardex::PortKind::Fxs, channel, lossDb, delayMs);
    }
    bool LineEcho(int channel, double lossDb, uint32_t delayMs) override {
        return Echo("line", vardex::PortKind::Fxo, channel, lossDb, delayMs);
    }
    bool GetCountryTone(const std::string& country, int toneCode,
                        vardex::ToneSpec* tone) const override {
        const auto found = m_tones.find({country, toneCode});
        *tone = found != m_tones.end() ? found->second : vardex::ToneSpec{400};
        return country == "USA" && toneCode >= 1 && toneCode <= 4;
    }
    bool SetCountryTone(const std::string& country, int toneCode,
                        const vardex::ToneSpec& t) override {
        if (country != "USA" || toneCode < 1 || toneCode > 4) {
            ++misdirected;
            return false;
        }
        std::ostringstream text;
        text << "tone " << country << ' ' << toneCode << " freq " << t.freq1 << ' ' << t.freq2
             << " level " << t.level1Dbm0 << ' ' << t.level2Dbm0 << " cadence " << t.cadenceMs[0]
             << ' ' << t.cadenceMs[1] << ' ' << t.cadenceMs[2] << ' ' << t.cadenceMs[3]
             << " modulation " << t.modulationHz << ' ' << t.modulationDepth;
        changes.push_back(text.str());
        m_tones[{country, toneCode}] = t;
        return true;
    }

    // What a bench file does not reach.
    void SetOpenStatus(uint32_t) override {}
    void SetCloseStatus(uint32_t) override {}
    bool IsOpen() const override { return false; }
    void SetVirtualTime(bool) override {}
    bool IsVirtualTime() const override { return false; }
    void Advance(uint32_t) override {}
    void SetWallClock(int64_t) override {}
    bool InjectEvent(uint32_t, uintptr_t) override { return false; }
    bool InjectEventPayload(uint32_t, const std::vector<uint8_t>&) override { return false; }
    uint32_t GetFaults(int) const override { return 0; }
    void Reset() override {}

private:
    std::vector<vardex::PortKind> m_kinds;
    std::map<int, vardex::LineImpairments> m_lines;
    std::map<std::pair<std::string, int>, vardex::ToneSpec> m_tones;

    // Any port, or one of that kind.
    bool IsPort(int channel, vardex::PortKind kind = vardex::PortKind::None) {
        const vardex::PortKind there = GetPortKind(channel);
        const bool port = kind == vardex::PortKind::None ? there != kind : there == kind;
        misdirected += port ? 0 : 1;
        return port;
    }
    bool Echo(const char* name, vardex::PortKind kind, int channel, double lossDb,
              uint32_t delayMs) {
        if (!IsPort(channel, kind)) {
            return false;
        }
        std::ostringstream text;
        text << "echo " << name << ' ' << channel + 1 << ' ' << lossDb << ' ' << delayMs;
        changes.push_back(text.str());
        return true;
    }
};
