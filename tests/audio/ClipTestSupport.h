// Reading the built-in clips back for their tests: little-endian fields, libsndfile decoding
// from memory, and levels in dBm0.
#pragma once

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace cliptest {

inline uint32_t Field(std::span<const uint8_t> b, size_t at, size_t size) {
    uint32_t v = 0;
    for (size_t i = size; i-- > 0;) {
        v = v << 8 | b[at + i];
    }
    return v;
}

// Every sample libsndfile decodes from a WAVE in memory; empty when it cannot open it.
inline std::vector<int16_t> DecodeWithSndfile(std::span<const uint8_t> bytes) {
    struct Source {
        std::span<const uint8_t> bytes;
        sf_count_t pos = 0;
    } source{bytes};
    SF_VIRTUAL_IO io{};
    io.get_filelen = [](void* u) {
        return static_cast<sf_count_t>(static_cast<Source*>(u)->bytes.size());
    };
    io.seek = [](sf_count_t offset, int whence, void* u) {
        auto* s = static_cast<Source*>(u);
        const sf_count_t base = whence == SEEK_SET   ? 0
                                : whence == SEEK_CUR ? s->pos
                                                     : static_cast<sf_count_t>(s->bytes.size());
        s->pos = std::max<sf_count_t>(0, base + offset);
        return s->pos;
    };
    io.read = [](void* ptr, sf_count_t count, void* u) {
        auto* s = static_cast<Source*>(u);
        const sf_count_t n =
            std::clamp<sf_count_t>(static_cast<sf_count_t>(s->bytes.size()) - s->pos, 0, count);
        if (n > 0) {
            std::memcpy(ptr, s->bytes.data() + s->pos, static_cast<size_t>(n));
        }
        s->pos += n;
        return n;
    };
    io.write = [](const void*, sf_count_t, void*) { return sf_count_t{0}; };
    io.tell = [](void* u) { return static_cast<Source*>(u)->pos; };
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &source);
    if (file == nullptr || info.channels != 1) {
        if (file != nullptr) {
            sf_close(file);
        }
        return {};
    }
    std::vector<int16_t> samples(static_cast<size_t>(info.frames));
    samples.resize(static_cast<size_t>(sf_read_short(file, samples.data(), info.frames)));
    sf_close(file);
    return samples;
}

// Level of samples in dBm0, a full-scale sine being +3.14 dBm0 (G.711's digital milliwatt
// is 3.14 dB below it); silence is -100.
inline double LevelDbm0(std::span<const int16_t> x) {
    double sum = 0;
    for (int16_t v : x) {
        sum += static_cast<double>(v) * v;
    }
    if (x.empty() || sum == 0) {
        return -100;
    }
    return 10 * std::log10(sum / x.size() / (32767.0 * 32767.0 / 2)) + 3.14;
}

// Signal-to-noise ratio of `decoded` against `source`, over the source's length, in dB.
inline double SnrDb(std::span<const int16_t> source, std::span<const int16_t> decoded) {
    double signal = 0;
    double noise = 0;
    for (size_t i = 0; i < source.size(); ++i) {
        const double e = static_cast<double>(decoded[i]) - source[i];
        signal += static_cast<double>(source[i]) * source[i];
        noise += e * e;
    }
    return noise == 0 ? 200 : 10 * std::log10(signal / noise);
}

} // namespace cliptest
