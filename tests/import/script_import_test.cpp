// Settings back from scripts: every state tried comes back as one that
// generates its script byte for byte; edited scripts give the nearest state
// with the lines it does not write named; other files are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "import/script_import.h"
#include "settings/model.h"
#include "settings/settings_file.h"
#include "support/test_support.h"
#include "text/message_text.h"

namespace padwright {
namespace {

namespace fs = std::filesystem;
using testing::GeneratedText;
using testing::RandomState;
using testing::Slurp;

// The time and date the golden scripts carry: the tests compare an imported clock with these
// texts, and pass them to GeneratedText when a script needs a known clock.
const ClockTexts kClock{"23:59:59", "31/12/2026"};

// The script the imported state generates once it went through its settings
// file, as `padwright import` prints it, with the clock texts read back.
::testing::AssertionResult RoundTrips(const std::string& script) {
    const ScriptImport imported = ImportScript(script);
    // The verdict is checked first, so that a failure can give the number of the first line the
    // import could not place; 0 stands for an empty list, since line numbers count from 1.
    if (imported.verdict != ScriptImport::Verdict::Exact)
        return ::testing::AssertionFailure() << "not read as exact; " << imported.unaccounted.size()
                                             << " lines not accounted for, first "
                                             << (imported.unaccounted.empty() ? 0 : imported.unaccounted[0]);
    // The state goes through its settings file text rather than straight to the generator, so an
    // imported value that the file cannot hold or that does not load again fails here too.
    Settings reread;
    if (Problems p = LoadSettingsText(WriteSettingsText(imported.settings), reread); !p.empty())
        return ::testing::AssertionFailure() << "its settings file does not read back: " << p.front();
    // The script is generated with the clock that was read, not with kClock, so a wrongly read
    // time or date shows up as differing bytes.
    if (GeneratedText(reread, imported.clock) != script)
        return ::testing::AssertionFailure() << "the settings file read back generates another script";
    return ::testing::AssertionSuccess();
}

TEST(ScriptImport, EveryGoldenScriptComesBackWithItsClock) {
    int count = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(PADWRIGHT_GOLDEN_DIR)) {
        if (e.path().extension() != ".gpc") continue;
        SCOPED_TRACE(e.path().filename().string());
        const std::string script = Slurp(e.path());
        EXPECT_TRUE(RoundTrips(script));
        const ScriptImport imported = ImportScript(script);
        EXPECT_EQ(imported.clock.time, kClock.time);
        EXPECT_EQ(imported.clock.date, kClock.date);
        ++count;
    }
    // An empty or wrong directory would let the loop above pass without checking a single script;
    // this lower bound makes that fail.
    EXPECT_GE(count, 50);
}

// Random states as a player clicks them, with clock texts of several forms.
TEST(ScriptImport, RandomStatesComeBack) {
    // The environment variable sets how many states are tried, for a longer or a shorter run;
    // without it there are 2000.
    const int states = std::getenv("PADWRIGHT_IMPORT_STATES") ? std::atoi(std::getenv("PADWRIGHT_IMPORT_STATES")) : 2000;
    // The states take these clocks in turn by tried % 4, so state 5 gets "11:04:09 PM". Between
    // them they have a suffix, dots, blanks inside the date, and characters of more than one byte
    // in front of the time.
    const std::vector<ClockTexts> clocks = {
        kClock, {"11:04:09 PM", "2026-12-31"}, {"9.05.01", "31. 12. 2026"}, {"上午 9:05:01", "12/31/26"}};
    // The seed is fixed so that the engine gives the same sequence in each run and a failing state
    // can be met again.
    std::mt19937 rng(20261215);
    int failures = 0, tried = 0;
    // The loop ends at the fifth failure, as each one prints a whole settings file. The count
    // printed at the end is therefore of the states really tried, not of those asked for.
    for (; tried < states && failures < 5; ++tried) {
        const Settings s = RandomState(rng);
        const std::string script = GeneratedText(s, clocks[tried % clocks.size()]);
        const ::testing::AssertionResult ok = RoundTrips(script);
        if (!ok) ++failures;
        EXPECT_TRUE(ok) << "random state " << tried << ":\n" << WriteSettingsText(s);
    }
    std::printf("%d of %d random states came back byte for byte\n", tried - failures, tried);
}

// What the script does not show stays as the defaults have it: the whole
// settings file comes back, not only a state that writes the same bytes.
TEST(ScriptImport, SettingsTheScriptDoesNotShowStayAtTheirDefaults) {
    // Each inner list is one state, given as its changes from the defaults; the empty one is the
    // defaults themselves. A switch is on for any value but 0, so {"cyAdvLed49", 0} turns one off.
    const std::vector<std::vector<std::pair<const char*, int>>> states = {
        {},
        {{"ledRapidFire", 1}, {"sedtRapidHold", 250}},
        {{"ledBuildTrack", 1}, {"cyAdvLed49", 0}},
        {{"ledDropShot", 1}, {"OnByDefault10", 1}, {"ledEditReset", 0}},
    };
    for (const auto& changes : states) {
        Settings s;
        for (const auto& [name, value] : changes) {
            const SettingDescriptor* d = FindSetting(name);
            ASSERT_NE(d, nullptr) << name;
            // The descriptor's member pointer tells the kind, and the field is written directly
            // rather than through SetSwitch or SetNumber. Only switches and numbers are handled: a
            // setting of another kind put in the table would be left unchanged without a failure.
            if (auto* b = std::get_if<bool Settings::*>(&d->member)) s.**b = value != 0;
            if (auto* n = std::get_if<Number Settings::*>(&d->member)) (s.**n).value = value;
        }
        const ScriptImport imported = ImportScript(GeneratedText(s, kClock));
        EXPECT_EQ(imported.verdict, ScriptImport::Verdict::Exact);
        // The settings files are compared, not the scripts, because two states can generate the
        // same script while they differ in a setting that the script does not show.
        EXPECT_EQ(WriteSettingsText(imported.settings), WriteSettingsText(s)) << changes.size() << " changes";
    }
}

// Edits by hand: the line numbers named and what is read.
struct Edit {
    // Names the edit in the trace of a failing check.
    const char* what;
    // Changes the lines in place; the test hands it a copy, so no edit sees the one before it.
    std::function<void(std::vector<std::string>&)> apply;
    ScriptImport::Verdict verdict;
    std::vector<int> unaccounted;  // from 1
};

// The line break stands between lines and not after the last: {"a", "b"} becomes "a\r\nb". An
// empty line pushed at the end therefore gives a text that ends in a line break, which is how the
// last of the hand edits works.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
    return text;
}

