// A folder of its own for each test, removed after it, with the paths a loader must refuse
// made in it: FIFOs and symbolic links beside regular files.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class ScratchFolderTest : public ::testing::Test {
protected:
    // The folder is /tmp/`prefix`-XXXXXX.
    explicit ScratchFolderTest(std::string prefix) : m_prefix(std::move(prefix)) {}

    void SetUp() override {
        std::string pattern = "/tmp/" + m_prefix + "-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        if (!m_dir.empty()) {
            std::filesystem::remove_all(m_dir);
        }
    }

    std::string Path(const char* name) const { return (m_dir / name).string(); }
    std::string Write(const char* name, const std::vector<uint8_t>& bytes) const {
        std::ofstream(Path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return Path(name);
    }
    std::string Fifo(const char* name) const {
        EXPECT_EQ(mkfifo(Path(name).c_str(), 0644), 0);
        return Path(name);
    }
    std::string Link(const char* name, const char* to) const {
        EXPECT_EQ(symlink(to, Path(name).c_str()), 0);
        return Path(name);
    }

    std::filesystem::path m_dir;

private:
    std::string m_prefix;
};
