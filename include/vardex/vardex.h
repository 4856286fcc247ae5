// The card driver library's interface, as the console calls it.
//
// Every implementation of libvardex (the simulated card in sim/, the recording fake in
// tests/fake, a real card's library) provides exactly these functions and this class.
#pragma once

#include <cstddef>
#include <cstdint>

// The most channels a card has: the console keeps state for each, and the channel numbers the
// scripts and the bench use run from 1 to this.
inline constexpr int MAX_CHANNELS = 240;

// Device functions

// Called by the library on a thread of its own for every card event. The argument is a
// small value or the address of a payload that the library owns and that is valid during
// the call only. The context is the value given at open (pointer-sized: it carries the
// window's address).
typedef void (*DeviceEventCallback)(uint32_t eventWord, uintptr_t argument, void* context);

// The 4-byte record passed to QV_DeviceIoOpen; lives only during the call.
struct OpenParams {
    uint8_t countryIndex; // index into the console's country list
    uint8_t mode;         // always 1
    uint16_t blockSize;   // PCM block size in bytes, little-endian (160)
};
static_assert(sizeof(OpenParams) == 4, "OpenParams is a 4-byte record");

extern "C" {
// 0: the card is open and events flow to the callback from now on.
uint32_t QV_DeviceIoOpen(DeviceEventCallback callback, void* context, OpenParams* params);
// One command for one channel. The reply byte, if any, is written before the call returns.
uint32_t QV_DeviceIoControl(uint8_t command, uint16_t channel, void* request,
                            uint32_t requestLength, void* reply, uint32_t replyLength);
// 0: the card is closed. Returns only when the library will make no more callbacks.
uint32_t QV_DeviceIoClose(void);
}

// Event word
// Bits 0-7: type; bits 8-15: unused; bits 16-31: 0-based channel index.

enum VardexEventType : uint8_t {
    DEV_VERSION = 0,   // argument: address of a zero-terminated string of version bytes
    DEV_CHANNEL = 1,   // argument: address of the zero-terminated ChannelList
    DEV_AUDIO = 2,     // argument: address of the channel's CVardexAudio
    LINE = 3,          // argument: line state in the low 8 bits
    TONE = 4,          // argument: detected tone in the low 8 bits
    FXO_CALLERID = 5,  // argument: address of the caller-ID record (texts at 0, 64, 128)
    FXS_HANGUP = 6,    // argument not read
    FXS_OFFHOOK = 7,   // argument not read
    FXS_HOOKFLASH = 9, // argument not read
    RCVDTMF = 10,      // argument: received DTMF character in the low 8 bits
    SNDDTMF = 11,      // argument: sent DTMF character in the low 8 bits
    PCM_IN = 12,       // argument: address of one captured block of blockSize bytes
    PCM_OUT = 13,      // argument not read
    WARNING = 14,      // argument: warning code in the low 8 bits
    ERROR = 15,        // argument: error code in the low 8 bits
};

enum VardexLineState : uint8_t {
    LINE_UNREADY = 0,
    LINE_HANGUP = 1,
    LINE_OFFHOOK = 2,
    LINE_RINGING = 3,
};

enum VardexTone : uint8_t {
    TONE_NULL = 0,
    TONE_DIAL = 1,
    TONE_BUSY = 2,
    TONE_RINGBACK = 3,
    TONE_CONGESTION = 4,
    TONE_TALKING = 5,
};

inline constexpr uint32_t MakeEventWord(uint8_t type, uint16_t channel) {
    return static_cast<uint32_t>(type) | (static_cast<uint32_t>(channel) << 16);
}
inline constexpr uint8_t EventType(uint32_t eventWord) {
    return static_cast<uint8_t>(eventWord & 0xFF);
}
inline constexpr uint16_t EventChannel(uint32_t eventWord) {
    return static_cast<uint16_t>(eventWord >> 16);
}

