// The sound reader's size and rate paths: a WAV header made of the input's fields (any coding,
// channels, rate, declared lengths and fact count) over a short body, presented as a file of
// up to 1 MiB whose bytes past the input repeat the body, read under a bound moved down to
// 2^18 samples. A rate out of bounds or a header that comes to more than the bound must be
// refused; anything loaded stays within the bound. Run with -malloc_limit_mb=512, so that an
// allocation sized from a header shows.
#include "dsp/SoundReader.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr long long kBound = 1 << 18;
constexpr sf_count_t kMaxVirtual = 1 << 20;
constexpr size_t kFields = 29;
// Codings libsndfile reads from WAV, as far as the size and rate paths go; MPEG is left out
// (its decoder reports every junk header on stderr).
const uint16_t kTags[] = {0x0001, 0x0003, 0x0006, 0x0007, 0x0011, 0x0002,
                          0x0031, 0x0040, 0xFFFE, 0x0022, 0x0000};

uint32_t Le(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | p[i];
    }
    return v;
}

void Put(std::vector<uint8_t>* to, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        to->push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}

void PutId(std::vector<uint8_t>* to, const char* id) {
    to->insert(to->end(), id, id + 4);
}

// The header as made, then the body repeated up to the virtual length.
struct VirtualFile {
    std::vector<uint8_t> head;
    const uint8_t* body;
    size_t bodySize;
    sf_count_t length;
    sf_count_t pos;

    // n bytes from at, all within the length.
    void Copy(sf_count_t at, sf_count_t n, uint8_t* out) const {
        const auto headSize = static_cast<sf_count_t>(head.size());
        while (n > 0) {
            sf_count_t run = 0;
            if (at < headSize) {
                run = std::min(n, headSize - at);
                std::memcpy(out, head.data() + at, static_cast<size_t>(run));
            } else if (bodySize == 0) {
                run = n;
                std::memset(out, 0, static_cast<size_t>(run));
            } else {
                const auto in = static_cast<size_t>(at - headSize) % bodySize;
                run = std::min<sf_count_t>(n, static_cast<sf_count_t>(bodySize - in));
                std::memcpy(out, body + in, static_cast<size_t>(run));
            }
            at += run;
            out += run;
            n -= run;
        }
    }
};

sf_count_t Length(void* user) {
    return static_cast<VirtualFile*>(user)->length;
}

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<VirtualFile*>(user);
    const sf_count_t base = whence == SEEK_CUR ? f->pos : whence == SEEK_END ? f->length : 0;
    if (offset > kMaxVirtual || offset < -kMaxVirtual || base + offset < 0 ||
        base + offset > f->length) {
        return -1;
    }
    f->pos = base + offset;
    return f->pos;
}

sf_count_t Read(void* ptr, sf_count_t count, void* user) {
    auto* f = static_cast<VirtualFile*>(user);
    const sf_count_t n = std::max<sf_count_t>(0, std::min(count, f->length - f->pos));
    f->Copy(f->pos, n, static_cast<uint8_t*>(ptr));
    f->pos += n;
    return n;
}

sf_count_t Write(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t Tell(void* user) {
    return static_cast<VirtualFile*>(user)->pos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kFields) {
        return 0;
    }
    const uint16_t tag = kTags[data[0] % (sizeof kTags / sizeof kTags[0])];
    const uint32_t flags = data[16];
    const uint32_t fact = Le(data + 17, 4);
    const size_t extra = std::min<size_t>(data[15], size - kFields);

    VirtualFile file{};
    std::vector<uint8_t>& h = file.head;
    PutId(&h, "RIFF");
    Put(&h, 0, 4); // set below, once the length is known
    PutId(&h, "WAVE");
    PutId(&h, "fmt ");
    Put(&h, static_cast<uint32_t>(16 + extra), 4);
    Put(&h, tag, 2);
    h.insert(h.end(), data + 1, data + 15); // channels, rate, byte rate, block align, bits
    h.insert(h.end(), data + kFields, data + kFields + extra);
    if (extra % 2 == 1) {
        h.push_back(0);
    }
    if ((flags & 1) != 0) {
        PutId(&h, "fact");
        Put(&h, 4, 4);
        Put(&h, fact, 4);
    }
    PutId(&h, "data");
    Put(&h, Le(data + 21, 4), 4);
    file.body = data + kFields + extra;
    file.bodySize = size - kFields - extra;
    const sf_count_t bodyBytes = static_cast<sf_count_t>(file.bodySize);
    file.length = std::max(bodyBytes, std::min<sf_count_t>(Le(data + 25, 4), kMaxVirtual)) +
                  static_cast<sf_count_t>(h.size());
    const uint32_t riff = static_cast<uint32_t>(file.length - 8);
    std::memcpy(h.data() + 4, &riff, 4);

    SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    SF_INFO info{};
    SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (sound == nullptr) {
        return 0;
    }
    const long long frameLimit = (flags & 2) != 0 ? static_cast<long long>(fact) : -1;
    std::vector<int16_t> samples;
    std::string error;
    const bool loaded =
        sim::ReadSound8k(sound, info, frameLimit, file.length, &samples, &error, kBound);
    sf_close(sound);

    const bool rateInBounds =
        info.samplerate >= sim::kMinSampleRate && info.samplerate <= sim::kMaxSampleRate;
    long long frames = info.frames >= 0 && info.frames != SF_COUNT_MAX ? info.frames : -1;
    if (frameLimit >= 0 && (frames < 0 || frameLimit < frames)) {
        frames = frameLimit;
    }
    const bool declaredTooLong =
        rateInBounds && frames >= 0 &&
        (frames / 256 > kBound || (frames * 8000 + info.samplerate / 2) / info.samplerate > kBound);
    if (loaded && (!rateInBounds || info.channels < 1 || declaredTooLong ||
                   static_cast<long long>(samples.size()) > kBound)) {
        std::abort();
    }
    if (!loaded && !samples.empty()) {
        std::abort(); // a failure leaves the output alone
    }
    return 0;
}
