// The Win32 side of the platform layer and padwright.exe under Windows' own
// rules (run under wine on the build machine): standard output carries the
// script's CR LF as it is, a file is replaced in one step even when it
// exists, the same-file test reads the file index (every inode is 0 here),
// names and arguments are UTF-8, '\' separates folders, the regional time
// picture goes through the same clock-text rules, and the whole golden
// corpus comes out of padwright.exe byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/document.h"
#include "generator/clock_texts.h"
#include "generator/frame.h"
#include "platform/file_read.h"
#include "platform/platform.h"
#include "platform/safe_write.h"
#include "platform/win32_locale.h"
#include "settings/settings_file.h"
#include "support/test_support.h"
#include "text/message_text.h"

namespace padwright {
namespace {

namespace fs = std::filesystem;
using testing::Outcome;
using testing::RunProgram;
using testing::Slurp;

// Starts padwright.exe as a child process in a temporary folder and compares its exit status,
// output and files with texts generated inside the test process. The later tests call the platform
// functions directly, for path names, time pictures, file access and the lock. Paths pass through
// FromUtf8 and Utf8 at each crossing between std::filesystem and the UTF-8 strings the program
// takes. kClock ties both sides together: the same two texts go to the child as --time and --date
// and into the expected script, so a byte comparison does not depend on when the test runs.
const ClockTexts kClock{"23:59:59", "31/12/2026"};

// A path from UTF-8, as the program's arguments carry it.
fs::path FromUtf8(const std::string& text) {
    // The cast to char8_t selects the path constructor that reads UTF-8. From plain char the
    // library would assume the system's narrow encoding on Windows, and a name such as "Skript
    // ✓.gpc" could come out as another name.
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}
// The way back from FromUtf8. Since C++20 u8string() returns a std::u8string, which does not
// convert to std::string, so the bytes are copied through a cast. path::string() would go through
// the narrow encoding instead.
std::string Utf8(const fs::path& p) {
    const std::u8string s = p.u8string();
    return std::string(reinterpret_cast<const char*>(s.data()), s.size());
}

class WindowsProgram : public testing::TempFolderTest {
protected:
    // Takes the arguments by value so that the program's path can be put in front without touching
    // the caller's list. RunProgram leaves its captures of stdout and stderr in dir, which a test
    // that counts the files there has to include.
    Outcome Run(std::vector<std::string> args) {
        args.insert(args.begin(), PADWRIGHT_BINARY);
        return RunProgram(args, dir);
    }
    // Matches a run of the program only when that run is given kClock's time and date and no
    // settings file.
    std::string DefaultScript() { return testing::GeneratedText(Settings{}, kClock); }
};

TEST_F(WindowsProgram, StandardOutputCarriesTheScriptsBytesAsTheyAre) {
    const Outcome o = Run({"generate", "--time", kClock.time, "--date", kClock.date});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out.find("\r\r\n"), std::string::npos) << "text mode turned CR LF into CR CR LF";
    EXPECT_EQ(o.out, DefaultScript());
}

TEST_F(WindowsProgram, OutputReplacesAnExistingFileWhole) {
    // The old content is one long run of x, so if the file were written over without being cut,
    // its tail would show up behind any shorter script.
    const fs::path target = Write("script.gpc", std::string(100000, 'x'));
    const Outcome o = Run({"generate", "--time", kClock.time, "--date", kClock.date, "--output", Utf8(target)});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(Slurp(target), DefaultScript());
    // No temporary is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3) << "script.gpc, stdout, stderr";
}

TEST_F(WindowsProgram, AFailedReplaceKeepsTheOldFileAndSaysWhy) {
    const fs::path target = Write("kept.gpc", "old");
    // All three write bits go, because Windows has a single read-only attribute and the library
    // sets it only when no write permission is left.
    fs::permissions(target, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);  // the read-only attribute
    const Outcome o = Run({"generate", "--output", Utf8(target)});
    // Given back before the checks, so that the file can be deleted with the folder even when one
    // of them fails; Windows does not delete a read-only file.
    fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find("cannot write the file: permission denied"), std::string::npos) << o.err;
    EXPECT_EQ(Slurp(target), "old");
}

// With inode 0 for every file, any existing --output looked like the
// settings file; only the file itself, by any spelling, is.
TEST_F(WindowsProgram, OnlyTheSettingsFileItselfIsTheSettingsFile) {
    const fs::path settings = Write("mine.json", WriteSettingsText(Settings{}));
    const fs::path other = Write("other.gpc", "old");
    // The first run names an existing file that is not the settings file, and must be allowed to
    // replace it.
    Outcome o = Run({"generate", "--settings", Utf8(settings), "--output", Utf8(other)});
    EXPECT_EQ(o.status, 0) << o.err;
    std::string otherSpelling = Utf8(settings);
    std::replace(otherSpelling.begin(), otherSpelling.end(), '\\', '/');
    // Turns a path like C:\tmp\mine.json into C:/TMP/MINE.JSON, which Windows resolves to the same
    // file. Only a to z are raised, so the bytes of a UTF-8 letter in the folder's name stay
    // intact.
    std::transform(otherSpelling.begin(), otherSpelling.end(), otherSpelling.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
    o = Run({"generate", "--settings", Utf8(settings), "--output", otherSpelling});
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find("--output names the settings file"), std::string::npos) << o.err;
    // Had the second run gone ahead, the script would now stand where the player's settings were.
    EXPECT_EQ(Slurp(settings), WriteSettingsText(Settings{}));
}

