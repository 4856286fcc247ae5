// The folders a run makes for itself: the runtime folder in place of a missing
// XDG_RUNTIME_DIR, and the temporary folder that holds a script run's own profile.
#include "app/core/RuntimeDir.h"
#include "app/core/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each test works in its own folder under the system's temporary one, named by process id and test
// name so that parallel runs do not meet. m_runtime is the path PrivateRuntimeDir is expected to
// answer when given m_dir as its base and this user's id.
class RunFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("run-folders-test-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process that died may have left a folder under the same id; removing a missing one is
        // no error.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_runtime = (m_dir / ("probix-runtime-" + std::to_string(::getuid()))).string();
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // lstat does not follow a link, so a link would show its own mode and not its target's. The
    // mask drops the file type and keeps the permission, setuid, setgid and sticky bits. If lstat
    // fails, the test is marked failed but runs on, and the zeroed st gives 0.
    static unsigned Mode(const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
        return st.st_mode & 07777;
    }

    fs::path m_dir;
    std::string m_runtime;
};

// What is in the runtime folder's place before the run, and whether the run takes it.
TEST_F(RunFoldersTest, TheRuntimeFolderIsPrivateToTheUserOrNotTaken) {
    struct Case {
        const char* before;
        bool taken;
    };
    const Case cases[] = {
        {"nothing", true},           {"own folder 0700", true}, {"own folder 0755", true},
        {"link to a folder", false}, {"file", false},
    };
    for (const Case& c : cases) {
        // Clears what the case before left. A link is removed as a link, so the folder it leads to
        // stays.
        fs::remove_all(m_runtime);
        const std::string before = c.before;
        if (before.rfind("own folder", 0) == 0) {
            // The mode create_directory gives depends on the umask, hence the chmod that follows.
            fs::create_directory(m_runtime);
            ::chmod(m_runtime.c_str(), before == "own folder 0700" ? 0700 : 0755);
        } else if (before == "link to a folder") {
            fs::create_directory(m_dir / "elsewhere");
            ::chmod((m_dir / "elsewhere").c_str(), 0700);
            // The target is this user's own 0700 folder, so being a link is the one thing that can
            // get it refused.
            fs::create_directory_symlink(m_dir / "elsewhere", m_runtime);
        } else if (before == "file") {
            std::ofstream(m_runtime) << "x";
        }
        std::string error;
        const std::string path = PrivateRuntimeDir(m_dir.string(), ::getuid(), &error);
        if (c.taken) {
            EXPECT_EQ(path, m_runtime) << c.before << ": " << error;
            // For "own folder 0755" this means the call tightened the mode itself: 0755 goes in,
            // 0700 comes out.
            EXPECT_EQ(Mode(m_runtime), 0700u) << c.before;
            // symlink_status looks at the path itself, so a link to a folder would not pass.
            EXPECT_TRUE(fs::is_directory(fs::symlink_status(m_runtime))) << c.before;
        } else {
            EXPECT_EQ(path, "") << c.before;
            EXPECT_NE(error.find(m_runtime), std::string::npos) << c.before << ": " << error;
        }
    }
}

// A folder made by someone else (here: for another user id than its owner's) is never taken.
TEST_F(RunFoldersTest, AnotherUsersRuntimeFolderIsNotTaken) {
    // Changing another folder's owner would need root, so the test turns it round: the folder is
    // this user's, and the call asks on behalf of the next id.
    const unsigned other = ::getuid() + 1;
    const std::string path = (m_dir / ("probix-runtime-" + std::to_string(other))).string();
    fs::create_directory(path);
    ::chmod(path.c_str(), 0700);
    std::string error;
    EXPECT_EQ(PrivateRuntimeDir(m_dir.string(), other, &error), "");
    EXPECT_EQ(error, path + " is not a folder of this user");
}

TEST_F(RunFoldersTest, ATempFolderIsPrivateAndGoesWithWhatItHolds) {
    std::string path;
    {
        // The inner scope ends the object's life before the last check; path is copied out because
        // the object is gone by then.
        CTempFolder folder;
        std::string error;
        ASSERT_TRUE(folder.Create(m_dir.string(), "probix-profile-", &error)) << error;
        path = folder.Path();
        EXPECT_EQ(fs::path(path).parent_path(), m_dir);
        EXPECT_EQ(fs::path(path).filename().string().rfind("probix-profile-", 0), 0u) << path;
        EXPECT_EQ(Mode(path), 0700u);
        std::ofstream(path + "/probix.ini") << "[Default]\nCallerID=5554\n";
        fs::create_directory(path + "/inner");
        // With the file and subfolder above, this hidden file makes the folder one that a plain
        // rmdir would refuse, so the removal has to go through its contents.
        std::ofstream(path + "/.probix.ini.tmp") << "";
    }
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(RunFoldersTest, ATempFolderThatCannotBeMadeSaysWhere) {
    CTempFolder folder;
    std::string error;
    // Never created, so the system's error is "No such file or directory", which the message must
    // carry along with the parent's path.
    const std::string parent = (m_dir / "missing").string();
    EXPECT_FALSE(folder.Create(parent, "probix-profile-", &error));
    EXPECT_EQ(error, "cannot make a folder in " + parent + ": No such file or directory");
    EXPECT_EQ(folder.Path(), "");
}

} // namespace
