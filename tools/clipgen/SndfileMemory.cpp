/*
 * Gives libsndfile a growable byte vector in place of a file. The five callbacks share one Sink
 * through the user pointer, and its position moves with each read, write and seek. The encoder
 * opens, writes and closes in that order, and takes the bytes only after the close.
 */
#include "SndfileMemory.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace clipgen {

namespace {

struct Sink {
    std::vector<uint8_t> bytes;
    sf_count_t pos = 0;
};

sf_count_t Length(void* user) {
    return static_cast<sf_count_t>(static_cast<Sink*>(user)->bytes.size());
}

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    Sink* s = static_cast<Sink*>(user);
    sf_count_t base = 0;
    if (whence == SEEK_CUR) {
        base = s->pos;
    } else if (whence == SEEK_END) {
        base = Length(user);
    }
    if (base + offset < 0) {
        return -1;
    }
    // The position may pass the end; Read then returns 0 and Write fills the gap with zeros.
    s->pos = base + offset;
    return s->pos;
}

sf_count_t Read(void* ptr, sf_count_t count, void* user) {
    Sink* s = static_cast<Sink*>(user);
    const sf_count_t n = std::clamp<sf_count_t>(Length(user) - s->pos, 0, count);
    if (n > 0) {
        std::memcpy(ptr, s->bytes.data() + s->pos, static_cast<size_t>(n));
    }
    s->pos += n;
    return n;
}

sf_count_t Write(const void* ptr, sf_count_t count, void* user) {
    Sink* s = static_cast<Sink*>(user);
    const auto end = static_cast<size_t>(s->pos + count);
    // Grows only when writing past the end, so a header rewritten after seeking back leaves the
    // later bytes alone.
    if (end > s->bytes.size()) {
        s->bytes.resize(end, 0);
    }
    std::memcpy(s->bytes.data() + s->pos, ptr, static_cast<size_t>(count));
    s->pos += count;
    return count;
}

sf_count_t Tell(void* user) {
    return static_cast<Sink*>(user)->pos;
}

} // namespace

std::vector<uint8_t> EncodeWithSndfile(const std::vector<int16_t>& samples, int format) {
    Sink sink;
    SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    SF_INFO info{};
    info.samplerate = 8000;
    info.channels = 1;
    info.format = format;
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &sink);
    if (file == nullptr) {
        return {};
    }
    const auto count = static_cast<sf_count_t>(samples.size());
    const bool written = sf_write_short(file, samples.data(), count) == count;
    // sf_close stands first so that it runs even after a short write; it also finishes the output.
    if (sf_close(file) != 0 || !written) {
        return {};
    }
    return std::move(sink.bytes);
}

} // namespace clipgen
