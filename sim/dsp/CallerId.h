// Caller-ID FSK between a ringing line and a telephone: Bell 202 CLASS, multiple-data
// message (number, name, date and time), sent after the first ring.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace sim {

class CallerIdSender {
public:
    CallerIdSender();
    ~CallerIdSender();
    CallerIdSender(const CallerIdSender&) = delete;
    CallerIdSender& operator=(const CallerIdSender&) = delete;

    // mmddhhmm: 8 digits; an empty field is left out of the message.
    void Start(const std::string& number, const std::string& name, const std::string& mmddhhmm);
    bool Active() const;
    // How long Start's FSK lasts, in ms rounded up: seizure, mark, the message, its postamble.
    static uint64_t DurationMs(const std::string& number, const std::string& name,
                               const std::string& mmddhhmm);
    // Adds the FSK into out while a message is going out.
    void Generate(int16_t* out, int n);
    void Reset();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

class CallerIdReceiver {
public:
    CallerIdReceiver();
    ~CallerIdReceiver();
    CallerIdReceiver(const CallerIdReceiver&) = delete;
    CallerIdReceiver& operator=(const CallerIdReceiver&) = delete;

    void Feed(const int16_t* in, int n);
    // The oldest message received and not yet taken; false when there is none.
    bool TakeMessage(std::string* number, std::string* name, std::string* mmddhhmm);
    void Reset();

    // Opaque; public only so that the library callback can reach it.
    struct State;

private:
    std::unique_ptr<State> m_state;
};

} // namespace sim
