/*
 * Loads sound from files or memory as 16-bit samples. Container formats go through libsndfile,
 * either on a descriptor or on callbacks over a byte buffer, and meet in one routine that mixes to
 * mono, resamples to 8 kHz and converts to integers. A separate walk over the WAVE header finds
 * the sample count that tells where block padding begins. Raw u-law takes a shorter path with no
 * header and no resampling. The caller's samples are replaced only on success.
 */
#include "dsp/AudioFile.h"

#include "dsp/G711.h"

#include <fcntl.h>
#include <samplerate.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace sim {

namespace {

uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// A read position over bytes it does not own; they must outlive the open sound. The seek and read
// callbacks keep pos within 0 and size.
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
    if (to < 0 || to > m->size) {
        // A refused seek leaves the position where it was.
        return -1;
    }
    m->pos = to;
    return m->pos;
}

sf_count_t MemRead(void* ptr, sf_count_t count, void* user) {
    auto* m = static_cast<MemoryFile*>(user);
    // A read past the end is cut to what is left, so at the end it returns 0.
    sf_count_t n = std::max<sf_count_t>(0, std::min(count, m->size - m->pos));
    std::memcpy(ptr, m->data + m->pos, static_cast<size_t>(n));
    m->pos += n;
    return n;
}

// The sound is opened for reading only, so this just fills its place in the callback table.
sf_count_t MemWrite(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t MemTell(void* user) {
    return static_cast<MemoryFile*>(user)->pos;
}

// Reads an open sound to 8 kHz mono; maxFrames < 0 means no limit.
bool ReadTo8kMono(SNDFILE* file, const SF_INFO& info, long long maxFrames,
                  std::vector<int16_t>* samples, std::string* error) {
    if (info.channels < 1 || info.samplerate < 1) {
        *error = "no audio in the file";
        return false;
    }
    std::vector<float> mono;
    std::vector<float> frame(static_cast<size_t>(info.channels) * 1024);
    long long total = 0;
    for (;;) {
        sf_count_t want = 1024;
        if (maxFrames >= 0) {
            // The limit counts frames at the file's own rate, before resampling: 2500 is read as
            // 1024, 1024 and 452.
            want = std::min<sf_count_t>(want, maxFrames - total);
        }
        if (want <= 0) {
            break;
        }
        sf_count_t got = sf_readf_float(file, frame.data(), want);
        if (got <= 0) {
            break;
        }
        for (sf_count_t f = 0; f < got; ++f) {
            float sum = 0;
            for (int c = 0; c < info.channels; ++c) {
                sum += frame[static_cast<size_t>(f * info.channels + c)];
            }
            // Averaging instead of summing keeps two full-scale channels within full scale.
            mono.push_back(sum / static_cast<float>(info.channels));
        }
        total += got;
    }
    // The loop ends the same way at the end of the sound and on a read error; only this tells them
    // apart.
    if (sf_error(file) != SF_ERR_NO_ERROR) {
        *error = sf_strerror(file);
        return false;
    }
    std::vector<float> out;
    if (info.samplerate == 8000 || mono.empty()) {
        out = std::move(mono);
    } else {
        double ratio = 8000.0 / info.samplerate;
        // Rounded up with 16 to spare, so the converter has room for its output: 1001 frames at 16
        // kHz make 501 + 16 = 517. The surplus is cut off below by the count it really produced.
        out.resize(static_cast<size_t>(std::ceil(static_cast<double>(mono.size()) * ratio)) + 16);
        SRC_DATA d{};
        d.data_in = mono.data();
        d.input_frames = static_cast<long>(mono.size());
        d.data_out = out.data();
        d.output_frames = static_cast<long>(out.size());
        d.src_ratio = ratio;
        int rc = src_simple(&d, SRC_SINC_MEDIUM_QUALITY, 1);
        if (rc != 0) {
            *error = src_strerror(rc);
            return false;
        }
        out.resize(static_cast<size_t>(d.output_frames_gen));
    }
    std::vector<int16_t> result(out.size());
    for (size_t i = 0; i < out.size(); ++i) {
        // The upper limit is one step below 1.0, since 1.0 * 32768 does not fit in 16 bits.
        // Resampling can overshoot full scale, so values outside the range do occur.
        float v = std::clamp(out[i], -1.0f, 32767.0f / 32768.0f);
        result[i] = static_cast<int16_t>(std::lrint(v * 32768.0f));
    }
    *samples = std::move(result);
    return true;
}

// Reads the first bytes of a file, enough to find the chunks ahead of the data.
std::vector<uint8_t> ReadHead(int fd, size_t max) {
    std::vector<uint8_t> head(max);
    size_t got = 0;
    while (got < max) {
        // pread leaves the descriptor's offset at 0, where libsndfile then starts. A short read is
        // continued from where it stopped.
        ssize_t n = pread(fd, head.data() + got, max - got, static_cast<off_t>(got));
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
        return -1;
    default:
        // May itself be -1, when the header had no count; the sound is then read to its end.
        return fact;
    }
}

} // namespace

