// Placeholder bodies: channel selection lands with the card link.
#include "console/ConsoleDlg.h"

int CConsoleDlg::GetSelectedChannel(const std::string&) {
    return -1;
}
CVardexAudio* CConsoleDlg::AudioSlot(int) const {
    return nullptr;
}
