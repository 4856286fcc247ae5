// clipgen OUTDIR: writes the built-in clips Music1.pcm and Music2.wav into OUTDIR.
#include "Clips.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Flushing pushes out buffered bytes, so a late write error shows here; a failed open also
    // ends as false.
    return static_cast<bool>(out.flush());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: clipgen OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    // Both clips are coded before any file is opened, so a coding failure leaves existing files
    // untouched.
    const std::vector<uint8_t> pcm = clipgen::Music1Pcm(clipgen::Music1Source());
    const std::vector<uint8_t> wave = clipgen::Music2Wave(clipgen::Music2Source());
    // Mu-law takes one byte per sample, so its size must equal the sample count exactly.
    if (pcm.size() != clipgen::kMusic1Samples || wave.empty()) {
        std::fprintf(stderr, "clipgen: libsndfile did not code the clips as expected\n");
        return 1;
    }
    // If the first write fails, the second is not tried.
    if (!WriteFile(dir + "/Music1.pcm", pcm) || !WriteFile(dir + "/Music2.wav", wave)) {
        std::fprintf(stderr, "clipgen: cannot write the clips into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
