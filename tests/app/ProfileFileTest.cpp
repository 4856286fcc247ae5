#include "app/core/ProfileFile.h"
#include "app/core/Profile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class ProfileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("profile-disk-test-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_path = (m_dir / "probix.ini").string();
    }
    void TearDown() override {
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(m_dir);
    }

    static void Write(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::set<std::string> Entries() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(m_dir)) {
            names.insert(e.path().filename().string());
        }
        return names;
    }
    static fs::perms Mode(const fs::path& path) { return fs::status(path).permissions(); }

    fs::path m_dir;
    std::string m_path;
};

TEST_F(ProfileOnDisk, TheTemporaryFileIsOnePerProfileBesideItsTarget) {
    EXPECT_EQ(profile_file::TempPath("/a/b/probix.ini"), "/a/b/.probix.ini.tmp");
    EXPECT_EQ(profile_file::TempPath("probix.ini"), ".probix.ini.tmp");
}

// What a killed write leaves: the next write takes the file over and leaves nothing behind.
TEST_F(ProfileOnDisk, ALeftoverTemporaryFileIsRemovedByTheNextWrite) {
    Write(m_path, "[Default]\nA=1\n");
    Write(profile_file::TempPath(m_path), std::string(10000, 'x'));
    CProfile profile(m_path);
    ASSERT_TRUE(profile.WriteProfileString("Default", "B", "2")) << profile.WriteError();
    EXPECT_EQ(Read(m_path), "[Default]\nA=1\nB=2\n");
    EXPECT_EQ(Entries(), std::set<std::string>{"probix.ini"});
}

// The link stays a link and its target, wherever it is, takes the change in its own mode.
TEST_F(ProfileOnDisk, ALinkedProfileIsWrittenToItsTargetKeepingItsMode) {
    fs::create_directories(m_dir / "real");
    const fs::path real = m_dir / "real" / "settings.ini";
    Write(real, "[Default]\nA=1\n");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    struct Case {
        const char* name;
        fs::path link;
        fs::path to;
    };
    for (const Case& c : {Case{"relative", m_dir / "probix.ini", "real/settings.ini"},
                          Case{"absolute", m_dir / "abs.ini", real},
                          Case{"chain", m_dir / "chain.ini", "probix.ini"}}) {
        fs::create_symlink(c.to, c.link);
        CProfile profile(c.link.string());
        ASSERT_TRUE(profile.WriteProfileString("Default", c.name, "1")) << profile.WriteError();
        EXPECT_TRUE(fs::is_symlink(c.link)) << c.name;
        EXPECT_EQ(profile.GetProfileString("Default", c.name, ""), "1") << c.name;
    }
    EXPECT_EQ(Read(real), "[Default]\nA=1\nrelative=1\nabsolute=1\nchain=1\n");
    EXPECT_EQ(Mode(real), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Entries(), (std::set<std::string>{"abs.ini", "chain.ini", "probix.ini", "real"}));
    EXPECT_EQ(fs::directory_iterator(m_dir / "real")->path().filename(), "settings.ini");
}

// A link whose target does not exist yet creates it, and stays a link.
TEST_F(ProfileOnDisk, ADanglingLinkCreatesItsTarget) {
    fs::create_symlink("later.ini", m_path);
    CProfile profile(m_path);
    ASSERT_TRUE(profile.WriteProfileString("Default", "A", "1")) << profile.WriteError();
    EXPECT_TRUE(fs::is_symlink(m_path));
    EXPECT_EQ(Read(m_dir / "later.ini"), "[Default]\r\nA=1\r\n");
}

// Made read-only by its owner, a profile is not written, even by a superuser who could.
TEST_F(ProfileOnDisk, AReadOnlyFileOrFolderIsNotWritten) {
    struct Case {
        const char* name;
        bool folder;
        const char* why;
    };
    for (const Case& c :
         {Case{"file", false, "it is read-only, and it is left as it is"},
          Case{"folder", true, "its folder is read-only, and it is left as it is"}}) {
        Write(m_path, "[Default]\nA=1\n");
        const fs::path locked = c.folder ? m_dir : fs::path(m_path);
        const fs::perms before = Mode(locked);
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::group_read | fs::perms::others_read);
        CProfile profile(m_path);
        EXPECT_FALSE(profile.WriteProfileString("Default", "A", "2")) << c.name;
        EXPECT_EQ(profile.WriteError(), c.why) << c.name;
        fs::permissions(locked, before);
        EXPECT_EQ(Read(m_path), "[Default]\nA=1\n") << c.name;
        EXPECT_EQ(Entries(), std::set<std::string>{"probix.ini"}) << c.name;
    }
}

