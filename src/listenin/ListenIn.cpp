/*
 * Connects the bench's tap on one port to a Qt audio sink, which pulls samples through
 * CListenInDevice. Listen tears down the old playback, checks the output and the bench, then
 * builds source and sink and starts them. m_channel tells what plays, and SetChannel announces its
 * changes. Stop, a sink error and the loss of the device in use all end in Listen(-1).
 */
#include "listenin/ListenIn.h"

#include "listenin/ListenInDevice.h"
#include "listenin/SoundOutput.h"

#include <vardex/bench.h>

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
        // Int16 and an unknown format both land here; setting it on f keeps the sink's format and
        // the stream's kind the same.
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

} // namespace

CListenIn::CListenIn(vardex::IBench* bench, QObject* parent) : QObject(parent), m_bench(bench) {
    // Must come before QMediaDevices is created, because the first look at the devices is the one
    // whose warning is held back.
    LookAtSoundDevicesOnce();
    m_devices = std::make_unique<QMediaDevices>();
    connect(m_devices.get(), &QMediaDevices::audioOutputsChanged, this,
            &CListenIn::OnOutputsChanged);
}

CListenIn::~CListenIn() {
    // Halt rather than Stop, so no ListeningChanged goes out during destruction.
    Halt();
}

bool CListenIn::HasOutputDevice() {
    return !DefaultSoundOutput().isNull();
}

QString CListenIn::NoDeviceText() {
    return tr("This computer has no sound output device to listen in on.");
}

bool CListenIn::Listen(int channel) {
    // Asking again for the playing channel succeeds without a gap in the sound.
    if (channel == m_channel) {
        return true;
    }
    // Halt leaves m_channel alone, so SetChannel below still sees the old value: going from port 2
    // to 5 emits just 5, with no -1 between.
    Halt();
    if (channel < 0) {
        SetChannel(-1);
        return true;
    }
    const QAudioDevice device = DefaultSoundOutput();
    if (device.isNull() || m_bench == nullptr || !m_bench->ListenTo(channel)) {
        SetChannel(-1);
        return false;
    }
    OutputFormat format;
    const QAudioFormat qtFormat = OutputQtFormat(device, &format);
    vardex::IBench* bench = m_bench;
    m_source = std::make_unique<CListenInDevice>(
        format, [bench](int16_t* out, size_t max) { return bench->ReadListened(out, max); });
    m_source->open(QIODevice::ReadOnly);
    m_sink = std::make_unique<QAudioSink>(device, qtFormat);
    // bytesForDuration takes microseconds, hence the 1000: 80 ms of 48000 Hz stereo Int16 is 15360
    // bytes.
    m_sink->setBufferSize(qtFormat.bytesForDuration(kOutputBufferMs * 1000));
    connect(m_sink.get(), &QAudioSink::stateChanged, this, &CListenIn::OnSinkState);
    m_sink->start(m_source.get());
    if (m_sink->error() != QAudio::NoError) {
        Halt();
        SetChannel(-1);
        return false;
    }
    m_device = device;
    SetChannel(channel);
    return true;
}

void CListenIn::Halt() {
    if (m_sink) {
        // Disconnected first, so that the state change caused by stop() does not re-enter
        // OnSinkState. The sink goes before m_source, which it reads from.
        m_sink->disconnect(this);
        m_sink->stop();
        m_sink.reset();
    }
    m_source.reset();
    m_device = QAudioDevice();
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

void CListenIn::OnSinkState(QAudio::State state) {
    // A device that goes away or fails mid-play stops the listen-in rather than leave a row
    // showing it plays.
    if (state == QAudio::StoppedState && m_sink && m_sink->error() != QAudio::NoError) {
        Stop();
    }
}

void CListenIn::OnOutputsChanged() {
    // Only the loss of the device in use stops the sound; a new default output alone does not move
    // it.
    if (m_channel >= 0 && !QMediaDevices::audioOutputs().contains(m_device)) {
        Stop();
    }
    emit OutputDevicesChanged(HasOutputDevice());
}