// The index counts from 0 while the import's line numbers count from 1, so callers add 1 before
// comparing. Only the first match is returned, and -1 means that no line starts this way.
int LineOf(const std::vector<std::string>& lines, std::string_view start) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].starts_with(start)) return static_cast<int>(i);
    return -1;
}

TEST(ScriptImport, HandEditsGiveTheNearestStateAndNameForeignLines) {
    Settings s;
    SetSwitch(s, "ledDropShot", true);
    SetSwitch(s, "ledScreenSaver", true);
    SetNumber(s, "sedtDropShotWait", 300);
    PickBindingEntry(s, "BComboBox9", "PS4_LEFT");
    const std::vector<std::string> original = testing::Split(GeneratedText(s, kClock));
    // The blank at the end of the search text keeps it from matching a define whose name merely
    // begins with Fire.
    const int fireLine = LineOf(original, "define Fire ");
    ASSERT_GE(fireLine, 0);

    const std::vector<Edit> edits = {
        {"a foreign line added",
         [&](auto& l) { l.insert(l.begin() + fireLine + 1, "int MyOwnCounter;"); },
         ScriptImport::Verdict::Closest, {fireLine + 2}},
        {"a line taken out of a block the state writes",
         [&](auto& l) { l.erase(l.begin() + fireLine + 3); },
         ScriptImport::Verdict::Closest, {}},
        {"the binding's define changed to another button",
         [&](auto& l) { l[fireLine] = "define Fire     = PS4_R1;"; },
         ScriptImport::Verdict::Exact, {}},
        {"a define changed to a button no binding offers",
         [&](auto& l) { l[fireLine] = "define Fire     = PS4_NOTHING;"; },
         ScriptImport::Verdict::Closest, {fireLine + 1}},
        {"a line break added at the end by an editor",
         [&](auto& l) { l.push_back(""); },
         ScriptImport::Verdict::Closest, {}},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        std::vector<std::string> lines = original;
        e.apply(lines);
        const ScriptImport imported = ImportScript(Joined(lines));
        EXPECT_EQ(imported.verdict, e.verdict);
        EXPECT_EQ(imported.unaccounted, e.unaccounted);
        // Every setting is still read.
        EXPECT_TRUE(imported.settings.ledDropShot);
        EXPECT_TRUE(imported.settings.ledScreenSaver);
        EXPECT_EQ(imported.settings.sedtDropShotWait.value, 300);
        // Holds for each of the edits, since the define they change belongs to another binding
        // than BComboBox9.
        EXPECT_EQ(BindingText(imported.settings, imported.settings.BComboBox9), "PS4_LEFT");
    }
}