// Runs BODY in a child process; the child's exit status.
template <typename Body> pid_t Spawn(Body body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(0);
    }
    return pid;
}

int Wait(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// Two consoles on one profile, each writing its own keys as fast as it can: every write of
// both is there at the end.
TEST_F(ProfileOnDisk, TwoWritersAtOnceLoseNoWrite) {
    constexpr int kWrites = 150;
    Write(m_path, "[Default]\nKeep=1\n");
    std::vector<pid_t> children;
    for (const char* prefix : {"A", "B"}) {
        children.push_back(Spawn([&] {
            CProfile profile(m_path);
            for (int i = 0; i < kWrites; ++i) {
                if (!profile.WriteProfileInt("Default", prefix + std::to_string(i), i)) {
                    ::_exit(1);
                }
            }
        }));
    }
    for (pid_t pid : children) {
        const int status = Wait(pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    CProfile profile(m_path);
    int missing = 0;
    for (const char* prefix : {"A", "B"}) {
        for (int i = 0; i < kWrites; ++i) {
            missing += profile.GetProfileInt("Default", prefix + std::to_string(i), -1) != i;
        }
    }
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(profile.GetProfileInt("Default", "Keep", 0), 1);
    EXPECT_EQ(Entries(), std::set<std::string>{"probix.ini"});
}

// The value of write N: long, so that a cut file shows, and with N at both ends.
std::string Value(int n) {
    return std::to_string(n) + ":" + std::string(20000, 'v') + ":" + std::to_string(n);
}

// A child writes the profile in a loop and is killed at a random moment, again and again:
// the profile is always whole (the old content or the new), there is never more than one
// temporary file, and the next write removes it. PROBIX_KILL_ROUNDS sets the number of kills.
TEST_F(ProfileOnDisk, AWriterKilledAtRandomLeavesAWholeProfileAndOneTemporaryFileAtMost) {
    const char* env = std::getenv("PROBIX_KILL_ROUNDS");
    const int rounds = env != nullptr ? std::max(1, std::atoi(env)) : 40;
    const std::string head = "; kept\r\n[Default]\r\nKeep=yes\r\n";
    Write(m_path, head);
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delay(0, 3000);
    int last = -1;
    for (int round = 0; round < rounds; ++round) {
        const pid_t pid = Spawn([&] {
            CProfile profile(m_path);
            for (int n = 0;; ++n) {
                profile.WriteProfileString("Default", "Value", Value(n));
            }
        });
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(pid, SIGKILL);
        Wait(pid);

        const std::string text = Read(m_path);
        ASSERT_EQ(text.rfind(head, 0), 0u) << "round " << round;
        const std::string rest = text.substr(head.size());
        if (!rest.empty()) {
            const size_t colon = rest.find(':');
            ASSERT_NE(colon, std::string::npos) << "round " << round;
            const int n = std::atoi(rest.substr(6, colon - 6).c_str());
            ASSERT_EQ(rest, "Value=" + Value(n) + "\r\n") << "round " << round;
            last = n;
        }
        std::set<std::string> entries = Entries();
        entries.erase("probix.ini");
        ASSERT_LE(entries.size(), 1u) << "round " << round;
        if (!entries.empty()) {
            EXPECT_EQ(*entries.begin(), ".probix.ini.tmp");
        }
    }
    CProfile profile(m_path);
    ASSERT_TRUE(profile.WriteProfileString("Default", "After", "1")) << profile.WriteError();
    EXPECT_EQ(Entries(), std::set<std::string>{"probix.ini"});
    EXPECT_EQ(profile.GetProfileString("Default", "Keep", ""), "yes");
    RecordProperty("last_whole_write", last);
}

} // namespace
