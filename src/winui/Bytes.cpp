/*
 * Converts with Qt's local 8-bit codec; passing the length keeps embedded null bytes.
 */
#include "winui/Bytes.h"

#include <QString>

std::string ToBytes(const QString& text) {
    return text.toLocal8Bit().toStdString();
}

QString FromBytes(const std::string& bytes) {
    return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
