#include "app/core/LogFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("logfile-test-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path m_dir;
};

TEST_F(LogFileTest, AppendsAfterWhatTheFileHeldAndEachLineIsThereAtOnce) {
    const fs::path path = m_dir / "events.log";
    { std::ofstream(path, std::ios::binary) << "earlier run\n"; }
    CLogFile log;
    std::string error;
    ASSERT_TRUE(log.Open(path.string(), &error)) << error;
    EXPECT_EQ(log.Append("one\n"), std::nullopt);
    EXPECT_EQ(Read(path), "earlier run\none\n");
    EXPECT_EQ(log.Append("two\n"), std::nullopt);
    EXPECT_EQ(Read(path), "earlier run\none\ntwo\n");
}

TEST_F(LogFileTest, OpenThatFailsSaysWhyAndKeepsNoFile) {
    struct Case {
        fs::path path;
        const char* why;
    };
    { std::ofstream(m_dir / "plain", std::ios::binary) << "x"; }
    for (const Case& c :
         {Case{m_dir / "missing" / "events.log", "No such file or directory"},
          Case{m_dir / "plain" / "events.log", "Not a directory"}, Case{m_dir, "Is a directory"}}) {
        CLogFile log;
        std::string error;
        EXPECT_FALSE(log.Open(c.path.string(), &error)) << c.path;
        EXPECT_EQ(error, c.why) << c.path;
        EXPECT_FALSE(log.IsOpen());
        EXPECT_EQ(log.Append("line\n"), std::nullopt);
    }
}

// /dev/full takes the open and refuses every write, as a full disk does.
TEST_F(LogFileTest, FirstFailedWriteIsReportedOnceAndTheFileTakesNoMoreLines) {
    CLogFile log;
    std::string error;
    ASSERT_TRUE(log.Open("/dev/full", &error)) << error;
    const auto first = log.Append("one\n");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, "cannot write the event log /dev/full (No space left on device): it takes "
                      "no more lines, the console's log goes on");
    EXPECT_EQ(log.Append("two\n"), std::nullopt);
    EXPECT_EQ(log.Append("three\n"), std::nullopt);
}

TEST_F(LogFileTest, NoFileOpenTakesLinesSilently) {
    CLogFile log;
    EXPECT_FALSE(log.IsOpen());
    EXPECT_EQ(log.Append("line\n"), std::nullopt);
}

} // namespace
