/*
 * Presents CListenInStream as a sequential, read-only QIODevice, turning the sink's byte counts
 * into whole frames.
 */
#include "listenin/ListenInDevice.h"

CListenInDevice::CListenInDevice(const OutputFormat& format, CListenInStream::Read read,
                                 QObject* parent)
    : QIODevice(parent), m_stream(format, std::move(read)) {}

bool CListenInDevice::open(OpenMode mode) {
    return QIODevice::open(mode | QIODevice::Unbuffered);
}

qint64 CListenInDevice::bytesAvailable() const {
    // Endless: a second's worth is always there to be read.
    const auto second =
        static_cast<qint64>(BytesPerFrame(m_stream.Format())) * m_stream.Format().rate;
    // For 48000 Hz stereo Int16 this adds 4 * 48000 = 192000 bytes.
    return QIODevice::bytesAvailable() + second;
}

qint64 CListenInDevice::readData(char* data, qint64 maxSize) {
    const auto frameBytes = static_cast<qint64>(BytesPerFrame(m_stream.Format()));
    // Less than one frame cannot be rendered, and a zero frame size would divide by zero below.
    if (frameBytes == 0 || maxSize < frameBytes) {
        return 0;
    }
    // Rounds down: 10 bytes at 4 per frame gives 2 frames, 8 bytes.
    const qint64 frames = maxSize / frameBytes;
    m_stream.Render(reinterpret_cast<uint8_t*>(data), static_cast<size_t>(frames));
    return frames * frameBytes;
}

qint64 CListenInDevice::writeData(const char*, qint64) {
    return -1;
}