TEST(ScriptImport, AnEditedNumberInAKnownLineIsRead) {
    // Each number changed by hand wherever it stands in a script: the state
    // read has the new value, and the lines that still disagree (another
    // place the same value is written) are named.
    Settings s;
    SetSwitch(s, "ledDropShot", true);
    const std::string before = GeneratedText(s, kClock);
    Settings changed = s;
    SetNumber(changed, "sedtDropShotWait", 730);
    // The lines that depend on the number are found by generating the script twice, with the old
    // and the new value, rather than by listing them here.
    const std::vector<std::string> a = testing::Split(before), b = testing::Split(GeneratedText(changed, kClock));
    // The lines are compared index by index below, which only works while both scripts have the
    // same number of lines.
    ASSERT_EQ(a.size(), b.size());
    std::vector<std::string> edited = a;
    int editedLines = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) {
            edited[i] = b[i];
            ++editedLines;
        }
    // Without a differing line the edited script would be the old one, and the checks below would
    // say nothing about reading a changed number.
    ASSERT_GT(editedLines, 0);
    const ScriptImport imported = ImportScript(Joined(edited));
    // Each place that writes the value was changed, so the edited script equals the one generated
    // for 730 and no line disagrees.
    EXPECT_EQ(imported.verdict, ScriptImport::Verdict::Exact);
    EXPECT_EQ(imported.settings.sedtDropShotWait.value, 730);

    // A value outside the setting's range is no state: the line is named.
    const int line = LineOf(edited, "int DropShotWait");
    if (line >= 0) {
        // Starts again from the script with the old value, so that the line written next is the
        // only edit.
        edited = a;
        edited[line] = "int DropShotWait = 99999;";
        const ScriptImport out = ImportScript(Joined(edited));
        EXPECT_EQ(out.verdict, ScriptImport::Verdict::Closest);
        // The line is looked for among those named rather than compared with the whole list, which
        // leaves room for other lines to be named as well.
        EXPECT_NE(std::find(out.unaccounted.begin(), out.unaccounted.end(), line + 1), out.unaccounted.end());
    }
}

TEST(ScriptImport, TruncatedScriptsAreReadAsFarAsTheyGo) {
    Settings s;
    SetSwitch(s, "ledRapidFire", true);
    SetNumber(s, "sedtRapidHold", 200);
    const std::string script = GeneratedText(s, kClock);
    const std::vector<std::string> lines = testing::Split(script);

    // Cut at the end: the state is still read, the missing lines are said.
    const std::vector<std::string> head(lines.begin(), lines.begin() + lines.size() * 2 / 3);
    const ScriptImport cut = ImportScript(Joined(head));
    EXPECT_EQ(cut.verdict, ScriptImport::Verdict::Closest);
    EXPECT_TRUE(cut.unaccounted.empty());
    ASSERT_EQ(cut.missing.size(), 1u);
    EXPECT_EQ(cut.missing[0].beforeLine, static_cast<int>(head.size()) + 1);
    EXPECT_TRUE(cut.settings.ledRapidFire);

    // Cut in the middle of a line.
    const ScriptImport mid = ImportScript(script.substr(0, script.size() / 2 + 7));
    EXPECT_EQ(mid.verdict, ScriptImport::Verdict::Closest);

    // The header gone: still a script of this program, its lines read.
    const std::vector<std::string> tail(lines.begin() + 40, lines.end());
    const ScriptImport headless = ImportScript(Joined(tail));
    EXPECT_EQ(headless.verdict, ScriptImport::Verdict::Closest);
    EXPECT_TRUE(headless.settings.ledRapidFire);
    EXPECT_EQ(headless.settings.sedtRapidHold.value, 200);
}

