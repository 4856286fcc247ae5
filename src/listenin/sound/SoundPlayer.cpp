// The sound module's side: the default output through Qt Multimedia.
#include "listenin/SoundModule.h"
#include "listenin/sound/SoundOutput.h"

#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

namespace {

// The device's own layout when we can write it; 16-bit otherwise.
QAudioFormat OutputQtFormat(const QAudioDevice& device, OutputFormat* format) {
    QAudioFormat f = device.preferredFormat();
    switch (f.sampleFormat()) {
    case QAudioFormat::UInt8:
        format->kind = SampleKind::UInt8;
        break;
    case QAudioFormat::Int32:
        format->kind = SampleKind::Int32;
        break;
    case QAudioFormat::Float:
        format->kind = SampleKind::Float;
        break;
    default:
        f.setSampleFormat(QAudioFormat::Int16);
        format->kind = SampleKind::Int16;
        break;
    }
    if (f.sampleRate() <= 0) {
        f.setSampleRate(48000);
    }
    if (f.channelCount() <= 0) {
        f.setChannelCount(1);
    }
    format->rate = f.sampleRate();
    format->channels = f.channelCount();
    return f;
}

class CSoundPlayer final : public ISoundPlayer {
public:
    CSoundPlayer() {
        LookAtSoundDevicesOnce();
        m_devices = std::make_unique<QMediaDevices>();
        QObject::connect(m_devices.get(), &QMediaDevices::audioOutputsChanged, [this] {
            const bool gone =
                !m_device.isNull() && !QMediaDevices::audioOutputs().contains(m_device);
            if (m_outputsChanged) {
                m_outputsChanged(gone);
            }
        });
    }
    ~CSoundPlayer() override { Halt(); }

    bool Play(const MakeSource& makeSource, int bufferMs) override {
        const QAudioDevice device = DefaultSoundOutput();
        if (device.isNull()) {
            return false;
        }
        OutputFormat format;
        const QAudioFormat qtFormat = OutputQtFormat(device, &format);
        m_source = makeSource(format);
        m_sink = std::make_unique<QAudioSink>(device, qtFormat);
        m_sink->setBufferSize(qtFormat.bytesForDuration(bufferMs * 1000));
        QObject::connect(m_sink.get(), &QAudioSink::stateChanged, [this](QAudio::State state) {
            // A device that goes away or fails mid-play stops the listen-in rather than leave
            // a row showing it plays.
            if (state == QAudio::StoppedState && m_sink && m_sink->error() != QAudio::NoError &&
                m_failed) {
                m_failed();
            }
        });
        m_sink->start(m_source.get());
        if (m_sink->error() != QAudio::NoError) {
            Halt();
            return false;
        }
        m_device = device;
        return true;
    }

    void Halt() override {
        if (m_sink) {
            m_sink->disconnect();
            m_sink->stop();
            m_sink.reset();
        }
        m_source.reset();
        m_device = QAudioDevice();
    }

    void SetCallbacks(std::function<void(bool)> outputsChanged,
                      std::function<void()> failed) override {
        m_outputsChanged = std::move(outputsChanged);
        m_failed = std::move(failed);
    }

private:
    std::unique_ptr<QMediaDevices> m_devices;
    QAudioDevice m_device;
    std::unique_ptr<QIODevice> m_source;
    std::unique_ptr<QAudioSink> m_sink;
    std::function<void(bool)> m_outputsChanged;
    std::function<void()> m_failed;
};

class CSoundModule final : public ISoundModule {
public:
    bool HasOutput() override { return !DefaultSoundOutput().isNull(); }
    std::unique_ptr<ISoundPlayer> MakePlayer() override { return std::make_unique<CSoundPlayer>(); }
};

} // namespace

extern "C" Q_DECL_EXPORT ISoundModule* ProbixSoundModule() {
    static CSoundModule module;
    return &module;
}
