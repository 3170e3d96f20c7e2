// Profiles: all-or-nothing opening, saving through the crash-safe writer,
// the recent list and the recovery copy.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "generator/frame.h"
#include "settings/model.h"
#include "settings/profile.h"
#include "support/test_support.h"
#include "text/message_text.h"

namespace padwright {
namespace {

namespace fs = std::filesystem;

using testing::Slurp;

// A state far from the defaults, made the way a player makes it.
Settings Edited() {
    Settings s;
    // The controller and keyboard switches come first because they decide the lists: KEY_SPACE can
    // be picked below only once keys are offered. Each step is checked, so a refused edit does not
    // quietly leave a default behind.
    EXPECT_TRUE(ClickSwitch(s, "ledXbox"));
    EXPECT_TRUE(ClickSwitch(s, "ledKey"));
    EXPECT_TRUE(ClickSwitch(s, "ledDropShot"));
    EXPECT_TRUE(StepNumber(s, "sedtBTSyncTime", +1));
    EXPECT_TRUE(SetText(s, "edtLine1", "Night Owl"));
    EXPECT_TRUE(SetChoice(s, "cboSaverType", "Text Scroll"));
    EXPECT_TRUE(PickBindingEntry(s, "ComboBox28", "KEY_SPACE"));
    return s;
}

using Profile = testing::TempFolderTest;

TEST_F(Profile, SavedProfileOpensToTheSameStateAndScript) {
    const Settings edited = Edited();
    const fs::path f = dir / "night.json";
    ASSERT_TRUE(SaveProfile(edited, f.string()));
    // The file holds the settings text and nothing else.
    EXPECT_EQ(Slurp(f), WriteSettingsText(edited));

    Settings opened;
    ASSERT_TRUE(ClickSwitch(opened, "ledAbuseToggle"));  // something to be replaced
    const Problems problems = OpenProfile(opened, f.string());
    ASSERT_TRUE(problems.empty()) << problems.front();
    // States are compared by their file text; the generated scripts are compared as well, so a
    // difference that reaches the script without showing in the file is noticed.
    EXPECT_EQ(WriteSettingsText(opened), WriteSettingsText(edited));
    // Both scripts get the same fixed time and date, so the clock cannot make them differ.
    const ClockTexts clock{"10:11:12", "2026-12-14"};
    EXPECT_EQ(testing::GeneratedText(opened, clock), testing::GeneratedText(edited, clock));
}

// A profile means what it means to the command line: keys it leaves out
// take their defaults, whatever the window showed before.
TEST_F(Profile, OpeningStartsFromTheDefaults) {
    const fs::path f = Write("part.json", R"({"sedtBTSyncTime": 6000})");
    Settings s = Edited();
    ASSERT_TRUE(OpenProfile(s, f.string()).empty());
    // Defaults plus the one key in the file: the Xbox switch, the name line and the other edits
    // made before opening must be gone.
    Settings expected;
    ASSERT_TRUE(SetNumber(expected, "sedtBTSyncTime", 6000));
    EXPECT_EQ(WriteSettingsText(s), WriteSettingsText(expected));
}

TEST_F(Profile, BrokenFilesChangeNothingAndNameEveryProblem) {
    fs::create_directories(dir / "profiles.d");
    struct Case {
        const char* name;
        std::string text;  // "" for a path that is not a written file
        std::size_t count;                  // how many problems
        std::vector<std::string> problems;  // each problem holds one of these
    };
    // The unfinished object is 17 characters long, so its fault is reported at column 18, just
    // past the end. In the mixed file three keys are wrong and all three are reported, while the
    // valid ledXbox is not applied either. The folder's reason is left open, since an empty text
    // is found in any message.
    const Case cases[] = {
        {"malformed.json", "{\"ledXbox\": true,", 1, {"is broken at line 1, column 18"}},
        {"array.json", "[1, 2]", 1, {"must hold a JSON object"}},
        {"mixed.json", R"({"ledXbox": true, "sedtBTSyncTime": 99999999, "ledKey": "yes", "nosuch": 1})",
         3, {"sedtBTSyncTime: ", "ledKey: ", "nosuch: "}},
        {"newer.json", R"({"padwright": 2, "ledXbox": true})", 1, {"padwright", "version 2"}},
        {"missing.json", "", 1, {"cannot read"}},
        {"profiles.d", "", 1, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty text means that nothing is written: the path is then either missing or the
        // folder made above.
        const fs::path f = c.text.empty() ? dir / c.name : Write(c.name, c.text);
        Settings s = Edited();
        // The text is taken before opening, so that an opening that applied part of the file would
        // show.
        const std::string before = WriteSettingsText(s);
        const Problems problems = OpenProfile(s, f.string());
        EXPECT_EQ(WriteSettingsText(s), before);
        ASSERT_EQ(problems.size(), c.count);
        for (const std::string p : problems) {
            // The path first, as the command line says it, then the problem.
            ASSERT_EQ(p.rfind(f.string() + ": ", 0), 0u) << p;
            // The path is cut off so that a word in a folder or file name cannot satisfy the
            // search.
            const std::string said = p.substr(f.string().size());
            EXPECT_TRUE(std::any_of(c.problems.begin(), c.problems.end(), [&](const std::string& part) {
                return said.find(part) != std::string::npos;
            })) << p;
        }
    }
}

TEST_F(Profile, FailedSavesKeepTheOldFileByteForByte) {
    const std::string old = "{\n  \"ledXbox\": true\n}\n";
    const fs::path keep = Write("keep.json", old);
    fs::create_directories(dir / "folder");
    struct Case {
        fs::path path;
        std::string reason;
    };
    // The paths that cannot take a file: an existing folder, a file in a folder that does not
    // exist, and two devices.
    std::vector<Case> cases = {
        {dir / "folder", "is a folder"},
        {dir / "gone" / "p.json", "no such folder"},
        {"/dev/full", "not a regular file"},
        {"/dev/null", "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        const WriteResult r = SaveProfile(Edited(), c.path.string());
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
        EXPECT_EQ(r.error.rfind(c.path.string(), 0), 0u) << r.error;
    }
    // A save that put a new file in place of its target would have turned the device into an
    // ordinary file.
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_TRUE(fs::is_directory(dir / "folder"));

    if (::geteuid() != 0) {  // root writes into a read-only folder anyway
        ::chmod(dir.c_str(), 0555);
        // The folder is read-only, not the file: a save that builds a new file beside the old one
        // needs to write to the folder. Write permission is given back right after, before the
        // checks, so the folder can be cleaned up whatever they find.
        const WriteResult r = SaveProfile(Edited(), keep.string());
        ::chmod(dir.c_str(), 0755);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find("permission denied"), std::string::npos) << r.error;
    }
    EXPECT_EQ(Slurp(keep), old);
    int files = 0;
    // A true counts as 1; the subfolder is not a regular file, so keep.json alone is expected.
    for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
    EXPECT_EQ(files, 1);  // no temporary left behind
}

// A write that stops part way (here at a file-size limit, as a full disk
// would stop it) leaves the old profile whole.
TEST_F(Profile, WriteCutShortKeepsTheOldFile) {
    const std::string old = WriteSettingsText(Settings{});
    const fs::path f = Write("p.json", old);
    // The size limit and the ignored signal hold for a whole process, so they are set in a child
    // and the test program keeps its own.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // With SIGXFSZ ignored, a write past the limit returns an error instead of killing the child.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // 64 bytes is less than the settings text needs, so the write starts and then fails part
        // way.
        const rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The outcome travels in the exit code: 0 for the expected error, 1 for a save that went
        // through, 2 for another error. The child leaves by _exit, which runs no destructors or
        // exit handlers, so the temporary folder stays for the parent to inspect.
        const WriteResult r = SaveProfile(Edited(), f.string());
        ::_exit(r.ok ? 1 : (r.error.find("cannot write the file") != std::string::npos ? 0 : 2));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal has no exit code to read, so this is checked first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Slurp(f), old);
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(Profile, SavingThroughALinkKeepsTheLink) {
    const fs::path real = Write("real.json", "{}");
    const fs::path link = dir / "link.json";
    fs::create_symlink(real, link);
    // Replacing the path as given would put a plain file where the link was; the save has to land
    // in the file the link points to.
    ASSERT_TRUE(SaveProfile(Edited(), link.string()));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Slurp(real), WriteSettingsText(Edited()));
}

TEST(RecentProfilesTest, NewestFirstEachOnceAtMostEight) {
    RecentProfiles recent;
    // Ten paths are added to a list of eight, so 1 and 2 drop off the end and 10 down to 3 remain.
    for (int i = 1; i <= 10; ++i) recent.add("/p/" + std::to_string(i) + ".json");
    // Adding a path already in the list moves it to the front, so 5 leaves its place between 6 and
    // 4 and the length stays eight.
    recent.add("/p/5.json");
    const std::vector<std::string> expected = {"/p/5.json", "/p/10.json", "/p/9.json", "/p/8.json",
                                               "/p/7.json", "/p/6.json",  "/p/4.json", "/p/3.json"};
    EXPECT_EQ(recent.paths(), expected);
    recent.remove("/p/10.json");
    EXPECT_EQ(recent.paths().size(), 7u);
    EXPECT_EQ(RecentProfiles::FromText(recent.text()).paths(), recent.paths());
}

TEST(RecentProfilesTest, UnreadableListsReadAsEmptyOrCleaned) {
    // A text, an object or null is no list (a page's storage may hold any).
    for (const char* text : {"", "{", "{\"a\": 1}", "42", "null", "\"text\"", "{}", "[[\"/a.json\"]]"})
        EXPECT_TRUE(RecentProfiles::FromText(text).paths().empty()) << text;
    const std::vector<std::string> kept = {"/a.json", "/b.json"};
    // The number, the empty text and the repeated path are dropped one by one; the rest of the
    // list is kept in its order.
    EXPECT_EQ(RecentProfiles::FromText(R"(["/a.json", 3, "", "/b.json", "/a.json"])").paths(), kept);
    std::string many = "[";
    // The comma is left out before the first entry, where i is 0. Twenty different paths show that
    // the limit also holds for a list that is read.
    for (int i = 0; i < 20; ++i) many += (i ? ",\"/" : "\"/") + std::to_string(i) + "\"";
    EXPECT_EQ(RecentProfiles::FromText(many + "]").paths().size(), RecentProfiles::kMax);
}

// A lone surrogate from a page (its three bytes kept) or a file system's own
// bytes: the list is still written, the name's bad bytes replaced.
TEST(RecentProfilesTest, NamesNotInUtf8AreWrittenReplaced) {
    RecentProfiles recent;
    // The literal is split because a hex escape takes all the hex digits that follow, and the b of
    // b.json is one.
    recent.add("/p/a\xed\xa0\x80" "b.json");
    recent.add("/p/latin1 \xe9t\xe9.json");
    recent.add("/p/ok.json");
    std::string text;
    ASSERT_NO_THROW(text = recent.text());
    const std::vector<std::string> read = RecentProfiles::FromText(text).paths();
    ASSERT_EQ(read.size(), 3u) << text;
    EXPECT_EQ(read[0], "/p/ok.json");
    // Each stray byte becomes the replacement character U+FFFD, three bytes in UTF-8.
    EXPECT_EQ(read[1], "/p/latin1 \xef\xbf\xbdt\xef\xbf\xbd.json");
    EXPECT_EQ(read[2].substr(0, 4), "/p/a");
    // ValidUtf8 returning the name unchanged shows it is valid, without fixing how many
    // replacement characters stand for the surrogate.
    EXPECT_EQ(read[2], ValidUtf8(read[2]));
}

TEST(ProfileFileNameTest, OnlyTheProfilesSuffixCounts) {
    const std::pair<std::string, std::string> cases[] = {
        {"Aim v2.1", "Aim v2.1.json"},
        {"night", "night.json"},
        {"  night owl \t", "night owl.json"},
        {"Night.JSON", "Night.JSON"},
        {"p1.json", "p1.json"},
        {"notes.txt", "notes.txt.json"},
        {"a\xed\xa0\x80", "a\xef\xbf\xbd.json"},             // a lone surrogate is one character
        {"a\xed\xa0", "a\xef\xbf\xbd\xef\xbf\xbd.json"},             // bytes cut short are each one
        {"caf\xe9", "caf\xef\xbf\xbd.json"},
        {"", ""},
        {" \t ", ""},
    };
    // Blanks around the name are trimmed and the suffix is matched in any case. Another ending is
    // part of the name, so notes.txt gains .json, and a blank name stays empty instead of becoming
    // a bare suffix.
    for (const auto& [typed, file] : cases) EXPECT_EQ(ProfileFileName(typed), file) << typed;
    EXPECT_TRUE(HasSuffix("x.Gpc", ".gpc"));
    // The dot belongs to the suffix, so a name made of the same letters without it does not match.
    EXPECT_FALSE(HasSuffix("gpc", ".gpc"));
    EXPECT_EQ(WithSuffix("Aim v2.1", ".gpc"), "Aim v2.1.gpc");
}

TEST(RecoveryTest, ReadsBackTheStateProfileAndMark) {
    const Recovery written{Edited(), "/home/p/night owl.json", false};
    const std::optional<Recovery> read = ReadRecoveryText(RecoveryText(written));
    ASSERT_TRUE(read);
    // The settings are compared through their file text, as for profiles.
    EXPECT_EQ(WriteSettingsText(read->settings), WriteSettingsText(written.settings));
    EXPECT_EQ(read->profilePath, written.profilePath);
    EXPECT_FALSE(read->clean);
    // The mark is read back in its other state too, so a reader that always gave false would fail.
    EXPECT_TRUE(ReadRecoveryText(RecoveryText({Settings{}, "", true}))->clean);
}

TEST(RecoveryTest, AProfilePathNotInUtf8IsKeptReplaced) {
    std::string text;
    ASSERT_NO_THROW(text = RecoveryText({Edited(), "/p/caf\xe9.json", false}));
    const std::optional<Recovery> read = ReadRecoveryText(text);
    ASSERT_TRUE(read) << text;
    // The bad byte costs one character of the path; the copy is still read and its settings come
    // back whole.
    EXPECT_EQ(read->profilePath, "/p/caf\xef\xbf\xbd.json");
    EXPECT_EQ(WriteSettingsText(read->settings), WriteSettingsText(Edited()));
}

TEST(RecoveryTest, CopiesThatDoNotReadBackWholeAreIgnored) {
    const std::string good = RecoveryText({Edited(), "", false});
    // Each case has one fault: empty text, a copy cut in half, a number below its minimum of 1000,
    // a mark that is not a boolean, a missing profile, and settings that are not an object. One
    // bad part rejects the whole copy, so a state is not half restored.
    const std::string cases[] = {
        "",
        good.substr(0, good.size() / 2),
        R"({"clean": false, "profile": "", "settings": {"sedtBTSyncTime": 1}})",
        R"({"clean": "no", "profile": "", "settings": {}})",
        R"({"clean": false, "settings": {}})",
        R"({"clean": false, "profile": "", "settings": []})",
    };
    for (const std::string& text : cases) EXPECT_FALSE(ReadRecoveryText(text)) << text;
}

}  // namespace
}  // namespace padwright
