/*
 * Checks how CProfile reads and writes INI text, comparing whole file contents so that an unwanted
 * change to a neighbouring line, line ending or encoding shows up. A fixture gives each test its
 * own folder and a profile path where nothing exists until the test puts something there. The
 * table-driven suites derive from that fixture and run one shared body per row. The usual path is
 * to put raw bytes on disk, construct a CProfile on the path, call a getter or setter, then read
 * the file back without going through CProfile. The last test uses no file and changes environment
 * variables of the whole process instead.
 */
#include "app/core/Profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The folder name holds the process id and the test name, so tests run in parallel processes do
// not meet in one folder. For a parameterised test the name contains a slash, as in
// "FindsValueAsThePlatformDoes/plain", which makes m_dir two levels deep.
class ProfileFile : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("profile-test-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left; a folder that
        // does not exist is no error here.
        fs::remove_all(m_dir);
        // The plural form is needed because a parameterised test's path has a parent that may not
        // exist yet.
        fs::create_directories(m_dir);
        // Just the path is set. A test that wants a file calls Write first, and the others start
        // with no profile.
        m_path = (m_dir / "probix.ini").string();
    }
    // Googletest calls this after a failed ASSERT too, so a failing test does not leave its folder
    // contents for the next one.
    void TearDown() override { fs::remove_all(m_dir); }

    // Replaces the whole file with the given bytes. Binary mode rules out newline translation, and
    // inserting a std::string writes its full length, so the zero bytes of UTF-16 text get
    // through. The stream closes on return, so a CProfile used afterwards finds the complete text.
    void Write(const std::string& text) {
        std::ofstream out(m_path, std::ios::binary);
        out << text;
    }
    // Returns the raw bytes, bypassing CProfile. A missing file gives an empty string, just as an
    // empty file does, so a test that must tell these apart needs Entries or an existence check.
    std::string Read() const {
        std::ifstream in(m_path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Directory order is unspecified. The callers compare with a single name, where order cannot
    // matter; an expectation of several names would have to sort first.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(m_dir)) {
            names.push_back(e.path().filename().string());
        }
        return names;
    }

    fs::path m_dir;
    std::string m_path;
};

TEST_F(ProfileFile, MissingFileGivesDefaults) {
    CProfile profile(m_path);
    EXPECT_EQ(profile.GetProfileString("Default", "CallerID", ""), "");
    // A second default is needed because an empty result alone could not tell "returned the
    // default" from "returned nothing".
    EXPECT_EQ(profile.GetProfileString("Default", "CallerID", "fallback"), "fallback");
    EXPECT_EQ(profile.GetProfileInt("Default", "Country", 30), 30);
}

TEST_F(ProfileFile, UnreadableFileGivesDefaults) {
    // Here the path exists, unlike in the missing-file test, so the defaults have to come from the
    // failed read and not from the absence of an entry.
    fs::create_directory(m_path); // a folder where the file should be
    CProfile profile(m_path);
    EXPECT_EQ(profile.GetProfileInt("Default", "Country", 30), 30);
    EXPECT_EQ(profile.GetProfileString("Default", "CallerID", "x"), "x");
}

// One read from one file text. The name becomes the test's suffix, so it must be unique in the
// table and hold only letters, digits and underscores. An empty expected string means the key was
// found with an empty value, which differs from nullptr.
struct ReadCase {
    const char* name;
    const char* text;
    const char* section;
    const char* key;
    const char* expected; // nullptr: the default
};

class ProfileRead : public ProfileFile, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ProfileRead, FindsValueAsThePlatformDoes) {
    const ReadCase& c = GetParam();
    Write(c.text);
    CProfile profile(m_path);
    // The marker is a text that no row stores, so a key found with an empty value cannot be
    // mistaken for a missing key.
    const std::string got = profile.GetProfileString(c.section, c.key, "<default>");
    EXPECT_EQ(got, c.expected != nullptr ? c.expected : "<default>");
}

