/*
 * Decodes sound to samples by two routes. Headerless µ-law is read and expanded directly, while
 * other formats are opened by libsndfile, from a descriptor or through callbacks over memory, and
 * passed to ReadSound8k. On that second route the RIFF chunks are scanned for a fact count, and
 * once libsndfile has reported the format, FactLimit decides whether that count is used.
 */
#include "dsp/AudioFile.h"

#include "dsp/G711.h"
#include "dsp/RegularFile.h"
#include "dsp/SoundReader.h"

#include <fcntl.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace sim {

namespace {

// Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more does not reach
// the sign bit of an int.
uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The state behind the libsndfile callbacks. It borrows the bytes, so both they and this struct
// must outlive the open SNDFILE. MemSeek and MemRead keep pos within 0..size.
struct MemoryFile {
    const uint8_t* data;
    sf_count_t size;
    sf_count_t pos;
};

sf_count_t MemLength(void* user) {
    return static_cast<MemoryFile*>(user)->size;
}

sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
    auto* m = static_cast<MemoryFile*>(user);
    sf_count_t base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? m->size : 0;
    sf_count_t to = base + offset;
    // The end itself is a valid place, from which reads return 0. A refused seek leaves pos where
    // it was.
    if (to < 0 || to > m->size) {
        return -1;
    }
    m->pos = to;
    return m->pos;
}

sf_count_t MemRead(void* ptr, sf_count_t count, void* user) {
    auto* m = static_cast<MemoryFile*>(user);
    // Cuts the request to what is left: at pos 90 of 100 bytes, a request for 20 copies 10.
    sf_count_t n = std::max<sf_count_t>(0, std::min(count, m->size - m->pos));
    std::memcpy(ptr, m->data + m->pos, static_cast<size_t>(n));
    m->pos += n;
    return n;
}

// Fills the write slot of the callback table; the sound is opened for reading only, so it reports
// nothing written.
sf_count_t MemWrite(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t MemTell(void* user) {
    return static_cast<MemoryFile*>(user)->pos;
}

// Reads the first bytes of a file, enough to find the chunks ahead of the data.
std::vector<uint8_t> ReadHead(int fd, size_t max) {
    std::vector<uint8_t> head(max);
    size_t got = 0;
    while (got < max) {
        // pread leaves the descriptor's own offset alone, so libsndfile still starts at the
        // beginning of the file.
        ssize_t n = pread(fd, head.data() + got, max - got, static_cast<off_t>(got));
        // An error ends the loop just as the end of the file does, and the bytes read so far are
        // kept.
        if (n <= 0) {
            break;
        }
        got += static_cast<size_t>(n);
    }
    head.resize(got);
    return head;
}

// Only block codings pad their last block; plain PCM writers are known to leave fact at 0.
long long FactLimit(const SF_INFO& info, long long fact) {
    switch (info.format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_PCM_16:
    case SF_FORMAT_PCM_24:
    case SF_FORMAT_PCM_32:
        // The same value WaveFactSampleCount gives when there is no count.
        return -1;
    default:
        return fact;
    }
}

} // namespace

long long WaveFactSampleCount(const uint8_t* data, size_t size) {
    if (data == nullptr || size < 12 || std::memcmp(data, "RIFF", 4) != 0 ||
        std::memcmp(data + 8, "WAVE", 4) != 0) {
        return -1;
    }
    size_t pos = 12;
    while (pos + 8 <= size) {
        uint32_t chunkSize = Le32(data + pos + 4);
        if (std::memcmp(data + pos, "fact", 4) == 0) {
            // The count takes four bytes after the 8-byte chunk header, and all of them must lie
            // within the data given.
            if (chunkSize < 4 || pos + 12 > size) {
                return -1;
            }
            // The unsigned 32-bit count fits in long long, so even the largest cannot be mistaken
            // for -1.
            return Le32(data + pos + 8);
        }
        if (std::memcmp(data + pos, "data", 4) == 0) {
            return -1; // fact, when present, comes before the samples
        }
        // RIFF chunks of odd size are followed by a pad byte that the size leaves out: a chunk of
        // 5 bytes moves pos by 8 + 5 + 1 = 14.
        pos += 8 + static_cast<size_t>(chunkSize) + (chunkSize & 1);
    }
    return -1;
}

