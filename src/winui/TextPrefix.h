// How a static text shows its caption: "&&" is one "&", a single "&" marks the mnemonic of
// the next character and is not shown. Pure: no Qt.
#pragma once

#include <string>

std::string StripMnemonicPrefix(const std::string& caption);
