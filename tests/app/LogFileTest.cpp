/*
 * Tests the event log against real files, a device that refuses writes, a size-limited child
 * process and a FIFO, so the failures come from the kernel and not from a mock. A test opens a
 * CLogFile on a path, mostly in the fixture's scratch folder, appends lines, and compares what
 * Append reports with what Waiting holds back and what a separate reader finds. An empty result
 * from Append means there is nothing to report, which is no proof that the line was written.
 */
#include "app/core/LogFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("logfile-test-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by a dead run whose process id has come round again would bring its files
        // into this test, so it goes before the new one is made.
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
    // Each path fails at a different point: the parent is absent, the parent is a regular file, or
    // the path itself is a folder. The text must be the system's own reason and nothing more.
    for (const Case& c :
         {Case{m_dir / "missing" / "events.log", "No such file or directory"},
          Case{m_dir / "plain" / "events.log", "Not a directory"}, Case{m_dir, "Is a directory"}}) {
        CLogFile log;
        std::string error;
        EXPECT_FALSE(log.Open(c.path.string(), &error)) << c.path;
        EXPECT_EQ(error, c.why) << c.path;
        EXPECT_FALSE(log.IsOpen());
        // A line given to a log that failed to open is dropped without a report, since Open has
        // already told the caller why.
        EXPECT_EQ(log.Append("line\n"), std::nullopt);
    }
}

// /dev/full takes the open and refuses every write, as a full disk does.
TEST_F(LogFileTest, FirstFailedWriteIsReportedOnce) {
    CLogFile log;
    std::string error;
    ASSERT_TRUE(log.Open("/dev/full", &error)) << error;
    const auto first = log.Append("one\n");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, "cannot write the event log /dev/full (No space left on device): lines "
                      "that do not fit are left out, the console's log goes on");
    // Later lines are refused too but give no second report, and none is queued for another try:
    // Waiting is 0 after three refused lines.
    EXPECT_EQ(log.Append("two\n"), std::nullopt);
    EXPECT_EQ(log.Append("three\n"), std::nullopt);
    EXPECT_EQ(log.Waiting(), 0u);
}

// A file size limit in a child process stands for a disk that fills and then has room again:
// the line that did not fit is taken back whole, and the first that fits again is written.
TEST_F(LogFileTest, AFullDiskGetsWholeLinesOnlyAndWritingResumesWhenThereIsRoom) {
    const fs::path path = m_dir / "events.log";
    const pid_t pid = ::fork();
    // The limit belongs to a process, so a child takes it and the test runner keeps its own. The
    // child ignores SIGXFSZ, whose default action would kill it at the first write past the limit,
    // and leaves by _exit so the runner's exit handlers do not run in it.
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        CLogFile log;
        std::string error;
        if (!log.Open(path.string(), &error)) {
            ::_exit(10);
        }
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // The first two lines take 9 bytes each, 18 in all. The third needs 11 and would end at
        // 29, the fourth needs 10 and would end at 28, so neither fits in 25, though a part of
        // each would. Only the soft limit drops; the hard one stays, or the limit could not be
        // raised again.
        const rlimit small{25, limit.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &small);
        int reports = 0;
        for (const char* line : {"line one\n", "line two\n", "line three\n", "line four\n"}) {
            reports += log.Append(line).has_value();
        }
        ::setrlimit(RLIMIT_FSIZE, &limit);
        reports += log.Append("line five\n").has_value();
        ::_exit(reports);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    // The child hands its count of reports back as its exit status; 10 would mean that the open
    // failed.
    EXPECT_EQ(WEXITSTATUS(status), 1) << "reports";
    EXPECT_EQ(Read(path), "line one\nline two\nline five\n");
}

// A FIFO that nobody reads neither stops the open nor any line; its reader, when it comes,
// gets the lines in order, and a reader that never comes costs whole lines past the cap.
TEST_F(LogFileTest, AFifoWithNoReaderNeverBlocks) {
    const fs::path path = m_dir / "events.fifo";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    CLogFile log;
    std::string error;
    ASSERT_TRUE(log.Open(path.string(), &error)) << error;
    const std::string line(99, 'x');
    std::string expected;
    int reports = 0;
    size_t lines = 0;
    // A numbered line is at most 100 bytes long here, so this test keeps every line under the cap.
    // Waiting starts to grow once the pipe itself is full.
    while (log.Waiting() + 100 <= CLogFile::kMaxWaiting) {
        const std::string numbered = std::to_string(lines++) + line.substr(0, 90) + "\n";
        expected += numbered;
        reports += log.Append(numbered).has_value();
    }
    EXPECT_EQ(reports, 0);
    EXPECT_GT(log.Waiting(), 0u);
    // The loop ended with less than 100 bytes of room, so these 201 bytes cannot fit. The line is
    // left out of expected, because it must be missing from the reader's text as a whole.
    const auto dropped = log.Append(std::string(200, 'y') + "\n");
    ASSERT_TRUE(dropped.has_value());
    EXPECT_NE(dropped->find("its reader falls behind"), std::string::npos) << *dropped;

    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::string got;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(reader, buffer, sizeof buffer);
        if (n > 0) {
            got.append(buffer, static_cast<size_t>(n));
        } else if (n < 0 && errno == EAGAIN && log.Waiting() > 0) {
            // The pipe is empty but lines still wait, and it takes another Append to move them on.
            // The new line must come out behind all that waited, so it joins the end of expected.
            EXPECT_EQ(log.Append("last\n"), std::nullopt);
            expected += "last\n";
        } else {
            break;
        }
    }
    ::close(reader);
    EXPECT_EQ(log.Waiting(), 0u);
    EXPECT_EQ(got, expected);
}

TEST_F(LogFileTest, NoFileOpenTakesLinesSilently) {
    CLogFile log;
    EXPECT_FALSE(log.IsOpen());
    EXPECT_EQ(log.Append("line\n"), std::nullopt);
}

} // namespace
