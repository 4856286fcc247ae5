// The simulated card's audio loaders: any bytes as a WAV (the built-in clip is IMA ADPCM), as
// headerless µ-law, from memory and through a file.
#include "dsp/AudioFile.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// One in-memory file for the whole run, rewritten for each input.
int MemoryFile() {
    static int fd = memfd_create("fuzz-audio", 0);
    return fd;
}

bool WriteMemoryFile(const uint8_t* data, size_t size) {
    int fd = MemoryFile();
    if (fd < 0 || ftruncate(fd, 0) != 0 || lseek(fd, 0, SEEK_SET) != 0) {
        return false;
    }
    size_t done = 0;
    while (done < size) {
        ssize_t n = write(fd, data + done, size - done);
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    bool throughFile = (data[0] & 1) != 0;
    ++data;
    --size;

    (void)sim::WaveFactSampleCount(data, size);
    if (sim::DecodeUlaw(data, size).size() != size) {
        std::abort();
    }
    std::vector<int16_t> samples;
    (void)sim::DecodeWaveMemory(data, size, &samples);

    if (throughFile && WriteMemoryFile(data, size)) {
        std::string path = "/proc/self/fd/" + std::to_string(MemoryFile());
        std::string error;
        std::vector<int16_t> fromFile;
        (void)sim::LoadAudioFile8k(path, &fromFile, &error);
        std::vector<int16_t> ulaw;
        if (sim::LoadUlawFile(path, &ulaw, &error) && ulaw.size() != size) {
            std::abort();
        }
    }
    return 0;
}
