// Plays what one port of the simulated card hears on the host's sound output, one port at a
// time. It lives on the window's thread, the bench's one reader of what a port hears. The
// output itself is the sound module's (SoundModule.h), loaded with the first listen-in or the
// first look at the host's outputs, not with the window that holds it.
#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace vardex {
class IListenIn;
}
class ISoundPlayer;

class CListenIn : public QObject {
    Q_OBJECT
public:
    // The sound device's buffer. Qt's PulseAudio output writes 20 ms at a time and never
    // starts a buffer under about 55 ms (it stays below the server's prebuffering); 80 ms
    // with the stream's cushion keeps the delay under 200 ms.
    static constexpr int kOutputBufferMs = 80;

    // The bench's listen-in; null when the card has no bench.
    explicit CListenIn(vardex::IListenIn* bench, QObject* parent = nullptr);
    ~CListenIn() override;

    // False when the host has no sound output.
    static bool HasOutputDevice();
    // From now on OutputDevicesChanged says when the host's outputs come and go.
    void WatchOutputs();
    // Says why a listen-in control is disabled.
    static QString NoDeviceText();

    // Plays the channel, stopping whatever played before; -1 stops. False, with nothing
    // playing, when the host has no sound output, the card has no bench, the channel is no
    // telephone or line, or the output does not start.
    bool Listen(int channel);
    void Stop() { Listen(-1); }
    int Channel() const { return m_channel; }

signals:
    void ListeningChanged(int channel); // -1 when nothing plays
    void OutputDevicesChanged(bool any);

private:
    void OnOutputsChanged(bool playingGone);
    // Stops the sound and the bench's tap, without telling anyone.
    void Halt();
    void SetChannel(int channel);
    // Made on first use, with the module; null without it.
    ISoundPlayer* Player();

    vardex::IListenIn* m_bench;
    int m_channel = -1;
    std::unique_ptr<ISoundPlayer> m_player; // null without the sound module
    bool m_playerMade = false;
};
