#include "listenin/ListenIn.h"

#include "listenin/ListenInDevice.h"
#include "listenin/SoundModule.h"

#include <vardex/bench.h>

CListenIn::CListenIn(vardex::IListenIn* bench, QObject* parent) : QObject(parent), m_bench(bench) {}

ISoundPlayer* CListenIn::Player() {
    if (!m_playerMade) {
        m_playerMade = true;
        if (ISoundModule* module = SoundModule()) {
            m_player = module->MakePlayer();
            m_player->SetCallbacks([this](bool playingGone) { OnOutputsChanged(playingGone); },
                                   [this] { Stop(); });
        }
    }
    return m_player.get();
}

void CListenIn::WatchOutputs() {
    Player();
}

CListenIn::~CListenIn() {
    // Halt rather than Stop, so no ListeningChanged goes out during destruction.
    Halt();
}

bool CListenIn::HasOutputDevice() {
    ISoundModule* module = SoundModule();
    return module != nullptr && module->HasOutput();
}

QString CListenIn::NoDeviceText() {
    return tr("This computer has no sound output device to listen in on.");
}

bool CListenIn::Listen(int channel) {
    if (channel == m_channel) {
        return true;
    }
    Halt();
    if (channel < 0) {
        SetChannel(-1);
        return true;
    }
    if (Player() == nullptr || !HasOutputDevice() || m_bench == nullptr ||
        !m_bench->ListenTo(channel)) {
        SetChannel(-1);
        return false;
    }
    vardex::IListenIn* bench = m_bench;
    const bool playing = m_player->Play(
        [bench](const OutputFormat& format) {
            auto source =
                std::make_unique<CListenInDevice>(format, [bench](int16_t* out, size_t max) {
                    return bench->ReadListened(out, max);
                });
            source->open(QIODevice::ReadOnly);
            return std::unique_ptr<QIODevice>(std::move(source));
        },
        kOutputBufferMs);
    if (!playing) {
        Halt();
        SetChannel(-1);
        return false;
    }
    SetChannel(channel);
    return true;
}

void CListenIn::Halt() {
    if (m_player) {
        m_player->Halt();
    }
    if (m_bench != nullptr && m_channel >= 0) {
        m_bench->ListenTo(-1);
    }
}

void CListenIn::SetChannel(int channel) {
    if (channel != m_channel) {
        m_channel = channel;
        emit ListeningChanged(channel);
    }
}

void CListenIn::OnOutputsChanged(bool playingGone) {
    if (m_channel >= 0 && playingGone) {
        Stop();
    }
    emit OutputDevicesChanged(HasOutputDevice());
}
