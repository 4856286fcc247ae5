// The simulated card's bench, found by the console at run time through VardexBench.
#include "card/Card.h"
#include "dsp/FileDigits.h"

#include <vardex/bench.h>

namespace {

class Bench final : public vardex::IBench {
public:
    bool SetChannels(const std::string& positions, std::string* error) override {
        return Card().SetChannels(positions, error);
    }
    void SetVersion(const std::vector<uint8_t>& bytes) override { Card().SetVersion(bytes); }
    void SetOpenStatus(uint32_t status) override { Card().SetOpenStatus(status); }
    void SetCloseStatus(uint32_t status) override { Card().SetCloseStatus(status); }
    bool IsOpen() const override { return Card().IsOpen(); }
    int ChannelCount() const override { return Card().ChannelCount(); }
    vardex::PortKind GetPortKind(int channel) const override { return Card().GetPortKind(channel); }

    void SetVirtualTime(bool on) override { Card().SetVirtualTime(on); }
    bool IsVirtualTime() const override { return Card().IsVirtualTime(); }
    void Advance(uint32_t milliseconds) override { Card().Advance(milliseconds); }
    void SetWallClock(int64_t localSeconds) override { Card().SetWallClock(localSeconds); }

    bool InjectEvent(uint32_t eventWord, uintptr_t value) override {
        return Card().InjectEvent(eventWord, value);
    }
    bool InjectEventPayload(uint32_t eventWord, const std::vector<uint8_t>& payload) override {
        return Card().InjectEventPayload(eventWord, payload);
    }

    bool PhoneOffhook(int channel) override { return Card().PhoneOffhook(channel); }
    bool PhoneHangup(int channel) override { return Card().PhoneHangup(channel); }
    bool PhoneFlash(int channel) override { return Card().PhoneFlash(channel); }
    bool PhoneDial(int channel, const std::string& digits) override {
        return Card().PhoneDial(channel, digits);
    }
    bool PhoneSay(int channel, const std::string& wavPath) override {
        return Card().PhoneSay(channel, wavPath);
    }
    vardex::PhoneState GetPhoneState(int channel) const override {
        return Card().GetPhoneState(channel);
    }
    std::string PhoneCallerNumber(int channel) const override {
        return Card().PhoneCallerNumber(channel);
    }
    std::string PhoneCallerName(int channel) const override {
        return Card().PhoneCallerName(channel);
    }
    std::string PhoneCallerTime(int channel) const override {
        return Card().PhoneCallerTime(channel);
    }
    std::string PhoneHeardDigits(int channel) const override {
        return Card().PhoneHeardDigits(channel);
    }
    std::string PhoneHeardTone(int channel) const override {
        return Card().PhoneHeardTone(channel);
    }
    std::vector<uint8_t> PhoneLastBlocks(int channel) const override {
        return Card().PhoneLastBlocks(channel);
    }
    double PhoneHeardLevel(int channel) const override { return Card().PhoneHeardLevel(channel); }

    bool LineRing(int channel, const std::string& number, const std::string& name) override {
        return Card().LineRing(channel, number, name);
    }
    bool LineStop(int channel) override { return Card().LineStop(channel); }
    bool LineUnready(int channel) override { return Card().LineUnready(channel); }
    bool LineReady(int channel) override { return Card().LineReady(channel); }
    vardex::LineState GetLineState(int channel) const override {
        return Card().GetLineState(channel);
    }
    std::string LineHeardDigits(int channel) const override {
        return Card().LineHeardDigits(channel);
    }
    double LineHeardLevel(int channel) const override { return Card().LineHeardLevel(channel); }
    bool PhoneEcho(int channel, double lossDb, uint32_t delayMs) override {
        return Card().PhoneEcho(channel, lossDb, delayMs);
    }
    bool LineEcho(int channel, double lossDb, uint32_t delayMs) override {
        return Card().LineEcho(channel, lossDb, delayMs);
    }

    bool SetImpairments(int channel, const vardex::LineImpairments& line) override {
        return Card().SetImpairments(channel, line);
    }
    vardex::LineImpairments GetImpairments(int channel) const override {
        return Card().GetImpairments(channel);
    }
    bool SetFaults(int channel, uint32_t faults) override {
        return Card().SetFaults(channel, faults);
    }
    uint32_t GetFaults(int channel) const override { return Card().GetFaults(channel); }
    bool GetCountryTone(const std::string& country, int toneCode,
                        vardex::ToneSpec* tone) const override {
        return Card().GetCountryTone(country, toneCode, tone);
    }
    bool SetCountryTone(const std::string& country, int toneCode,
                        const vardex::ToneSpec& tone) override {
        return Card().SetCountryTone(country, toneCode, tone);
    }

    std::vector<vardex::SentCommand> Commands(int channel) const override {
        return Card().Commands(channel);
    }
    std::vector<std::string> AudioCalls(int channel) const override {
        return Card().AudioCalls(channel);
    }
    double CaptureLevel(int channel) const override { return Card().CaptureLevel(channel); }
    std::vector<vardex::PortView> GetPortViews(int first, int count) const override {
        return Card().GetPortViews(first, count);
    }
    vardex::PortLevels GetPortLevels(int channel) const override {
        return Card().GetPortLevels(channel);
    }
    bool FileDigits(const std::string& path, std::string* digits,
                    std::string* error) const override {
        return sim::DetectFileDigits(path, digits, error);
    }
    bool ListenTo(int channel) override { return Card().ListenTo(channel); }
    int Listened() const override { return Card().Listened(); }
    size_t ReadListened(int16_t* out, size_t max) override { return Card().ReadListened(out, max); }
    bool WatchSignal(int channel) override { return Card().WatchSignal(channel); }
    int WatchedSignal() const override { return Card().WatchedSignal(); }
    void ReadSignal(uint64_t after, vardex::SignalReading* out) const override {
        Card().ReadSignal(after, out);
    }
    void Reset() override { Card().Reset(); }

private:
    static sim::Card& Card() { return sim::Card::Get(); }
};

} // namespace

extern "C" vardex::IBench* VardexBench() {
    static Bench bench;
    return &bench;
}