// The rows fix the order of the reading steps. In "trimmed", blanks around key and value go while
// the one inside "a b" stays. In "quoted", the quotes go after trimming, so the blanks inside them
// survive as " Bob ". "equalsInValue" splits at the first equals sign, leaving "/a=b.wav" whole. A
// key counts only inside its own section: one before any header, or under a later header, gives
// the default.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRead,
    ::testing::Values(
        ReadCase{"plain", "[Default]\nCallerID=12345\n", "Default", "CallerID", "12345"},
        ReadCase{"sectionCase", "[default]\nCallerID=1\n", "DEFAULT", "CallerID", "1"},
        ReadCase{"keyCase", "[Default]\ncallerid=2\n", "Default", "CallerID", "2"},
        ReadCase{"trimmed", "[Default]\n  CallerID \t=  a b  \t\n", "Default", "CallerID", "a b"},
        ReadCase{"quoted", "[Default]\nCallerName=\" Bob \"\n", "Default", "CallerName", " Bob "},
        ReadCase{"oneQuote", "[Default]\nCallerName=\"Bob\n", "Default", "CallerName", "\"Bob"},
        ReadCase{"emptyValue", "[Default]\nDTMFStr=\n", "Default", "DTMFStr", ""},
        ReadCase{"crlf", "[Default]\r\nDTMFStr=123\r\n", "Default", "DTMFStr", "123"},
        ReadCase{"noFinalNewline", "[Default]\nDTMFStr=9", "Default", "DTMFStr", "9"},
        ReadCase{"missingKey", "[Default]\nCallerID=1\n", "Default", "CallerName", nullptr},
        ReadCase{"otherSection", "[Other]\nCallerID=1\n", "Default", "CallerID", nullptr},
        ReadCase{"keyBeforeAnySection", "CallerID=1\n[Default]\n", "Default", "CallerID", nullptr},
        ReadCase{"laterSectionIgnored", "[Default]\nA=1\n[Other]\nCallerID=2\n", "Default",
                 "CallerID", nullptr},
        ReadCase{"firstDuplicateWins", "[Default]\nA=1\nA=2\n", "Default", "A", "1"},
        ReadCase{"commentSkipped", "[Default]\n;CallerID=1\nCallerID=2\n", "Default", "CallerID",
                 "2"},
        ReadCase{"equalsInValue", "[Default]\nPlayFile0=/a=b.wav\n", "Default", "PlayFile0",
                 "/a=b.wav"},
        ReadCase{"spacedHeader", "  [ Default ]  \nA=1\n", "Default", "A", "1"}),
    [](const auto& info) { return std::string(info.param.name); });

struct IntCase {
    const char* name;
    const char* value; // nullptr: the key is missing
    int expected;
};

class ProfileInt : public ProfileFile, public ::testing::WithParamInterface<IntCase> {};

TEST_P(ProfileInt, ReadsTheLeadingDecimalInteger) {
    const IntCase& c = GetParam();
    // A null value writes the section header alone, so the row tests a missing key in a section
    // that does exist, while an empty string writes "Country=" with nothing after it.
    Write(c.value != nullptr ? std::string("[Default]\nCountry=") + c.value + "\n"
                             : std::string("[Default]\n"));
    CProfile profile(m_path);
    EXPECT_EQ(profile.GetProfileInt("Default", "Country", 30), c.expected);
}

