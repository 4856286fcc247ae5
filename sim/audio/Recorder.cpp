// Written with plain system calls rather than through libsndfile: with its header kept current,
// libsndfile reports only the first write that fails, takes every later block as written and
// puts that in the header, so a full disk left a file that claimed more than it held.
#include "audio/Recorder.h"

#include "dsp/G711.h"
#include "dsp/RegularFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

namespace sim {

namespace {

constexpr uint32_t kRate = 8000;
// The size fields are 32 bits: a WAV that would pass them ends as a full disk ends it.
constexpr uint64_t kMaxWaveData = (0xFFFFFFFFu - (Recorder::kWaveHeaderBytes - 8)) & ~1u;

ssize_t SystemWrite(int fd, const void* data, size_t size) {
    return ::write(fd, data, size);
}
ssize_t SystemPwrite(int fd, const void* data, size_t size, off_t offset) {
    return ::pwrite(fd, data, size, offset);
}
int SystemFtruncate(int fd, off_t length) {
    return ::ftruncate(fd, length);
}
constexpr RecorderIo kSystemIo{SystemWrite, SystemPwrite, SystemFtruncate};

void Put16(uint8_t* at, uint16_t v) {
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
}

void Put32(uint8_t* at, uint32_t v) {
    Put16(at, static_cast<uint16_t>(v));
    Put16(at + 2, static_cast<uint16_t>(v >> 16));
}

// Mono 16-bit PCM at 8000 Hz: the 44 bytes that libsndfile writes for it.
std::array<uint8_t, Recorder::kWaveHeaderBytes> WaveHeader(uint32_t dataBytes) {
    std::array<uint8_t, Recorder::kWaveHeaderBytes> h{'R', 'I', 'F', 'F', 0,   0,   0,   0,
                                                      'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    Put32(&h[4], static_cast<uint32_t>(Recorder::kWaveHeaderBytes - 8) + dataBytes);
    Put32(&h[16], 16);        // fmt chunk size
    Put16(&h[20], 1);         // PCM
    Put16(&h[22], 1);         // channels
    Put32(&h[24], kRate);     // sample rate
    Put32(&h[28], kRate * 2); // bytes per second
    Put16(&h[32], 2);         // bytes per frame
    Put16(&h[34], 16);        // bits per sample
    h[36] = 'd';
    h[37] = 'a';
    h[38] = 't';
    h[39] = 'a';
    Put32(&h[40], dataBytes);
    return h;
}

// What reached the file: all of it, or what the writes took before one failed.
size_t WriteAll(const RecorderIo& io, int fd, const uint8_t* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = io.write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        done += static_cast<size_t>(n);
    }
    return done;
}

bool PwriteAll(const RecorderIo& io, int fd, const uint8_t* data, size_t size, off_t offset) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n =
            io.pwrite(fd, data + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

const RecorderIo* Recorder::SystemIo() {
    return &kSystemIo;
}

Recorder::~Recorder() {
    Close();
}

Recorder::Recorder(Recorder&& other) noexcept
    : m_io(other.m_io), m_fd(std::exchange(other.m_fd, -1)), m_coding(other.m_coding),
      m_samples(std::exchange(other.m_samples, 0)), m_coded(std::move(other.m_coded)) {}

Recorder& Recorder::operator=(Recorder&& other) noexcept {
    if (this != &other) {
        Close();
        m_io = other.m_io;
        m_fd = std::exchange(other.m_fd, -1);
        m_coding = other.m_coding;
        m_samples = std::exchange(other.m_samples, 0);
        m_coded = std::move(other.m_coded);
    }
    return *this;
}

bool Recorder::Open(const std::string& path, Coding coding) {
    Close();
    if (path.empty()) {
        return false;
    }
    std::string error;
    int fd = OpenRegularFile(path, O_WRONLY | O_CREAT | O_TRUNC, &error);
    if (fd < 0) {
        return false;
    }
    m_fd = fd;
    m_coding = coding;
    m_samples = 0;
    if (coding == Coding::Wave16) {
        // Written in place, so that the blocks follow it; each block then rewrites it.
        const auto header = WaveHeader(0);
        if (WriteAll(*m_io, m_fd, header.data(), header.size()) != header.size()) {
            m_io->ftruncate(m_fd, 0); // an empty file rather than a broken header
            Close();
            return false;
        }
    }
    return true;
}

bool Recorder::PutWaveHeader() {
    const auto header = WaveHeader(static_cast<uint32_t>(m_samples * 2));
    return PwriteAll(*m_io, m_fd, header.data(), header.size(), 0);
}

bool Recorder::Write(const int16_t* samples, int n) {
    if (m_fd < 0 || samples == nullptr || n <= 0) {
        return false;
    }
    const bool wave = m_coding == Coding::Wave16;
    const size_t width = SampleBytes();
    const size_t size = static_cast<size_t>(n) * width;
    m_coded.resize(size);
    if (wave) {
        for (int i = 0; i < n; ++i) {
            Put16(&m_coded[static_cast<size_t>(i) * 2], static_cast<uint16_t>(samples[i]));
        }
    } else {
        LinearToUlaw(samples, m_coded.data(), static_cast<size_t>(n));
    }
    const size_t room = wave ? std::min<uint64_t>(size, kMaxWaveData - m_samples * 2) : size;
    const size_t written = WriteAll(*m_io, m_fd, m_coded.data(), room);
    const uint64_t declared = m_samples;
    m_samples += written / width;
    const off_t start = wave ? static_cast<off_t>(kWaveHeaderBytes) : 0;
    bool whole = written == size;
    if (written % width != 0) {
        // Half a sample is no sample: the file ends at the last whole one.
        m_io->ftruncate(m_fd, start + static_cast<off_t>(m_samples * width));
    }
    if (wave && m_samples != declared && !PutWaveHeader()) {
        // The header still tells the samples before this block, and so must the file.
        m_samples = declared;
        m_io->ftruncate(m_fd, start + static_cast<off_t>(m_samples * width));
        whole = false;
    }
    if (!whole) {
        Close();
    }
    return whole;
}

void Recorder::Close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

} // namespace sim