// Offsets of the texts in a caller-ID record (the event payload and the ring request).
inline constexpr size_t CALLERID_NUMBER_OFFSET = 0;
inline constexpr size_t CALLERID_NAME_OFFSET = 64;
inline constexpr size_t CALLERID_TIME_OFFSET = 128;
inline constexpr size_t CALLERID_RECORD_SIZE = 137;

// Command codes

enum VardexCommand : uint8_t {
    CMD_FXO_HANGUP = 0x01,
    CMD_FXO_OFFHOOK = 0x02,
    CMD_FXO_FLASH = 0x03,
    CMD_SET_RING_CADENCE = 0x11, // request: 12-byte RingCadence
    CMD_STOP_RING = 0x12,
    CMD_START_RING = 0x13, // request: 137-byte caller-ID record
    CMD_SEND_DTMF = 0x81,  // request: the digits, 0 or more bytes, no terminator
    CMD_GET_TONE = 0x82,   // reply: ToneCode
    CMD_SET_TONE = 0x83,   // request: ToneCode
    CMD_GET_MIC_GAIN = 0x91,
    CMD_SET_MIC_GAIN = 0x92, // request: GainByte (bit 7 mute, bits 0-6 level)
    CMD_GET_SPK_GAIN = 0x93,
    CMD_SET_SPK_GAIN = 0x94,
    CMD_GET_ECHO_CANCEL = 0xA1,
    CMD_SET_ECHO_CANCEL = 0xA2, // request: 1 on, 0 off
    CMD_GET_DTMF_DETECT = 0xA3,
    CMD_SET_DTMF_DETECT = 0xA4, // request: bit 4 microphone row, bit 0 speaker row
};

// Resources
// The program carries its resources in a table; HINSTANCE is an opaque handle to it, through
// which the library finds a resource by type name and numeric id.

struct VardexResource {
    const char* type; // "PCM", "WAVE", ...
    unsigned int id;
    const unsigned char* data;
    size_t size;
};

struct VardexResourceTable {
    const VardexResource* entries;
    size_t count;
};

typedef const VardexResourceTable* HINSTANCE;

// Finds a resource by type (compared case-insensitively, as resource types are) and id.
inline const VardexResource* FindVardexResource(HINSTANCE module, const char* type,
                                                unsigned int id) {
    if (module == nullptr || type == nullptr) {
        return nullptr;
    }
    for (size_t i = 0; i < module->count; ++i) {
        const VardexResource& r = module->entries[i];
        if (r.id != id || r.type == nullptr) {
            continue;
        }
        const char* a = r.type;
        const char* b = type;
        while (*a != 0 && *b != 0 && (*a | 0x20) == (*b | 0x20)) {
            ++a;
            ++b;
        }
        if (*a == 0 && *b == 0) {
            return &r;
        }
    }
    return nullptr;
}

// The per-channel audio object
// Created and owned by the library, one per channel, handed over in DEV_AUDIO. Lengths and
// positions count samples at 8000 per second. A non-zero int result means success.

class CVardexAudio {
public:
    virtual ~CVardexAudio();

    int Play();
    int Pause();
    int Stop();
    int LoadPcmFile(char* path, unsigned char coding);
    int LoadWaveFile(char* path);
    int LoadPcmResource(HINSTANCE module, unsigned int id, unsigned char coding, char* type);
    int LoadWaveResource(HINSTANCE module, unsigned int id, char* type);
    unsigned long GetLength();
    unsigned long GetCurPos();
    int SeekTo(unsigned long pos);
    int SaveToPcmFile(char* path, unsigned char coding);
    int SaveToWaveFile(char* path);
    int RecStart();
    int RecStop();
    unsigned long GetRecLength();
    int EchoStart();
    int EchoStop();
    int PutPcmData(unsigned char* data, unsigned int length, unsigned char coding);

    CVardexAudio(const CVardexAudio&) = delete;
    CVardexAudio& operator=(const CVardexAudio&) = delete;

private:
    // Each library defines its own Impl and the factory that creates the objects.
    friend struct VardexAudioFactory;
    struct Impl;
    explicit CVardexAudio(Impl* impl);
    Impl* m_impl;
};
