// Writes what a channel captures to a file as it arrives: raw µ-law or 16-bit WAV.
#pragma once

#include <cstdint>
#include <string>

typedef struct sf_private_tag SNDFILE;

namespace sim {

class Recorder {
public:
    enum class Coding { RawUlaw, Wave16 };

    Recorder() = default;
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    Recorder(Recorder&& other) noexcept;
    Recorder& operator=(Recorder&& other) noexcept;

    // Creates or truncates the file; false when it cannot be written.
    bool Open(const std::string& path, Coding coding);
    bool IsOpen() const { return m_file != nullptr; }
    // Each block reaches the file before this returns; a WAV header is kept current.
    bool Write(const int16_t* samples, int n);
    // Finalises the header and closes.
    void Close();

private:
    SNDFILE* m_file = nullptr;
};

} // namespace sim
