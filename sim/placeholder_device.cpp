// Stands in for the simulated card until it lands: there is no card to open.
#include <vardex/vardex.h>

extern "C" uint32_t QV_DeviceIoOpen(DeviceEventCallback, void*, OpenParams*) { return 2; }
extern "C" uint32_t QV_DeviceIoControl(uint8_t, uint16_t, void*, uint32_t, void*, uint32_t) {
    return 2;
}
extern "C" uint32_t QV_DeviceIoClose(void) { return 5; }