TEST_F(WindowsProgram, NamesAndArgumentsAreUtf8) {
    const fs::path folder = dir / FromUtf8("Prófil ✓ Ωmega");
    fs::create_directories(folder);
    Settings s;
    s.ledPS = false;
    s.ledXbox = true;
    std::ofstream(folder / FromUtf8("Spieler ü.json"), std::ios::binary) << WriteSettingsText(s);
    const std::string input = Utf8(folder / FromUtf8("Spieler ü.json"));
    const std::string output = Utf8(folder / FromUtf8("Skript ✓.gpc"));
    // The date mixes a Latin letter with Japanese ones, which the usual Windows code pages do not
    // hold together, so a detour through one of them would change the script.
    const Outcome o = Run({"generate", "--settings", input, "--time", "12:00:00", "--date", "ÿ 日付", "--output", output});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(Slurp(folder / FromUtf8("Skript ✓.gpc")), testing::GeneratedText(s, {"12:00:00", "ÿ 日付"}));
    // A problem names the file as the player wrote it.
    const Outcome missing = Run({"generate", "--settings", Utf8(folder / FromUtf8("Nicht da ß.json"))});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("Nicht da ß.json"), std::string::npos) << missing.err;
}

TEST_F(WindowsProgram, CheckReadsAScriptFileAndStandardInput) {
    const fs::path script = Write("clean.gpc", DefaultScript());
    EXPECT_EQ(Run({"check", Utf8(script)}).status, 0);
    const Outcome folder = Run({"check", Utf8(dir)});
    EXPECT_EQ(folder.status, 2);
    EXPECT_NE(folder.err.find("is a folder"), std::string::npos) << folder.err;
    EXPECT_EQ(Run({"check", "-"}).status, 0) << "an empty standard input is a clean script";
}

TEST(WindowsPaths, BackslashesSeparateFolders) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {{"C:\\Users\\ann\\Night.json", "Night.json"}, {"C:/Users/ann/Day.json", "Day.json"},
                 {"rel\\mixed/Both.json", "Both.json"},        {"D:Drive.json", "Drive.json"},
                 {"Plain.json", "Plain.json"}};
    // In "D:Drive.json" no separator follows the drive, so the colon itself has to end the part
    // that is cut off.
    for (const auto& c : cases) EXPECT_EQ(platform::FileNameOf(c.path), c.name) << c.path;
    Document doc;
    // An empty result from open means success. The profile name then loses both the folders and
    // the extension.
    ASSERT_TRUE(doc.open(WriteSettingsText(Settings{}), "C:\\Users\\ann\\Night Mode.json").empty());
    EXPECT_EQ(doc.profileName(), "Night Mode");
}

TEST(WindowsClock, TimePicturesBecomeThePatternsTheClockRulesRead) {
    const struct {
        const char* picture;
        const char* pattern;
        int hour;
        const char* time;
    } cases[] = {
        {"HH:mm:ss", "%H:%M:%S", 7, "07:05:09"},
        {"H:mm:ss", "%-H:%M:%S", 7, "7:05:09"},
        {"h:mm:ss tt", "%-I:%M:%S %p", 19, "7:05:09 PM"},
        {"hh:mm:ss tt", "%I:%M:%S %p", 0, "12:05:09 AM"},
        {"tt hh:mm:ss", "%p %I:%M:%S", 13, "PM 01:05:09"},
        {"HH.mm.ss", "%H.%M.%S", 23, "23.05.09"},
        {"HH'h'mm", "%Hh%M", 8, "08:05:09"},  // no seconds: the separator is the C locale's
        {"H 'o''clock' mm", "%-H o'clock %M", 8, "8:05:09"},
    };
    // Each picture is checked twice, as a pattern and as the finished time. A doubled letter pads
    // the hour and a single one does not: at 7, HH gives 07 and H gives 7. A small h counts to
    // twelve, so hour 0 becomes 12 AM and 13 becomes 01 PM. Inside quotes two quote marks stand
    // for one, which turns 'o''clock' into o'clock.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        EXPECT_EQ(TimePatternFromPicture(c.picture), c.pattern);
        std::tm t{};
        t.tm_hour = c.hour;
        t.tm_min = 5;
        t.tm_sec = 9;
        ClockFormats f;
        f.time = TimePatternFromPicture(c.picture);
        f.am = "AM";
        f.pm = "PM";
        f.codeset = "UTF-8";
        EXPECT_EQ(ClockTextsWith(t, f, std::string("14.12.2026")).time, c.time);
    }
}

