// Writes what a channel captures to a file as it arrives: raw µ-law or 16-bit WAV.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// The calls that put a recording on disk; a test passes its own to fail them where it likes.
struct RecorderIo {
    ssize_t (*write)(int fd, const void* data, size_t size);
    ssize_t (*pwrite)(int fd, const void* data, size_t size, off_t offset);
    int (*ftruncate)(int fd, off_t length);
};

class Recorder {
public:
    enum class Coding { RawUlaw, Wave16 };

    // The WAV header: its RIFF and data sizes follow every block.
    static constexpr size_t kWaveHeaderBytes = 44;

    static const RecorderIo* SystemIo();

    Recorder() = default;
    explicit Recorder(const RecorderIo* io) : m_io(io) {}
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    Recorder(Recorder&& other) noexcept;
    Recorder& operator=(Recorder&& other) noexcept;

    // Creates or truncates the file; false when it cannot be written or is not a regular file.
    bool Open(const std::string& path, Coding coding);
    bool IsOpen() const { return m_fd >= 0; }
    // True when the whole block reached the file before this returns, and a WAV header tells
    // it. The first write that fails ends the recording and closes the file, which keeps the
    // whole samples that fitted, with a header that counts exactly those.
    bool Write(const int16_t* samples, int n);
    // Samples in the file.
    uint64_t Samples() const { return m_samples; }
    void Close();

private:
    size_t SampleBytes() const { return m_coding == Coding::Wave16 ? 2 : 1; }
    bool PutWaveHeader();

    const RecorderIo* m_io = SystemIo();
    int m_fd = -1;
    Coding m_coding = Coding::RawUlaw;
    uint64_t m_samples = 0;
    std::vector<uint8_t> m_coded; // the block as it goes to the file, kept between blocks
};

} // namespace sim
