// The application object's profile functions warn once on standard error when the profile
// cannot be written, and go on.
#include "app/WinApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Splits at each newline, and a closing newline adds no empty last entry: "a\n" gives one line and
// an empty text none, so the size of the result counts the warnings. A last line without a newline
// is kept, since substr cuts the oversized count from npos down to what is left.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

TEST(WinAppProfile, FirstFailedWriteWarnsOnceAndTheRestGoOn) {
    // The process id keeps test runs going on at the same time out of each other's directory;
    // remove_all clears what an earlier process with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("winapp-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    { std::ofstream(dir / "plain") << "x"; }
    // The parent of this path is a regular file, so the system refuses it with "Not a directory"
    // whatever rights the user has.
    const std::string path = (dir / "plain" / "probix.ini").string();

    CWinApp app;
    app.SetProfilePath(path);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(app.WriteProfileString("Default", "CallerID", "123"));
    EXPECT_FALSE(app.WriteProfileInt("Default", "Country", 3));
    EXPECT_FALSE(app.WriteProfileString("Default", "DTMFStr", "*3#"));
    // 30 is the default passed here, so the 3 of the failed write was not kept in memory either.
    EXPECT_EQ(app.GetProfileInt("Default", "Country", 30), 30);
    const std::vector<std::string> lines = Lines(::testing::internal::GetCapturedStderr());
    fs::remove_all(dir);

    // Fatal on a wrong count, because lines[0] below needs an element to read.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "probix: cannot write the settings profile " + path +
                            " (Not a directory, and an unread file is left as it is): settings are "
                            "not kept, later failures go unreported");
}

// A profile its owner made read-only keeps its values, and the console says so once.
TEST(WinAppProfile, AReadOnlyProfileIsLeftAsItIsWithOneWarning) {
    const fs::path dir = fs::temp_directory_path() / ("winapp-ro-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "probix.ini").string();
    { std::ofstream(path) << "[Default]\nCountry=30\n"; }
    // Replaces the whole mode, so no write bit remains. The directory stays writable, which lets
    // remove_all delete the file at the end.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);

    CWinApp app;
    app.SetProfilePath(path);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(app.WriteProfileInt("Default", "Country", 3));
    EXPECT_FALSE(app.WriteProfileString("Default", "CallerID", "123"));
    const std::vector<std::string> lines = Lines(::testing::internal::GetCapturedStderr());
    // The default is 0 here, so 30 can only be the value already in the file.
    EXPECT_EQ(app.GetProfileInt("Default", "Country", 0), 30);
    fs::remove_all(dir);

    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "probix: cannot write the settings profile " + path +
                            " (it is read-only, and it is left as it is): settings are not kept, "
                            "later failures go unreported");
}

TEST(WinAppProfile, WritesThatSucceedSayNothing) {
    const fs::path dir = fs::temp_directory_path() / ("winapp-ok-" + std::to_string(::getpid()));
    // The directory is removed and not made again, so the first write has to succeed even though
    // the profile's directory is missing.
    fs::remove_all(dir);
    CWinApp app;
    app.SetProfilePath((dir / "probix.ini").string());
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(app.WriteProfileString("Default", "CallerID", "123"));
    EXPECT_TRUE(app.WriteProfileInt("Default", "Country", 3));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(app.GetProfileString("Default", "CallerID"), "123");
    fs::remove_all(dir);
}

} // namespace