// What editors do to a whole script, applied to every script of the golden
// corpus: the settings read are those of the script as written, and the
// edits are set aside in one sentence rather than named line by line.
struct EditorEdit {
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores,
    // and must differ from the other names in the table.
    const char* name;
    // Takes the whole script and returns it edited, because some edits touch the line ends and not
    // just the lines.
    std::function<std::string(const std::string&)> apply;
    std::string_view setAside;  // the sentence
    bool twice = false;         // the script's lines a second time, not accounted for
};

// Splits, changes and joins again with "\r\n" between the lines, so that the edit in the line is
// the only difference from the script.
std::string EachLine(const std::string& script, const std::function<std::string(std::string)>& change) {
    std::vector<std::string> lines = testing::Split(script);
    for (std::string& l : lines) l = change(l);
    return Joined(lines);
}

// The search goes on behind the text just put in, so a replacement that contains the searched text
// is not replaced again. With four blanks made a tab, nine blanks become two tabs and one blank.
// The searched text must not be empty: it would match at each position and the loop would not end.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
    return text;
}

const EditorEdit kEditorEdits[] = {
    {"ReIndented", [](const std::string& t) { return EachLine(t, [](std::string l) { return "    " + l; }); },
     "the blanks differ from Padwright's; the settings were read"},
    {"IndentationRemoved",
     [](const std::string& t) {
         // For a line of blanks only, or an empty one, find_first_not_of gives npos. The minimum
         // turns that into the line's length, so substr returns an empty line instead of throwing.
         return EachLine(t, [](std::string l) { return l.substr(std::min(l.size(), l.find_first_not_of(" \t"))); });
     },
     "the blanks differ from Padwright's; the settings were read"},
    {"SpacesMadeTabs",
     [](const std::string& t) { return EachLine(t, [](std::string l) { return Replaced(l, "    ", "\t"); }); },
     "the blanks differ from Padwright's; the settings were read"},
    {"TrailingBlanksTrimmed",
     [](const std::string& t) {
         // For a line without any other character, find_last_not_of gives npos, and npos + 1 wraps
         // to 0, so the line becomes empty.
         return EachLine(t, [](std::string l) { return l.substr(0, l.find_last_not_of(" \t") + 1); });
     },
     "the blanks differ from Padwright's; the settings were read"},
    {"CarriageReturnLineEnds", [](const std::string& t) { return Replaced(t, "\r\n", "\r"); },
     "the line ends differ from Padwright's; the settings were read"},
    {"LineFeedLineEndsAndOneAtTheEnd", [](const std::string& t) { return Replaced(t, "\r\n", "\n") + "\n"; },
     "the line ends differ from Padwright's; the settings were read"},
    {"CommentAfterEachDefine",
     [](const std::string& t) {
         // Only defines get the comment; the other lines keep their bytes, so the comments are the
         // one thing set aside.
         return EachLine(t, [](std::string l) { return l.starts_with("define ") ? l + " // mine" : l; });
     },
     "the comments differ from Padwright's; the settings were read"},
    {"ReIndentedWithCommentsAndTabs",
     [](const std::string& t) {
         // Three edits at once: a tab in front, blanks inside made tabs, and a comment behind each
         // line that ends in a semicolon. The digits in the comment must not be taken for a value
         // of the script.
         return EachLine(t, [](std::string l) {
             return "\t" + Replaced(l, "    ", "\t") + (l.ends_with(";") ? "\t// mine 123" : "");
         });
     },
     "the blanks and the comments differ from Padwright's; the settings were read"},
    {"TheSameScriptTwiceOver", [](const std::string& t) { return t + "\r\n" + t; }, "", true},
};

