// The digits a recording holds, read back from either file coding.
#include "dsp/Dtmf.h"
#include "dsp/FileDigits.h"
#include "dsp/G711.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh directory under /tmp, removed with its contents afterwards, so fixed
// names such as rec.wav can't clash between tests. One signal from Tones can be stored in both
// codings, which leaves the coding as the only difference between the files that are read back.
class FileDigitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this must be a writable array, not a
        // pointer to a literal.
        char pattern[] = "/tmp/probix-file-digits-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string Path(const char* name) const { return (m_dir / name).string(); }

    // The digits as the card sends them, after a lead-in of silence.
    static std::vector<int16_t> Tones(const std::string& digits) {
        sim::DtmfSender sender;
        sender.Queue(digits);
        // 1600 zeros are 200 ms at 8000 samples a second.
        std::vector<int16_t> samples(1600, 0);
        // 200 blocks of 160 samples are 4 s. A digit takes 1280 samples, or 8 blocks, so "159#*0"
        // is done after 48 and the rest is trailing silence; more than 25 digits would be cut off.
        for (int block = 0; block < 200; ++block) {
            // Generate adds to what the buffer holds, so each block has to start at zero.
            std::vector<int16_t> out(160, 0);
            sender.Generate(out.data(), 160);
            samples.insert(samples.end(), out.begin(), out.end());
        }
        return samples;
    }
    void WriteWave(const std::string& path, const std::vector<int16_t>& samples) {
        SF_INFO info{};
        info.samplerate = 8000;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
        // A failed ASSERT leaves only this helper; the calling test carries on without the file.
        ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
        sf_writef_short(f, samples.data(), static_cast<sf_count_t>(samples.size()));
        sf_close(f);
    }
    void WriteUlaw(const std::string& path, const std::vector<int16_t>& samples) {
        std::ofstream out(path, std::ios::binary);
        for (int16_t s : samples) {
            // One byte a sample and no header, so the length of the file is the number of samples.
            out.put(static_cast<char>(sim::LinearToUlaw(s)));
        }
    }
    fs::path m_dir;
};

TEST_F(FileDigitsTest, BothCodingsGiveBackTheDigits) {
    const std::vector<int16_t> tones = Tones("159#*0");
    WriteWave(Path("rec.wav"), tones);
    WriteUlaw(Path("rec.pcm"), tones);
    for (const char* name : {"rec.wav", "rec.pcm"}) {
        std::string digits = "unset";
        std::string error;
        EXPECT_TRUE(sim::DetectFileDigits(Path(name), &digits, &error)) << name << ": " << error;
        EXPECT_EQ(digits, "159#*0") << name;
    }
}

// A recording made in the other coding than its name says is not what a player reads.
TEST_F(FileDigitsTest, TheNameSaysHowTheFileIsRead) {
    const std::vector<int16_t> tones = Tones("73");
    WriteUlaw(Path("ulaw.WAV"), tones);
    WriteWave(Path("wave.pcm"), tones);
    std::string digits = "unset";
    std::string error;
    // The upper-case extension still selects the WAV reader, which finds no header in bare µ-law
    // bytes. On failure digits keeps its old value.
    EXPECT_FALSE(sim::DetectFileDigits(Path("ulaw.WAV"), &digits, &error));
    EXPECT_EQ(digits, "unset");
    // Any byte is a valid µ-law code, so this read succeeds, but each 16-bit sample turns into two
    // and the tones are lost. Only the absence of "73" is checked, as stray digits would do no
    // harm here.
    ASSERT_TRUE(sim::DetectFileDigits(Path("wave.pcm"), &digits, &error)) << error;
    EXPECT_EQ(digits.find("73"), std::string::npos) << digits;
}

TEST_F(FileDigitsTest, SilenceAndAnEmptyFileHoldNone) {
    WriteWave(Path("quiet.wav"), std::vector<int16_t>(16000, 0));
    std::ofstream(Path("empty.pcm"), std::ios::binary).flush();
    for (const char* name : {"quiet.wav", "empty.pcm"}) {
        // Starting from "unset" proves that a successful read with no digits clears the string.
        std::string digits = "unset";
        std::string error;
        EXPECT_TRUE(sim::DetectFileDigits(Path(name), &digits, &error)) << name;
        EXPECT_EQ(digits, "") << name;
    }
}

TEST_F(FileDigitsTest, AMissingFileIsNotRead) {
    std::string digits = "unset";
    std::string error;
    EXPECT_FALSE(sim::DetectFileDigits(Path("none.wav"), &digits, &error));
    EXPECT_EQ(digits, "unset");
    EXPECT_FALSE(error.empty());
}

} // namespace