// A missing or empty value gives the default 30, but text without leading digits gives 0, so "abc"
// and "-" do not fall back. Reading stops at the first character that does not fit: "12abc" gives
// 12 and "0x10" gives the 0 before the x. Quotes are removed before the number is read. 4294967297
// is 2^32 + 1 and wraps to 1 instead of stopping at the largest int.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileInt,
    ::testing::Values(IntCase{"missing", nullptr, 30}, IntCase{"empty", "", 30},
                      IntCase{"plain", "44", 44}, IntCase{"negative", "-5", -5},
                      IntCase{"plus", "+7", 7}, IntCase{"trailingGarbage", "12abc", 12},
                      IntCase{"garbage", "abc", 0}, IntCase{"signOnly", "-", 0},
                      IntCase{"hexIsNotRead", "0x10", 0}, IntCase{"quoted", "\"300\"", 300},
                      IntCase{"wrapsAt32Bits", "4294967297", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A value with leading blanks reads back trimmed; writing it again must not add its blanks a
// second time, or the line grows with every identical write.
TEST_F(ProfileFile, RewritingAValueWithLeadingBlanksChangesNothing) {
    Write("[Default]\r\nA = 1\r\n");
    CProfile profile(m_path);
    ASSERT_TRUE(profile.WriteProfileString("Default", "A", "\t\tww"));
    const std::string once = Read();
    // The space that stood after the equals sign is gone, because the value brings its own leading
    // blanks; the space before the sign belongs to the key's side and stays.
    EXPECT_EQ(once, "[Default]\r\nA =\t\tww\r\n");
    // The file's blanks after the equals sign are now the two tabs. Keeping them and adding the
    // value's own would give four tabs, and two more with each further write.
    ASSERT_TRUE(profile.WriteProfileString("Default", "A", "\t\tww"));
    EXPECT_EQ(Read(), once);
    // The value reads back without its tabs, so this case cannot go in the ProfileWrite table,
    // whose body expects to read exactly what it wrote.
    EXPECT_EQ(profile.GetProfileString("Default", "A", "<default>"), "ww");
}

// One write to the [Default] section. The last field is the complete file afterwards, not just the
// changed line, so each row also proves that the rest was kept.
struct WriteCase {
    const char* name;
    const char* before; // nullptr: no file
    const char* key;
    const char* value;
    const char* after;
};

class ProfileWrite : public ProfileFile, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(ProfileWrite, ChangesOnlyItsOwnLine) {
    const WriteCase& c = GetParam();
    // Without a text to start from no file is made, and the write itself has to create it.
    if (c.before != nullptr) {
        Write(c.before);
    }
    CProfile profile(m_path);
    ASSERT_TRUE(profile.WriteProfileString("Default", c.key, c.value));
    EXPECT_EQ(Read(), c.after);
    // Reads through the object that made the write, so a stale copy of the earlier content would
    // show. A new row therefore needs a value that survives reading: no blanks at its ends and no
    // enclosing quotes.
    EXPECT_EQ(profile.GetProfileString("Default", c.key, "<default>"), c.value);
}

// A new file gets CRLF, while an existing one keeps the ending it uses. Replacing keeps the line
// up to the value, so "  callerid = old  " becomes "  callerid = 9", with the old trailing blanks
// dropped. A new key goes after the section's last key and before the blank line that separates it
// from [Other]. If the last line has no ending it gets one first: "[Default]\nA=1" becomes
// "[Default]\nA=1\nB=2\n", since otherwise the result would read "A=1B=2".
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWrite,
    ::testing::Values(
        WriteCase{"newFileGetsCrlf", nullptr, "CallerID", "123", "[Default]\r\nCallerID=123\r\n"},
        WriteCase{"replaceKeepsRest",
                  "; bench 4\n[Default]\nCountry=30\nCallerID=old\n\n[Other]\nX = 1\n", "CallerID",
                  "new", "; bench 4\n[Default]\nCountry=30\nCallerID=new\n\n[Other]\nX = 1\n"},
        WriteCase{"replaceKeepsKeySpellingAndSpacing", "[DEFAULT]\r\n  callerid = old  \r\n",
                  "CallerID", "9", "[DEFAULT]\r\n  callerid = 9\r\n"},
        WriteCase{"crlfStaysCrlf", "[Default]\r\nA=1\r\n", "B", "2", "[Default]\r\nA=1\r\nB=2\r\n"},
        WriteCase{"appendsAtEndOfSection", "[Default]\nA=1\n\n[Other]\nC=3\n", "B", "2",
                  "[Default]\nA=1\nB=2\n\n[Other]\nC=3\n"},
        WriteCase{"appendsAfterUnterminatedLastLine", "[Default]\nA=1", "B", "2",
                  "[Default]\nA=1\nB=2\n"},
        WriteCase{"appendsSection", "[Other]\nC=3", "B", "2", "[Other]\nC=3\n[Default]\nB=2\n"},
        WriteCase{"emptySection", "[Default]\n[Other]\n", "B", "2", "[Default]\nB=2\n[Other]\n"},
        WriteCase{"emptyValue", "[Default]\nA=1\n", "A", "", "[Default]\nA=\n"},
        WriteCase{"valueFromEmpty", "[Default]\nA=\n", "A", "5", "[Default]\nA=5\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileFile, WriteIntIsDecimalText) {
    CProfile profile(m_path);
    ASSERT_TRUE(profile.WriteProfileInt("Default", "Country", -12));
    EXPECT_EQ(Read(), "[Default]\r\nCountry=-12\r\n");
    // The default differs from the stored number, so a failed read cannot pass as -12.
    EXPECT_EQ(profile.GetProfileInt("Default", "Country", 30), -12);
}

TEST_F(ProfileFile, WriteCreatesTheFolderAndLeavesNoTemporaryFile) {
    // Neither "a" nor "b" exists, so the write has to create two levels of folders.
    const fs::path nested = m_dir / "a" / "b" / "probix.ini";
    CProfile profile(nested.string());
    ASSERT_TRUE(profile.WriteProfileString("Default", "DTMFStr", "*3#"));
    EXPECT_EQ(profile.GetProfileString("Default", "DTMFStr", ""), "*3#");
    std::vector<std::string> left;
    // Entries lists m_dir, which holds just "a" here, so the folder of the nested profile is
    // listed separately.
    for (const auto& e : fs::directory_iterator(nested.parent_path())) {
        left.push_back(e.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{"probix.ini"});
}

TEST_F(ProfileFile, FailedWriteReturnsFalseAndChangesNothing) {
    Write("[Default]\nA=1\n");
    // The folder of this profile is a regular file, so nothing can be created under it.
    CProfile blocked((fs::path(m_path) / "probix.ini").string());
    EXPECT_FALSE(blocked.WriteProfileString("Default", "A", "2"));
    EXPECT_FALSE(blocked.WriteProfileInt("Default", "A", 2));
    // The regular file that blocks the path is the fixture's own profile, so this shows that the
    // failed writes did not replace it with a folder to make room.
    EXPECT_EQ(Read(), "[Default]\nA=1\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"probix.ini"});
}

// Each failed write says why, for the warning the program gives.
TEST_F(ProfileFile, FailedWriteSaysWhy) {
    Write("[Default]\nA=1\n");
    fs::create_directories(m_dir / "folder.ini");
    // Strings are owned here because the paths are built at run time from m_dir.
    struct Case {
        std::string path;
        std::string value;
        std::string why;
    };
    // The first two rows fail on the path, the third on the value while its path is good. "Not a
    // directory" is the system's usual text for ENOTDIR, so that row depends on its wording. The
    // third message names the key and not the value.
    for (const Case& c : {
             Case{(fs::path(m_path) / "probix.ini").string(), "2",
                  "Not a directory, and an unread file is left as it is"},
             Case{(m_dir / "folder.ini").string(), "2",
                  "it is a folder, and an unread file is left as it is"},
             Case{m_path, "two\nlines", "\"A\" cannot be stored as a line of the file"},
         }) {
        CProfile profile(c.path);
        // The error text is empty before the first write, so what is compared afterwards must come
        // from the write just refused.
        EXPECT_EQ(profile.WriteError(), "");
        EXPECT_FALSE(profile.WriteProfileString("Default", "A", c.value)) << c.path;
        EXPECT_EQ(profile.WriteError(), c.why) << c.path;
    }
    EXPECT_EQ(Read(), "[Default]\nA=1\n");
}

TEST_F(ProfileFile, UnreadableProfileIsNotOverwritten) {
    fs::create_directory(m_path);
    // A file inside shows whether the write cleared the folder to put a profile in its place;
    // checking for the folder alone would miss one that was emptied or made again.
    const fs::path inside = fs::path(m_path) / "keep.txt";
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // profile is touched.
    std::ofstream(inside) << "x";
    CProfile profile(m_path);
    EXPECT_FALSE(profile.WriteProfileString("Default", "A", "1"));
    EXPECT_TRUE(fs::is_directory(m_path));
    EXPECT_TRUE(fs::exists(inside));
}

// Unlike the other tables this one varies the section as well, since section, key and value are
// each checked.
struct RejectCase {
    const char* name;
    const char* section;
    const char* key;
    const char* value;
};

class ProfileReject : public ProfileFile, public ::testing::WithParamInterface<RejectCase> {};

// A line break or a delimiter in a name or value would add or hide other keys.
TEST_P(ProfileReject, RefusesWhatWouldBreakTheFile) {
    const RejectCase& c = GetParam();
    Write("[Default]\nCountry=30\n");
    CProfile profile(m_path);
    EXPECT_FALSE(profile.WriteProfileString(c.section, c.key, c.value));
    // The return value alone would not show a file that was changed before the refusal.
    EXPECT_EQ(Read(), "[Default]\nCountry=30\n");
}

// Each row would read back as something else if stored. The value "a\nCountry=5" would add a line
// of its own that sets Country. Key "A=B" with value "1" would give "A=B=1", which reads as key
// "A" with value "B=1". A key of two spaces is empty once trimmed, "[X]" would start its line like
// a section header, and "De]fault" would close its header early.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileReject,
                         ::testing::Values(RejectCase{"lfInValue", "Default", "PlayFile0",
                                                      "a\nCountry=5"},
                                           RejectCase{"crInValue", "Default", "PlayFile0", "a\rb"},
                                           RejectCase{"lfInKey", "Default", "A\nB", "1"},
                                           RejectCase{"equalsInKey", "Default", "A=B", "1"},
                                           RejectCase{"emptyKey", "Default", "  ", "1"},
                                           RejectCase{"bracketKey", "Default", "[X]", "1"},
                                           RejectCase{"bracketInSection", "De]fault", "A", "1"},
                                           RejectCase{"emptySection", "", "A", "1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A UTF-16 file's bytes, byte-order mark first, from its code units.
std::string Utf16(std::u16string_view units, bool bigEndian = false) {
    // The mark is written in the same byte order as the units that follow, as a reader needs it to
    // tell the two orders apart.
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    // Goes by code units and checks nothing. A character above U+FFFF arrives as its two
    // surrogates, U+1F4DE as D83D DCDE, and a lone surrogate passes through too, which a row with
    // an invalid file relies on.
    for (const char16_t u : units) {
        // For U+00EB the high byte is 00 and the low byte EB, so it is stored as EB 00 in
        // little-endian and 00 EB in big-endian order.
        const char high = static_cast<char>(u >> 8);
        const char low = static_cast<char>(u & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}

// Selects the call that the shared body makes, and with it the meaning of the expected text in a
// row.
enum class Op { Read, ReadInt, Write };

// File, expected text and value are std::string and not const char*, because UTF-16 text holds
// zero bytes at which a C string would end. The trailing fields have defaults, so read rows leave
// them out.
struct HandEditedCase {
    const char* name;
    std::string file;
    Op op;
    const char* key;
    std::string expected;   // Read: the value, "<default>" when missing; ReadInt: the number in
                            // decimal (default 30); Write: the whole file afterwards
    std::string value = {}; // Write: the value written
    bool refused = false;   // Write: the store declines and leaves the file alone
};

// Googletest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of the type. Without it the output would be a dump of the object's bytes.
void PrintTo(const HandEditedCase& c, std::ostream* os) {
    *os << c.name;
}

// Values pass through CProfile as UTF-8 even when the file is UTF-16: U+00EB in the file reads as
// the bytes C3 AB, and a written C3 A9 is stored as the unit 00E9. The value "Jos\xE9" is not
// valid UTF-8, has no UTF-16 form and is therefore refused.
class ProfileHandEdited : public ProfileFile,
                          public ::testing::WithParamInterface<HandEditedCase> {};

// Files as a technician's editor may leave them, read and written as the platform does.
TEST_P(ProfileHandEdited, ReadsAndWritesAsThePlatform) {
    const HandEditedCase& c = GetParam();
    Write(c.file);
    CProfile profile(m_path);
    switch (c.op) {
    case Op::Read:
        EXPECT_EQ(profile.GetProfileString("Default", c.key, "<default>"), c.expected);
        break;
    case Op::ReadInt:
        // The number is turned into text so that one expected field serves all three operations.
        // The default 30 differs from the numbers expected in the rows.
        EXPECT_EQ(std::to_string(profile.GetProfileInt("Default", c.key, 30)), c.expected);
        break;
    case Op::Write:
        EXPECT_EQ(profile.WriteProfileString("Default", c.key, c.value), !c.refused);
        // Runs for refused writes as well; their rows repeat the original file as the expected
        // text.
        EXPECT_EQ(Read(), c.expected);
        // A refused value was not stored, so there is nothing to read back.
        if (!c.refused) {
            EXPECT_EQ(profile.GetProfileString("Default", c.key, "<default>"), c.value);
        }
        // Checked after success and refusal alike, so neither may leave a temporary file beside
        // the profile.
        EXPECT_EQ(Entries(), std::vector<std::string>{"probix.ini"});
        break;
    }
}

// A new line takes the file's first ending, with one exception: in "newCrLineBeforeBlankLfLine"
// that is CR, but "B=2\r" before the blank line's "\n" would fuse into one CRLF and swallow the
// blank line, so CRLF is written and the "\n" stays. In "utf16KeepsEveryOtherByte" just the 1
// changes, and the mixed endings around it stay. A UTF-8 mark makes the first line something other
// than "[Default]", so the key under it is not found and a write appends a second section.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileHandEdited,
    ::testing::Values(
        // Line endings: CR, LF and CRLF each end a line.
        HandEditedCase{"crOnly", "[Default]\rCallerID=7\r", Op::Read, "CallerID", "7"},
        HandEditedCase{"crBeforeCrlf", "[Default]\r\r\nCallerID=7\r\r\n", Op::Read, "CallerID",
                       "7"},
        HandEditedCase{"oneLoneCr", "[Default]\nCountry=44\rCallerID=7\n", Op::Read, "CallerID",
                       "7"},
        HandEditedCase{"keyBeforeLoneCr", "[Default]\nCountry=44\rCallerID=7\n", Op::ReadInt,
                       "Country", "44"},
        HandEditedCase{"sectionEndsAtLoneCr", "[Default]\rA=1\r[Other]\rCallerID=7\r", Op::Read,
                       "CallerID", "<default>"},
        HandEditedCase{"crOnlySameValue", "[Default]\rCallerID=7\r", Op::Write, "CallerID",
                       "[Default]\rCallerID=7\r", "7"},
        HandEditedCase{"crOnlyInPlace", "[Default]\rCallerID=5\rCountry=44\r", Op::Write,
                       "CallerID", "[Default]\rCallerID=70\rCountry=44\r", "70"},
        HandEditedCase{"crOnlyNewKey", "[Default]\rCallerID=7\r", Op::Write, "Country",
                       "[Default]\rCallerID=7\rCountry=44\r", "44"},
        HandEditedCase{"crOnlyNewSection", "[Other]\rC=3\r", Op::Write, "CallerID",
                       "[Other]\rC=3\r[Default]\rCallerID=7\r", "7"},
        HandEditedCase{"crOnlyUnterminated", "[Default]\rA=1", Op::Write, "B",
                       "[Default]\rA=1\rB=2\r", "2"},
        HandEditedCase{"mixedKeepsEachEnding", "[Default]\r\nCountry=4\rCallerID=1\n\rDTMFStr=9",
                       Op::Write, "CallerID", "[Default]\r\nCountry=4\rCallerID=77\n\rDTMFStr=9",
                       "77"},
        HandEditedCase{"mixedLoneCrLine", "[Default]\nCountry=44\rCallerID=7\n", Op::Write,
                       "Country", "[Default]\nCountry=5\rCallerID=7\n", "5"},
        HandEditedCase{"mixedLastLine", "[Default]\r\nCountry=4\rCallerID=1\n\rDTMFStr=9",
                       Op::Write, "DTMFStr", "[Default]\r\nCountry=4\rCallerID=1\n\rDTMFStr=*3#",
                       "*3#"},
        HandEditedCase{"mixedNewKeyTakesFirstEnding", "[Default]\nA=1\r\n", Op::Write, "B",
                       "[Default]\nA=1\r\nB=2\n", "2"},
        // A new CR-ended line before an LF must not turn into one CRLF with it.
        HandEditedCase{"newCrLineBeforeBlankLfLine", "[Default]\rA=1\n\n[Other]\rB=9\r", Op::Write,
                       "B", "[Default]\rA=1\nB=2\r\n\n[Other]\rB=9\r", "2"},
        // Quotes: one enclosing pair of either kind goes.
        HandEditedCase{"singleQuotes", "[Default]\r\nCallerName='Bob'\r\n", Op::Read, "CallerName",
                       "Bob"},
        HandEditedCase{"singleQuotedInt", "[Default]\r\nCountry='44'\r\n", Op::ReadInt, "Country",
                       "44"},
        HandEditedCase{"singleQuotesTrimmedFirst", "[Default]\nCallerName=  ' Bob '  \n", Op::Read,
                       "CallerName", " Bob "},
        HandEditedCase{"emptySingleQuotes", "[Default]\nCallerName=''\n", Op::Read, "CallerName",
                       ""},
        HandEditedCase{"loneSingleQuote", "[Default]\nCallerName='\n", Op::Read, "CallerName", "'"},
        HandEditedCase{"mismatchedQuotes", "[Default]\nCallerName='Bob\"\n", Op::Read, "CallerName",
                       "'Bob\""},
        HandEditedCase{"onePairOnly", "[Default]\nCallerName=\"'Bob'\"\n", Op::Read, "CallerName",
                       "'Bob'"},
        HandEditedCase{"innerQuotesKept", "[Default]\nCallerName=O'Neil\n", Op::Read, "CallerName",
                       "O'Neil"},
        // UTF-16 files, read and written as UTF-16; a UTF-8 mark is part of the first line.
        HandEditedCase{"utf16LeRead", Utf16(u"[Default]\r\nCallerID=7\r\n"), Op::Read, "CallerID",
                       "7"},
        HandEditedCase{"utf16BeRead", Utf16(u"[Default]\r\nCountry='44'\r\n", true), Op::ReadInt,
                       "Country", "44"},
        HandEditedCase{"utf16NonAsciiRead", Utf16(u"[Default]\nCallerName=Zo\u00EB \U0001F4DE\n"),
                       Op::Read, "CallerName", "Zo\xC3\xAB \xF0\x9F\x93\x9E"},
        HandEditedCase{"utf16LeWrite", Utf16(u"[Default]\r\nCountry=44\r\nCallerID=123\r\n"),
                       Op::Write, "CallerID", Utf16(u"[Default]\r\nCountry=44\r\nCallerID=7\r\n"),
                       "7"},
        HandEditedCase{"utf16LeNewKey", Utf16(u"[Default]\r\nCountry=44\r\n"), Op::Write,
                       "CallerID", Utf16(u"[Default]\r\nCountry=44\r\nCallerID=7\r\n"), "7"},
        HandEditedCase{"utf16BomOnly", Utf16(u""), Op::Write, "CallerID",
                       Utf16(u"[Default]\r\nCallerID=7\r\n"), "7"},
        HandEditedCase{"utf16KeepsEveryOtherByte",
                       Utf16(u"; \u00E9t\u00E9 \U0001F4DE\r[Default]\nCallerName=Zo\u00EB\r\n"
                             u"CallerID=1\r\r\n\u00C4=\u00DF\n[\u65E5\u672C]\rX=\u00E8",
                             true),
                       Op::Write, "CallerID",
                       Utf16(u"; \u00E9t\u00E9 \U0001F4DE\r[Default]\nCallerName=Zo\u00EB\r\n"
                             u"CallerID=*3#\r\r\n\u00C4=\u00DF\n[\u65E5\u672C]\rX=\u00E8",
                             true),
                       "*3#"},
        HandEditedCase{"utf16NonAsciiWrite", Utf16(u"[Default]\r\nCallerName=Bob\r\n"), Op::Write,
                       "CallerName", Utf16(u"[Default]\r\nCallerName=Jos\u00E9\r\n"),
                       "Jos\xC3\xA9"},
        HandEditedCase{"utf16ValueWithoutUtf16Form", Utf16(u"[Default]\r\nCallerName=Bob\r\n"),
                       Op::Write, "CallerName", Utf16(u"[Default]\r\nCallerName=Bob\r\n"),
                       "Jos\xE9", true},
        HandEditedCase{"utf16OddByteRead", Utf16(u"[Default]\r\nCallerID=7\r\n") + "x", Op::Read,
                       "CallerID", "<default>"},
        HandEditedCase{"utf16OddByteNotWritten", Utf16(u"[Default]\r\nCallerID=7\r\n") + "x",
                       Op::Write, "CallerID", Utf16(u"[Default]\r\nCallerID=7\r\n") + "x", "8",
                       true},
        HandEditedCase{"utf16LoneSurrogateNotWritten", Utf16(u"[Default]\r\nA=\xD800\r\n"),
                       Op::Write, "CallerID", Utf16(u"[Default]\r\nA=\xD800\r\n"), "8", true},
        HandEditedCase{"utf8MarkHidesFirstSection", "\xEF\xBB\xBF[Default]\r\nCallerID=7\r\n",
                       Op::Read, "CallerID", "<default>"},
        HandEditedCase{"utf8MarkWriteAddsSection", "\xEF\xBB\xBF[Default]\r\nCallerID=7\r\n",
                       Op::Write, "CallerID",
                       "\xEF\xBB\xBF[Default]\r\nCallerID=7\r\n[Default]\r\nCallerID=8\r\n", "8"}),
    [](const auto& info) { return std::string(info.param.name); });

// Before lone CRs ended lines, a write to a CR-only file appended a second line and left the
// file's other keys unreadable.
TEST_F(ProfileFile, WriteToACrOnlyFileKeepsEveryKeyReadable) {
    Write("[Default]\rCountry=44\rCallerID=5\rCallerName=Bob\r");
    CProfile profile(m_path);
    ASSERT_TRUE(profile.WriteProfileString("Default", "CallerID", "7"));
    // This write must start from the result of the one before. Working from the content first
    // loaded would bring CallerID back to 5.
    ASSERT_TRUE(profile.WriteProfileInt("Default", "Country", 12));
    EXPECT_EQ(Read(), "[Default]\rCountry=12\rCallerID=7\rCallerName=Bob\r");
    EXPECT_EQ(profile.GetProfileInt("Default", "Country", 30), 12);
    EXPECT_EQ(profile.GetProfileString("Default", "CallerID", ""), "7");
    // CallerName is not written by this test; it shows that a line after both changed ones is
    // still a line of its own.
    EXPECT_EQ(profile.GetProfileString("Default", "CallerName", ""), "Bob");
}

TEST_F(ProfileFile, AnInvalidUtf16ProfileSaysWhyItIsLeftAlone) {
    // The text is 23 code units, 46 bytes, plus 2 for the mark. The extra byte makes 49, so the
    // last unit is only half there.
    const std::string broken = Utf16(u"[Default]\r\nCallerID=7\r\n") + "x";
    Write(broken);
    CProfile profile(m_path);
    EXPECT_FALSE(profile.WriteProfileString("Default", "CallerID", "8"));
    EXPECT_EQ(profile.WriteError(), "it is not valid UTF-16, and an unread file is left as it is");
    EXPECT_EQ(Read(), broken);
}

TEST(ProfileDefaultPath, FollowsTheConfigHome) {
    const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copies are taken because setenv may overwrite or release the storage that getenv points to.
    // Later the saved pointers only tell whether a variable was set.
    const std::string keepXdg = savedXdg != nullptr ? savedXdg : "";
    const std::string keepHome = savedHome != nullptr ? savedHome : "";
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    // EXPECT and not ASSERT, so that a mismatch does not skip the restoring at the end and leak
    // these values into later tests.
    EXPECT_EQ(CProfile::DefaultPath("probix"), "/cfg/probix/probix.ini");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    ::setenv("HOME", "/home/tech", 1);
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules ask, and .config
    // under HOME is used as if it were unset.
    EXPECT_EQ(CProfile::DefaultPath("probix"), "/home/tech/.config/probix/probix.ini");
    ::unsetenv("XDG_CONFIG_HOME");
    // The name changes the file but not the folder, which stays "probix" for "bench" too.
    EXPECT_EQ(CProfile::DefaultPath("bench"), "/home/tech/.config/probix/bench.ini");
    // The variable is unset at this point, so one that was not set before needs no further step.
    if (savedXdg != nullptr) {
        ::setenv("XDG_CONFIG_HOME", keepXdg.c_str(), 1);
    }
    if (savedHome != nullptr) {
        ::setenv("HOME", keepHome.c_str(), 1);
    }
}

} // namespace