std::vector<int16_t> DecodeUlaw(const uint8_t* data, size_t size) {
    std::vector<int16_t> out(size);
    UlawToLinear(data, out.data(), size);
    return out;
}

bool LoadUlawFile(const std::string& path, std::vector<int16_t>* samples, std::string* error) {
    long long size = 0;
    const int fd = OpenRegularFile(path, O_RDONLY, error, &size);
    if (fd < 0) {
        return false;
    }
    // One byte makes one sample, so the file size can be held against the sample limit before any
    // memory is reserved.
    if (size > kMaxSamples) {
        close(fd);
        *error = TooLongError();
        return false;
    }
    // Decoded as read, a piece at a time: the bytes are never held whole beside the samples.
    std::vector<int16_t> out;
    out.reserve(static_cast<size_t>(size));
    uint8_t buffer[65536];
    bool failed = false;
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data came, so it is simply tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            *error = std::string("read error: ") + std::strerror(errno);
            failed = true;
            break;
        }
        if (n == 0) {
            break;
        }
        const size_t at = out.size();
        // Tested before the resize, so out never grows past kMaxSamples even if the size found at
        // opening no longer holds.
        if (static_cast<long long>(at) + n > kMaxSamples) { // it grew while read
            *error = TooLongError();
            failed = true;
            break;
        }
        out.resize(at + static_cast<size_t>(n));
        UlawToLinear(buffer, out.data() + at, static_cast<size_t>(n));
    }
    close(fd);
    if (failed) {
        return false;
    }
    *samples = std::move(out);
    return true;
}

bool LoadAudioFile8k(const std::string& path, std::vector<int16_t>* samples, std::string* error) {
    std::string ignored;
    // A caller may pass null for error; the local string then takes the messages, so the code
    // below can write them unconditionally.
    if (error == nullptr) {
        error = &ignored;
    }
    // Opened here rather than by name: libsndfile would take "-" for standard input.
    long long size = 0;
    const int fd = OpenRegularFile(path, O_RDONLY, error, &size);
    if (fd < 0) {
        return false;
    }
    // Only these first 4096 bytes are searched, so a fact chunk lying further in counts as absent.
    std::vector<uint8_t> head = ReadHead(fd, 4096);
    long long fact = WaveFactSampleCount(head.data(), head.size());
    SF_INFO info{};
    SNDFILE* file = sf_open_fd(fd, SFM_READ, &info, 1);
    if (file == nullptr) {
        *error = sf_strerror(nullptr);
        close(fd);
        return false;
    }
    bool ok = ReadSound8k(file, info, FactLimit(info, fact), size, samples, error);
    // This closes fd as well, because the last argument of sf_open_fd handed the descriptor over.
    sf_close(file);
    return ok;
}

bool DecodeWaveMemory(const uint8_t* data, size_t size, std::vector<int16_t>* samples) {
    if (data == nullptr || size == 0) {
        return false;
    }
    MemoryFile m{data, static_cast<sf_count_t>(size), 0};
    SF_VIRTUAL_IO io{MemLength, MemSeek, MemRead, MemWrite, MemTell};
    // libsndfile wants format to be 0 when it opens a sound for reading, except for raw data.
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &m);
    if (file == nullptr) {
        return false;
    }
    // The reason for a failure is dropped here: the caller learns only that decoding failed.
    std::string error;
    bool ok = ReadSound8k(file, info, FactLimit(info, WaveFactSampleCount(data, size)),
                          static_cast<long long>(size), samples, &error);
    sf_close(file);
    return ok;
}

} // namespace sim