// Walks the chunks after the 12-byte RIFF header until it meets fact or data. It returns -1 for a
// missing or truncated count and for bytes that are not WAVE.
long long WaveFactSampleCount(const uint8_t* data, size_t size) {
    if (data == nullptr || size < 12 || std::memcmp(data, "RIFF", 4) != 0 ||
        std::memcmp(data + 8, "WAVE", 4) != 0) {
        return -1;
    }
    size_t pos = 12;
    while (pos + 8 <= size) {
        uint32_t chunkSize = Le32(data + pos + 4);
        if (std::memcmp(data + pos, "fact", 4) == 0) {
            if (chunkSize < 4 || pos + 12 > size) {
                return -1;
            }
            // The unsigned 32-bit count widens to long long, so even the largest cannot be
            // mistaken for -1.
            return Le32(data + pos + 8);
        }
        if (std::memcmp(data + pos, "data", 4) == 0) {
            return -1; // fact, when present, comes before the samples
        }
        // Chunks start on even offsets, and the pad byte is not in the size: a 25-byte chunk at 12
        // puts the next at 12 + 8 + 25 + 1 = 46.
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
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        *error = std::strerror(errno);
        return false;
    }
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    // The error flag has to be read before fclose ends the stream.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        *error = "read error";
        return false;
    }
    *samples = DecodeUlaw(bytes.data(), bytes.size());
    return true;
}

bool LoadAudioFile8k(const std::string& path, std::vector<int16_t>* samples, std::string* error) {
    std::string ignored;
    if (error == nullptr) {
        // The code below and ReadTo8kMono write messages without a null test, so a caller who
        // wants none gets a local string.
        error = &ignored;
    }
    // Opened here rather than by name: libsndfile would take "-" for standard input.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = std::strerror(errno);
        return false;
    }
    // A fact chunk beyond these 4096 bytes is not found, and the sound is then read without a
    // limit.
    std::vector<uint8_t> head = ReadHead(fd, 4096);
    long long fact = WaveFactSampleCount(head.data(), head.size());
    SF_INFO info{};
    SNDFILE* file = sf_open_fd(fd, SFM_READ, &info, 1);
    if (file == nullptr) {
        *error = sf_strerror(nullptr);
        close(fd);
        return false;
    }
    bool ok = ReadTo8kMono(file, info, FactLimit(info, fact), samples, error);
    // This closes the descriptor as well, because sf_open_fd was given 1 as its last argument.
    sf_close(file);
    return ok;
}

bool DecodeWaveMemory(const uint8_t* data, size_t size, std::vector<int16_t>* samples) {
    if (data == nullptr || size == 0) {
        return false;
    }
    // libsndfile keeps a pointer to this through the callbacks, so it must live until sf_close.
    MemoryFile m{data, static_cast<sf_count_t>(size), 0};
    SF_VIRTUAL_IO io{MemLength, MemSeek, MemRead, MemWrite, MemTell};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &m);
    if (file == nullptr) {
        return false;
    }
    std::string error;
    bool ok =
        ReadTo8kMono(file, info, FactLimit(info, WaveFactSampleCount(data, size)), samples, &error);
    sf_close(file);
    return ok;
}

} // namespace sim
