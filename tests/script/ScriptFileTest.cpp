/*
 * Tests how a script is read from disk: the bytes must come back unchanged, and what can't be a
 * script must be refused with an exact reason. Every test works in its own temporary folder, made
 * before it and removed after it.
 */
#include "script/core/ScriptFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class ScriptFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        m_dir = fs::temp_directory_path() / ("script-file-test-" + std::to_string(::getpid()));
        // Clears what an interrupted run with the same process id may have left.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

TEST_F(ScriptFileTest, AScriptIsReadWhole) {
    const fs::path path = m_dir / "a.pbx";
    std::ofstream(path, std::ios::binary) << "dump\r\nclick 1046\n";
    std::string text;
    EXPECT_EQ(ReadScriptFile(path.string(), &text), std::nullopt);
    EXPECT_EQ(text, "dump\r\nclick 1046\n");
}

// What is not a script: each is refused with its reason and leaves no text.
TEST_F(ScriptFileTest, WhatIsNotAScriptIsRefused) {
    const fs::path large = m_dir / "large.pbx";
    std::ofstream(large, std::ios::binary) << "dump\n";
    fs::resize_file(large, kMaxScriptBytes + 1); // sparse: costs no disk
    const fs::path fits = m_dir / "fits.pbx";
    std::ofstream(fits, std::ios::binary) << "dump\n";
    // Exactly the limit is still accepted; the file above is one byte longer and is refused.
    fs::resize_file(fits, kMaxScriptBytes);
    struct Case {
        fs::path path;
        size_t limit;
        std::optional<std::string> why;
    };
    // /dev/zero never ends and has no useful size, so only a limit kept while reading can stop it.
    for (const Case& c : {
             Case{m_dir, kMaxScriptBytes, "it is a folder"},
             Case{m_dir / "missing.pbx", kMaxScriptBytes, "No such file or directory"},
             Case{"/dev/zero", kMaxScriptBytes, "it is larger than 16 MiB"},
             Case{"/dev/zero", 1000, "it is larger than 1000 bytes"},
             Case{large, kMaxScriptBytes, "it is larger than 16 MiB"},
             Case{fits, kMaxScriptBytes, std::nullopt},
         }) {
        // Filled beforehand so that a refusal which leaves the old text in place is caught.
        std::string text = "left over";
        EXPECT_EQ(ReadScriptFile(c.path.string(), &text, c.limit), c.why) << c.path;
        EXPECT_EQ(text.size(), c.why ? 0 : kMaxScriptBytes) << c.path;
    }
}

// A pipe has no size to look at: it is read, and refused past the limit.
TEST_F(ScriptFileTest, AFifoIsReadUpToTheLimit) {
    const fs::path path = m_dir / "script.fifo";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    for (const size_t written : {size_t{100}, size_t{5000}}) {
        // Opening a fifo waits for its other end, so the writer has to be a second process. With
        // 5000 bytes the reader may close early and the writer may die of SIGPIPE, so its status
        // is not checked.
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::ofstream(path, std::ios::binary) << std::string(written, '#');
            ::_exit(0);
        }
        std::string text;
        const auto why = ReadScriptFile(path.string(), &text, 1000);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (written <= 1000) {
            EXPECT_EQ(why, std::nullopt);
            EXPECT_EQ(text, std::string(written, '#'));
        } else {
            EXPECT_EQ(why, "it is larger than 1000 bytes");
        }
    }
}

} // namespace
