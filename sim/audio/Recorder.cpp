/*
 * Writes mono 8000 Hz samples through libsndfile, as headerless µ-law or 16-bit WAV. A null m_file
 * means closed, and moves pass on the handle so that just one Recorder closes it.
 */
#include "audio/Recorder.h"

#include <fcntl.h>
#include <sndfile.h>
#include <unistd.h>

#include <utility>

namespace sim {

Recorder::~Recorder() {
    Close();
}

Recorder::Recorder(Recorder&& other) noexcept : m_file(std::exchange(other.m_file, nullptr)) {}

// The file already held is closed before the other is taken over. Without the self test, a
// self-assignment would close its own file.
Recorder& Recorder::operator=(Recorder&& other) noexcept {
    if (this != &other) {
        Close();
        m_file = std::exchange(other.m_file, nullptr);
    }
    return *this;
}

bool Recorder::Open(const std::string& path, Coding coding) {
    Close();
    if (path.empty()) {
        return false;
    }
    // Opened here rather than by name: libsndfile would take "-" for standard output.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    SF_INFO info{};
    info.samplerate = 8000;
    info.channels = 1;
    info.format = coding == Coding::RawUlaw ? (SF_FORMAT_RAW | SF_FORMAT_ULAW)
                                            : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    // The final 1 hands the descriptor to libsndfile, so sf_close closes it as well.
    m_file = sf_open_fd(fd, SFM_WRITE, &info, 1);
    if (m_file == nullptr) {
        close(fd);
        return false;
    }
    if (coding == Coding::Wave16) {
        // The header follows every write, so a killed process still leaves a valid file.
        sf_command(m_file, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
    }
    return true;
}

bool Recorder::Write(const int16_t* samples, int n) {
    if (m_file == nullptr || n <= 0) {
        return false;
    }
    // A partial write counts as failure, which keeps the block out of the channel's recorded
    // length.
    return sf_write_short(m_file, samples, n) == n;
}

void Recorder::Close() {
    if (m_file != nullptr) {
        sf_close(m_file);
        m_file = nullptr;
    }
}

} // namespace sim
