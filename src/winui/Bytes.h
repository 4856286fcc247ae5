// Conversion at the widget boundary: the program keeps text as bytes in the locale's encoding,
// the widgets as QString. Plain Qt windows need this alone of the dialog layer.
#pragma once

#include <string>

class QString;

std::string ToBytes(const QString& text);
QString FromBytes(const std::string& bytes);