// GoogleTest finds this by its name and the argument's type, and uses it to print the parameter;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const EditorEdit& edit, std::ostream* out) { *out << edit.name; }

class EditorEdits : public ::testing::TestWithParam<EditorEdit> {};

// The lines of two settings files that differ, each as "got / expected".
std::string SettingsDiffer(const Settings& got, const Settings& expected) {
    // Settings files are split at "\n", unlike the scripts. An empty result means that both states
    // write the same file.
    const std::vector<std::string> a = testing::Split(WriteSettingsText(got), "\n");
    const std::vector<std::string> b = testing::Split(WriteSettingsText(expected), "\n");
    std::string differ;
    // Runs to the end of the longer file; a line that the shorter one lacks counts as empty and is
    // listed as a difference.
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "", y = i < b.size() ? b[i] : "";
        if (x != y) differ += x + " / expected" + y + "\n";
    }
    return differ;
}

TEST_P(EditorEdits, SettingsAreReadAsFromTheScriptAsWritten) {
    const EditorEdit& edit = GetParam();
    int count = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(PADWRIGHT_GOLDEN_DIR)) {
        if (e.path().extension() != ".gpc") continue;
        SCOPED_TRACE(e.path().filename().string());
        const std::string script = Slurp(e.path());
        const ScriptImport original = ImportScript(script);
        // The settings read from the unedited script are the yardstick for the edited one, so the
        // test stops here if that reading is not exact.
        ASSERT_EQ(original.verdict, ScriptImport::Verdict::Exact);
        const ScriptImport edited = ImportScript(edit.apply(script));
        EXPECT_EQ(edited.verdict, ScriptImport::Verdict::Closest);
        EXPECT_EQ(SettingsDiffer(edited.settings, original.settings), "");
        EXPECT_EQ(edited.clock.time, kClock.time);
        EXPECT_EQ(edited.clock.date, kClock.date);
        EXPECT_EQ(SetAsideInWords(edited.setAside), edit.setAside);
        // An editor's change leaves the program's lines in place, so no gap may be reported, not
        // even when each line differs in its bytes.
        EXPECT_TRUE(edited.missing.empty());
        const std::size_t lines = testing::Split(script).size();
        // A doubled script of 900 lines has 1800, of which one set of 900 belongs to the state and
        // the other 900 are left over. For the other edits no line may be left over.
        EXPECT_EQ(edited.unaccounted.size(), edit.twice ? lines : 0u);
        ++count;
    }
    EXPECT_GE(count, 50);
}

// The last argument gives each test the name of its edit instead of a number, so that one edit can
// be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(ScriptImport, EditorEdits, ::testing::ValuesIn(kEditorEdits),
                         [](const auto& info) { return std::string(info.param.name); });

// One entry of the other controller edited into a define: that line is not
// accounted for, the controller and every other binding stay as written.
TEST(ScriptImport, OneEntryOfTheOtherControllerIsOneLineNotAccountedFor) {
    for (const char* name : {"01-all-on-ps.gpc", "03-all-on-xbox.gpc", "00-defaults.gpc"}) {
        SCOPED_TRACE(name);
        const std::string script = Slurp(fs::path(PADWRIGHT_GOLDEN_DIR) / name);
        // The controller is told from the script's own text, so that the entry put in is sure to
        // be one of the other controller's.
        const bool xbox = script.find("= XB1_") != std::string::npos;
        std::vector<std::string> lines = testing::Split(script);
        const int at = LineOf(lines, "define Fire ");
        ASSERT_GE(at, 0);
        const std::string foreign = xbox ? "PS4_R2;" : "XB1_RT;";
        // Keeps the line up to and including its last blank and replaces the rest: "define Fire
        // = PS4_R2;" becomes "define Fire     = XB1_RT;".
        lines[at] = lines[at].substr(0, lines[at].rfind(' ') + 1) + foreign;
        const ScriptImport original = ImportScript(script), edited = ImportScript(Joined(lines));
        EXPECT_EQ(edited.verdict, ScriptImport::Verdict::Closest);
        EXPECT_EQ(edited.unaccounted, std::vector<int>{at + 1});
        EXPECT_EQ(edited.settings.ledXbox, xbox);
        for (const BindingDescriptor& b : BindingDescriptors()) {
            // Fire is the line that was edited. Bindings the generator does not read are skipped
            // because no script can show them.
            if (!IsReadByGenerator(b) || b.scriptName == "Fire") continue;
            EXPECT_EQ(BindingText(edited.settings, edited.settings.*b.member),
                      BindingText(original.settings, original.settings.*b.member))
                << b.name;
        }
    }
}

