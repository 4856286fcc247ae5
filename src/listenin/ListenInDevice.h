// The listen-in stream as the sound output pulls it: every read is answered in full, with
// silence when the card has sent nothing, so the output never runs dry and never clicks.
#pragma once

#include "listenin/core/ListenInStream.h"

#include <QIODevice>

class CListenInDevice : public QIODevice {
    Q_OBJECT
public:
    CListenInDevice(const OutputFormat& format, CListenInStream::Read read,
                    QObject* parent = nullptr);

    // Always unbuffered: a buffered read would render 16 KiB ahead (85 ms at 48 kHz stereo)
    // and add it to the delay.
    bool open(OpenMode mode) override;
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    CListenInStream m_stream;
};
