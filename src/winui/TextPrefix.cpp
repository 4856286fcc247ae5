/*
 * Copies the caption in one pass, so "a&&b&c" comes out as "a&bc" and a lone "&" at the end
 * vanishes.
 */
#include "winui/TextPrefix.h"

std::string StripMnemonicPrefix(const std::string& caption) {
    std::string shown;
    shown.reserve(caption.size());
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                shown += '&';
                ++i;
            }
            continue;
        }
        shown += caption[i];
    }
    return shown;
}