// Clock texts in a shared script that no typed clock text may be: the
// script is read, its clock named escaped, and it is never called exact.
TEST(ScriptImport, ClockTextsOfTheCreationLinePassTheRulesOfTypedOnes) {
    const struct {
        std::string time, date;
        // A piece of the message expected, not the whole of it. Bytes of the clock text stand
        // escaped in it, so "\x1b" in the time is looked for as a backslash followed by x1b.
        std::string_view named;
    } cases[] = {
        {"\x1b]0;pwned\x07", "31/12/2026", "the creation line's time \"\\x1b]0;pwned\\x07\" holds a control character"},
        {"12:00:00", "\xe2\x80\xae" "6202/21/13", "the creation line's date \"\\u202e6202/21/13\" holds a control character"},
        {"12:00:00", "31/12\r2026", "the creation line's date"},  // a lone CR breaks the line: no clock read
        {"12:00:00\xff", "31/12/2026", "the creation line's time \"12:00:00\\xff\" is not valid UTF-8"},
        {"12:00 */ 00", "31/12/2026", "the creation line's time \"12:00 */ 00\" holds \"*/\""},
        {std::string(100000, '9'), "31/12/2026", "has 100000 characters, more than 40"},
    };
    Settings s;
    SetSwitch(s, "ledDropShot", true);
    for (const auto& c : cases) {
        // The trace is printed to the terminal, so the control characters of the cases are escaped
        // there as well.
        SCOPED_TRACE(Printable(c.time + " " + c.date));
        const ScriptImport imported = ImportScript(GeneratedText(s, {c.time, c.date}));
        EXPECT_NE(imported.verdict, ScriptImport::Verdict::Exact);
        // A clock text that spoils the creation line may leave a file that is not taken for a
        // script at all. That counts as refused too, and there are then no settings or message to
        // check.
        if (imported.verdict == ScriptImport::Verdict::NotAScript) continue;
        EXPECT_TRUE(imported.settings.ledDropShot);
        if (c.date.find('\r') == std::string::npos) {
            EXPECT_NE(imported.clockProblem.find(c.named), std::string::npos) << imported.clockProblem;
        }
        // The bound shows that a long clock text is not quoted in full: the one of 100000
        // characters must be reported by its length.
        EXPECT_LT(imported.clockProblem.size(), 200u);
        for (char ch : imported.clockProblem) EXPECT_FALSE(ch == '\x1b' || ch == '\x07' || ch == '\r');
    }
}

TEST(ScriptImport, OtherFilesAreNoScript) {
    // A settings file is Padwright's own, yet it must not be taken for a script.
    const std::string settingsFile = WriteSettingsText(Settings{});
    std::string manyLines;
    // Lines that look like declarations of a script but are none that the generator writes, so
    // their number alone must not be enough.
    for (int i = 0; i < 200; ++i) manyLines += "int x" + std::to_string(i) + ";\r\n";
    // The length 14 is given for the binary text because it holds a zero byte, where a plain
    // string would end after four characters. The last text is one byte over the size limit.
    for (const std::string& text : {std::string(), std::string("hello\n"), settingsFile, manyLines,
                                    std::string("/*\r\n\0\1\2 binary", 14), std::string(kScriptImportLimit + 1, 'a')}) {
        // Only the first 20 characters go into the trace, since one of the texts is as long as the
        // limit.
        SCOPED_TRACE(text.substr(0, 20));
        const ScriptImport imported = ImportScript(text);
        EXPECT_EQ(imported.verdict, ScriptImport::Verdict::NotAScript);
        EXPECT_FALSE(imported.why.empty());
    }
}

}  // namespace
}  // namespace padwright
