// The three device functions of the card library.
#include "card/Card.h"

// Forwards each C entry point's arguments unchanged to the object from Card::Get and returns its
// status. C linkage keeps the exported names free of C++ mangling, so C callers can link to them.
extern "C" uint32_t QV_DeviceIoOpen(DeviceEventCallback callback, void* context,
                                    OpenParams* params) {
    return sim::Card::Get().Open(callback, context, params);
}

extern "C" uint32_t QV_DeviceIoControl(uint8_t command, uint16_t channel, void* request,
                                       uint32_t requestLength, void* reply, uint32_t replyLength) {
    return sim::Card::Get().Control(command, channel, request, requestLength, reply, replyLength);
}

extern "C" uint32_t QV_DeviceIoClose(void) {
    return sim::Card::Get().Close();
}