// The real clock and region differ from machine to machine, so only the rules for a clock text are
// checked, not the text itself.
TEST(WindowsClock, TheRegionalClockGivesTextsTheScriptCanHold) {
    const ClockTexts now = CurrentClockTexts();
    EXPECT_FALSE(now.time.empty());
    EXPECT_FALSE(now.date.empty());
    EXPECT_EQ(ClockTextProblem(now.time), "");
    EXPECT_EQ(ClockTextProblem(now.date), "");
}

class WindowsFiles : public testing::TempFolderTest {};

TEST_F(WindowsFiles, TheWriterReplacesAndTheReaderReadsUtf8Names) {
    const std::string file = Utf8(dir / FromUtf8("Zustand ✓.json"));
    ASSERT_TRUE(WriteOwnFile(file, "first"));
    ASSERT_TRUE(WriteOwnFile(file, "second, longer"));  // over the existing file
    std::string text;
    ASSERT_TRUE(ReadFileBounded(file, 100, text));
    EXPECT_EQ(text, "second, longer");
    // The text is 14 bytes long, so a limit of 5 has to give an error and not a shortened text.
    EXPECT_EQ(ReadFileBounded(file, 5, text).error, EFBIG);
    EXPECT_EQ(ReadFileBounded(Utf8(dir / "none.json"), 100, text).reason(), "no such file");
    EXPECT_EQ(ReadFileBounded(Utf8(dir), 100, text).reason(), "is a folder");
    EXPECT_FALSE(WriteFileSafely(Utf8(dir / "no folder" / "x.json"), "x"));
    EXPECT_EQ(PlainReason(platform::kQuotaExceeded), "disk quota exceeded");
}

TEST_F(WindowsFiles, TheLockIsHeldUntilItsOwnerLetsGo) {
    const std::string lock = Utf8(dir / FromUtf8("recovery-ü.lock"));
    {
        platform::ProcessLock held;
        ASSERT_EQ(held.take(lock), 0);
        EXPECT_TRUE(platform::ProcessLock::HeldElsewhere(lock));
        platform::ProcessLock again;
        EXPECT_NE(again.take(lock), 0) << "an existing lock file is never taken over";
    }
    // The file outlives the lock, so its presence alone does not mean that somebody holds it.
    EXPECT_FALSE(platform::ProcessLock::HeldElsewhere(lock));
    EXPECT_TRUE(fs::exists(FromUtf8(lock)));
}

TEST(WindowsGolden, EverySettingsFileGivesItsScriptThroughTheProgram) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::directory_iterator(PADWRIGHT_GOLDEN_DIR))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // A directory iterator promises no order; sorting makes each run go through the files alike.
    std::sort(files.begin(), files.end());
    // Without a lower bound an empty folder would pass: the loop would not run and 0 would equal
    // 0.
    ASSERT_GE(files.size(), 50u) << "the corpus is missing in " << PADWRIGHT_GOLDEN_DIR;
    // The process id keeps two test runs at the same time out of each other's folder.
    const fs::path scratch = fs::temp_directory_path() / ("padwright-golden-" + std::to_string(platform::ProcessId()));
    fs::create_directories(scratch);
    int same = 0;
    for (const fs::path& settings : files) {
        SCOPED_TRACE(settings.filename().string());
        fs::path expectedFile = settings;
        expectedFile.replace_extension(".gpc");
        const std::string expected = Slurp(expectedFile);
        const std::vector<std::string> args = {PADWRIGHT_BINARY, "generate", "--settings", Utf8(settings),
                                               "--time", kClock.time, "--date", kClock.date};
        const Outcome out = RunProgram(args, scratch);
        EXPECT_EQ(out.status, 0) << out.err;
        // Compared inside EXPECT_TRUE so that a difference does not print two whole scripts.
        EXPECT_TRUE(out.out == expected) << "standard output differs from " << expectedFile.filename();
        std::vector<std::string> toFile = args;
        toFile.insert(toFile.end(), {"--output", Utf8(scratch / "script.gpc")});
        const Outcome written = RunProgram(toFile, scratch);
        EXPECT_EQ(written.status, 0) << written.err;
        EXPECT_TRUE(Slurp(scratch / "script.gpc") == expected) << "--output differs from " << expectedFile.filename();
        // A file counts only when both ways of output match.
        same += out.out == expected && Slurp(scratch / "script.gpc") == expected;
    }
    std::error_code ignored;
    // The error code overload keeps a failed clean-up from throwing and ending the test before its
    // count is checked.
    fs::remove_all(scratch, ignored);
    EXPECT_EQ(same, static_cast<int>(files.size()));
    std::printf("%d of %zu golden files byte for byte through padwright.exe\n", same, files.size());
}

}  // namespace
}  // namespace padwright
