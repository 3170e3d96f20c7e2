// Versions of the work: kept at each Generate and Save and before each change
// that replaces much, named, compared, brought back as one undo step,
// bounded, and read back from their text as far as it is whole.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/document.h"
#include "import/share_code.h"
#include "settings/model.h"
#include "support/test_support.h"

namespace padwright {
namespace {

// One fixed clock for all tests, so a script made again from equal settings can be compared byte
// for byte. Tests that need another creation line pass texts of their own.
const ClockTexts kClock{"12:00:00", "01/01/2026"};
// The UTF-8 bytes of a right arrow with a space on each side, written as escapes so the expected
// text does not hang on the encoding of the source.
const std::string kArrow = " \xe2\x86\x92 ";

// A document with a clock of its own and a time that moves a second a call.
struct Work {
    Document doc;
    // In milliseconds. The clock adds 1000 before it answers, so the first time handed out is
    // 1'770'000'001'000 and this field equals the last one handed out.
    std::int64_t time = 1'770'000'000'000;
    Work() {
        doc.setClock([] { return kClock; });
        // The lambda holds this object's address, so a Work has to stay where it was made: a
        // copy's document would go on moving the original's time.
        doc.setNow([this] { return time += 1000; });
    }
    // Generate as a front end does: the script made, then delivered.
    std::string generate(const ClockTexts& clock = kClock) {
        // Empty when generation is refused. Making the script and delivering it are separate
        // steps, and it is the delivery that keeps the version, as BoundedByTheirSize shows by
        // calling delivered alone.
        Document::Generated g = doc.generate(clock);
        if (!g.result) return {};
        std::string script(g.result->delivered());
        doc.delivered(script);
        return script;
    }
    // Needs at least one version kept, as the result is dereferenced unchecked. Tests that go on
    // to keep more copy out the id instead of holding the reference.
    const Version& newest() const { return *doc.versions().newest(); }
    std::vector<std::string> causes() const {
        std::vector<std::string> words;
        for (const Version& v : doc.versions().list()) words.push_back(CauseInWords(v));
        return words;
    }
};

// Starts from the default settings, so a change that does nothing gives the text of a profile at
// its defaults.
std::string Profile(const std::function<void(Settings&)>& change) {
    Settings s;
    change(s);
    return WriteSettingsText(s);
}

// The table gives the causes expected in order, and an empty list means the action must keep
// nothing. Whether a change keeps the work first depends on there being work to lose: not
// untouched defaults, not a refused file, not settings the newest version already holds.
TEST(Versions, KeptAtGenerateSaveAndBeforeEachChangeThatReplacesMuch) {
    struct Case {
        const char* what;
        std::function<void(Work&)> action;
        std::vector<std::string> causes;  // the versions kept, oldest first
    };
    const std::string night = Profile([](Settings& s) { ClickSwitch(s, "ledXbox"); });
    // Holds another switch than the pasting case clicks, so the paste really replaces the work.
    const std::string code = ShareCode([] {
        Settings s;
        ClickSwitch(s, "ledDropShot");
        return s;
    }());
    const std::vector<Case> cases = {
        {"Generate", [](Work& w) { w.generate(); }, {"Generated"}},
        {"Generate twice without a change: one version",
         [](Work& w) {
             w.generate();
             // The second clock is one second on, so the two scripts differ in their creation
             // line. One version is still expected, because no setting changed between them.
             w.generate({"12:00:01", "01/01/2026"});
         },
         {"Generated"}},
        {"Save", [](Work& w) { w.doc.saved("/p/night.json"); }, {"Saved"}},
        {"Open over edited work",
         [&](Work& w) {
             // The click makes work that differs from the defaults. Without it the open would keep
             // nothing, as the untouched case below expects.
             w.doc.clickSwitch("ledDropShot");
             w.doc.open(night, "/p/night.json");
         },
         {"Before Open night"}},
        {"Open over the untouched defaults keeps nothing", [&](Work& w) { w.doc.open(night, "/p/night.json"); }, {}},
        {"Open a refused file keeps nothing",
         [](Work& w) {
             // Edited first, so there is work that an accepted file would have kept. The empty
             // list then shows that a refusal leaves the versions alone.
             w.doc.clickSwitch("ledDropShot");
             w.doc.open("{\"ledTeleport\": true}", "/p/bad.json");
         },
         {}},
        {"Open right after Generate: the generated version is the work",
         [&](Work& w) {
             // After the generate the newest version already equals the work, so a "Before Open"
             // version would only repeat it.
             w.doc.clickSwitch("ledDropShot");
             w.generate();
             w.doc.open(night, "/p/night.json");
         },
         {"Generated"}},
        {"Paste a share code",
         [&](Work& w) {
             w.doc.clickSwitch("ledXbox");
             w.doc.pasteShareCode(code);
         },
         {"Before Paste Share Code"}},
        {"Reset everything",
         [](Work& w) {
             w.doc.clickSwitch("ledXbox");
             w.doc.resetAll();
         },
         {"Before Reset everything"}},
        {"Reset a page that is already at its defaults keeps nothing",
         [](Work& w) {
             // The work is changed, but not on the page being reset, so the reset replaces nothing
             // and no version is due.
             w.doc.clickSwitch("ledXbox");
             w.doc.resetPage(Page::pge4Assist);
         },
         {}},
        {"Take pages",
         [](Work& w) {
             w.doc.clickSwitch("ledXbox");
             Settings theirs;
             ClickSwitch(theirs, "ledDropShot");
             w.doc.take(theirs, {}, "code");
         },
         {"Before Take code"}},
        {"Restore",
         [](Work& w) {
             w.doc.clickSwitch("ledXbox");
             Settings last;
             ClickSwitch(last, "ledDropShot");
             // The recovery must be offered before it can be restored. A failure here returns from
             // this lambda alone, and the loop below still compares the causes.
             ASSERT_TRUE(w.doc.offerRecovery(RecoveryText({last, "", false})));
             w.doc.restore(std::nullopt);
         },
         {"Before Restore last session"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh document for each case, so versions kept by an earlier case cannot be counted in
        // a later one.
        Work w;
        c.action(w);
        EXPECT_EQ(w.causes(), c.causes);
    }
}

TEST(Versions, EachKeepsTimeSettingsProfileAndCause) {
    Work w;
    w.doc.clickSwitch("ledXbox");
    w.doc.saved("/p/night.json");
    const Version& v = w.newest();
    // Holds because the clock's answer and the field are the same value, and nothing asks the time
    // after the save. A call that did so before this line would move w.time past the version's.
    EXPECT_EQ(v.time, w.time);
    EXPECT_EQ(v.cause, VersionCause::Saved);
    EXPECT_EQ(v.settings, w.doc.settings());
    EXPECT_EQ(v.profilePath, "/p/night.json");
    // The path is kept whole and the name is worked out from it, without folder and extension.
    EXPECT_EQ(ProfileNameOf(v.profilePath), "night");
    EXPECT_EQ(v.id.size(), 16u);
}

// A delivered script is kept as its clock texts when they and the settings
// make it again byte for byte, and whole when they do not.
TEST(Versions, AGeneratedVersionShowsItsScriptByteForByte) {
    struct Case {
        const char* what;
        ClockTexts clock;
        bool sameTwice;  // the generator makes the same script again
        // True when the version is expected to hold the clock texts and an empty script, false
        // when it must hold the script and no clock texts.
        bool clockAlone;
    };
    const std::vector<Case> cases = {
        {"a plain clock", {"09:41:00", "14.12.2026"}, true, true},
        // Read back at the first " On ", the texts still make the same line.
        {"a time holding the creation line's word", {"9 On 41", "14.12.2026"}, true, true},
        {"a generator that never makes the same script twice", kClock, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Work w;
        if (!c.sameTwice)
            w.doc.setGenerator([n = 0](const Settings& s, const ClockTexts& clock) mutable {
                // Adds a comment line with a number that grows at each call: the first script
                // carries 1, the next 2. Making the script again therefore never matches what was
                // delivered, which forces the whole text to be kept.
                GenerationResult result = Generate(s, clock);
                result.script.add("// " + std::to_string(++n));
                return result;
            });
        w.doc.clickSwitch("ledDropShot");
        const std::string script = w.generate(c.clock);
        ASSERT_FALSE(script.empty());
        const Version& v = w.newest();
        EXPECT_EQ(v.clock.has_value(), c.clockAlone);
        EXPECT_EQ(v.script.empty(), c.clockAlone);
        // The clock passed in is deliberately not the one the script was made with. Were it used,
        // the creation line would read 00:00:00 and the texts would differ.
        EXPECT_EQ(w.doc.versionScript(v, {"00:00:00", "01/01/2000"}).text, script);
        // The read back below is for scripts made again from their clock texts.
        // TheTextReadsBackWhole compares a script kept whole after reading.
        if (!c.sameTwice) continue;
        // And after the text is read back by another session.
        Work later;
        // This session has the ordinary generator and knows just what the text holds, so the same
        // bytes can come only from the stored settings and clock texts.
        ASSERT_TRUE(later.doc.readVersions(w.doc.versionsText()).whole());
        EXPECT_EQ(later.doc.versionScript(later.newest(), kClock).text, script);
    }
}

TEST(Versions, NamesAreTheTypedTextMadeSafe) {
    struct Case {
        std::string typed, kept;
    };
    // In order: plain text stays, outer blanks go, control characters are dropped (a line break,
    // and an escape that leaves its "[31m" behind), a right-to-left override is dropped, a byte
    // that is not UTF-8 becomes the replacement character, 70 letters are cut to 60, and blanks
    // alone give no name.
    const std::vector<Case> cases = {
        {"tournament", "tournament"},
        {"  before the patch  ", "before the patch"},
        {"line\nbreak\x1b[31m", "linebreak[31m"},
        {"\xe2\x80\xae" "reversed", "reversed"},
        {"bad \xff byte", "bad \xef\xbf\xbd byte"},
        {std::string(70, 'a'), std::string(60, 'a')},
        {"   ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Work w;
        w.doc.clickSwitch("ledXbox");
        // Starts with a name, so the last case shows that typing blanks takes the old name off and
        // does not leave "first" in place.
        const std::string id = w.doc.keepVersion("first").id;
        ASSERT_TRUE(w.doc.nameVersion(id, c.typed));
        EXPECT_EQ(w.doc.versions().find(id)->name, c.kept);
        Work later;
        // The cleaned name must survive writing and reading unchanged, so cleaning it a second
        // time may not alter it.
        later.doc.readVersions(w.doc.versionsText());
        EXPECT_EQ(later.newest().name, c.kept);
    }
    Work w;
    EXPECT_FALSE(w.doc.nameVersion("no such id", "x"));
}

TEST(Versions, ChangesFromTheVersionBeforeInTheReviewsWords) {
    Work w;
    w.doc.clickSwitch("ledXbox");
    const std::string first = w.doc.keepVersion("").id;
    w.doc.clickSwitch("ledPolarAssist");
    w.doc.setNumber("sedtPolarRadius", 20);
    w.doc.saved("/p/aim.json");
    // Ids are copied out here because each later step keeps another version, after which newest()
    // means a different one.
    const std::string second = w.newest().id;
    // Keeps a version of its own although the settings are those just saved. That is why the third
    // reports no change, where the second reports two lines.
    w.generate();
    const std::string third = w.newest().id;
    // The oldest version has nothing before it to compare with, so it gets a sentence of its own
    // instead of an empty list, which stands for an unknown id.
    EXPECT_EQ(w.doc.versionChanges(first), std::vector<std::string>{"The oldest version kept"});
    EXPECT_EQ(w.doc.versionChanges(second),
              (std::vector<std::string>{"Profile \"Untitled\"" + kArrow + "\"aim\"",
                                        "AIM ASSIST: 1.Polar Aim Assist on; ADS RADIUS 15" + kArrow + "20"}));
    EXPECT_EQ(w.doc.versionChanges(third), std::vector<std::string>{"No change"});
    EXPECT_TRUE(w.doc.versionChanges("no such id").empty());
}

TEST(Versions, AnyTwoCompareSettingBySettingAndAsScriptLines) {
    Work w;
    w.doc.clickSwitch("ledDropShot");
    // Another time than kClock, so comparing against a script made with the wrong clock would show
    // up as a changed creation line.
    const std::string generated = w.generate({"09:00:00", "01/01/2026"});
    const std::string a = w.newest().id;
    // The second click turns the drop shot off again. The older version has it on and the newer
    // does not, which is why its script lines count as removed.
    w.doc.clickSwitch("ledDropShot");
    w.doc.clickSwitch("ledXbox");
    // The comma runs the save first and then reads the id of the version that save kept.
    const std::string saved = (w.doc.saved("/p/x.json"), w.newest().id);

    // Given newer first, shown older first.
    const std::optional<Document::Comparison> c = w.doc.compareVersions(saved, a);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->older.id, a);
    EXPECT_EQ(c->newer.id, saved);
    // The profile's name, the drop shot and ledXbox: one entry for each difference, with the
    // profile first.
    ASSERT_EQ(c->settings.size(), 3u);
    EXPECT_EQ(c->settings[0], "Profile \"Untitled\"" + kArrow + "\"x\"");
    EXPECT_EQ(c->olderScript.text, generated);
    // The saved version is generated with the other's clock: the creation
    // line is no change, the drop shot's lines are.
    bool creationLineChanged = false, dropShotRemoved = false;
    for (const Document::ComparedLine& line : c->lines) {
        // Unchanged and skipped rows are passed over, so both flags are set by changed lines
        // alone.
        if (line.kind == DiffRow::Kind::Same || line.kind == DiffRow::Kind::Skipped) continue;
        creationLineChanged |= line.text.find("You Created This Script") != std::string::npos;
        dropShotRemoved |= line.kind == DiffRow::Kind::Removed && line.text.find("DropShot") != std::string::npos;
    }
    EXPECT_FALSE(creationLineChanged);
    EXPECT_TRUE(dropShotRemoved);
    EXPECT_NE(c->linesSummary.find("lines changed"), std::string::npos) << c->linesSummary;

    // Comparing a version with itself is allowed: the settings and the scripts each say so in
    // words, and there are no lines to show.
    const std::optional<Document::Comparison> same = w.doc.compareVersions(a, a);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->settings, std::vector<std::string>{"No change"});
    EXPECT_TRUE(same->lines.empty());
    EXPECT_EQ(same->linesSummary, "The scripts are the same line for line");
    EXPECT_FALSE(w.doc.compareVersions(a, "no such id"));
}

// A version whose settings make no script says why instead of lines.
TEST(Versions, AVersionWithoutAScriptSaysWhy) {
    Work w;
    w.doc.setGenerator([](const Settings& s, const ClockTexts& clock) {
        GenerationResult result = Generate(s, clock);
        // An entry in missing makes the generator's result a refusal, though the rest of the
        // script was generated as usual.
        result.missing.push_back({"BComboBox1", "Fire", "BUTTONS"});
        return result;
    });
    // Keeping a version by hand does not need a script, so settings that cannot generate can still
    // be kept.
    const std::string id = w.doc.keepVersion("no fire").id;
    const Document::VersionScript script = w.doc.versionScript(*w.doc.versions().find(id), kClock);
    EXPECT_TRUE(script.text.empty());
    EXPECT_EQ(script.refusal.caption, "Script Not Generated");
    const std::optional<Document::Comparison> c = w.doc.compareVersions(id, id);
    ASSERT_TRUE(c);
    // The refusal tells this from two equal scripts, which give an empty list of lines as well.
    EXPECT_FALSE(c->newerScript.refusal.empty());
    EXPECT_TRUE(c->lines.empty());
}

TEST(Versions, BringingOneBackIsOneUndoStepAndANewVersionWithItsProfile) {
    Work w;
    const std::string night = Profile([](Settings& s) { ClickSwitch(s, "ledXbox"); });
    // An empty answer from open means the profile was taken.
    ASSERT_TRUE(w.doc.open(night, "/p/night.json").empty());
    w.doc.clickSwitch("ledDropShot");
    w.doc.saved("/p/night.json");
    const Settings kept = w.doc.settings();
    const std::string id = w.newest().id;
    ASSERT_TRUE(w.doc.nameVersion(id, "tournament"));
    // Another profile at its defaults, so bringing the version back has to change the profile's
    // path along with the settings. The click after it gives work that must itself be kept first.
    ASSERT_TRUE(w.doc.open(Profile([](Settings&) {}), "/p/other.json").empty());
    w.doc.clickSwitch("ledKey");
    const Settings before = w.doc.settings();

    // The profile's file on disk now holds something else: the work shows
    // as changed against it.
    ASSERT_TRUE(w.doc.bringBack(id, std::string_view(night)));
    EXPECT_EQ(w.doc.settings(), kept);
    EXPECT_EQ(w.doc.profilePath(), "/p/night.json");
    EXPECT_EQ(w.doc.profileName(), "night");
    EXPECT_TRUE(w.doc.unsavedChanges());
    EXPECT_EQ(w.doc.undoText(), "Undo: Bring back \"tournament\"");
    const std::vector<std::string> causes = w.causes();
    // Guards the index below: with fewer than two causes, size() - 2 would wrap round to a huge
    // unsigned number.
    ASSERT_GE(causes.size(), 2u);
    EXPECT_EQ(causes[causes.size() - 2], "Before Bring back \"tournament\"");
    EXPECT_EQ(causes.back(), "Brought back \"tournament\"");
    EXPECT_EQ(w.newest().settings, kept);
    EXPECT_TRUE(w.newest().name.empty());  // the name stays with the version named

    // One undo must give back both the settings and the other profile's path. If they were
    // separate steps, the path would still be the night profile's here.
    ASSERT_TRUE(w.doc.undo());
    EXPECT_EQ(w.doc.settings(), before);
    EXPECT_EQ(w.doc.profilePath(), "/p/other.json");
    EXPECT_EQ(w.doc.redoText(), "Redo: Bring back \"tournament\"");
    ASSERT_TRUE(w.doc.redo());
    EXPECT_EQ(w.doc.settings(), kept);

    // Its profile's file as it was saved: no unsaved changes.
    ASSERT_TRUE(w.doc.bringBack(id, std::string_view(WriteSettingsText(kept))));
    EXPECT_FALSE(w.doc.unsavedChanges());
    EXPECT_FALSE(w.doc.bringBack("no such id", std::nullopt));
}

TEST(Versions, BoundedOldestUnnamedFirstNamedKept) {
    Work w;
    w.doc.clickSwitch("ledXbox");
    const std::string named = w.doc.keepVersion("tournament").id;
    w.doc.clickSwitch("ledXbox");
    const std::string oldestUnnamed = w.doc.keepVersion("").id;
    // A new text each round makes every generate differ from the version before, so each one keeps
    // a version: 250 on top of the two above.
    for (int i = 0; i < 250; ++i) {
        w.doc.setText("edtLine1", "v" + std::to_string(i));
        w.generate();
    }
    const std::vector<Version>& list = w.doc.versions().list();
    // The named version comes on top of the bound and does not use up one of its places.
    EXPECT_EQ(list.size(), kVersionsKept + 1);
    EXPECT_EQ(list.front().id, named);
    EXPECT_FALSE(w.doc.versions().find(oldestUnnamed));
    EXPECT_EQ(list.back().settings.edtLine1, "v249");
    // Of the 251 unnamed versions the oldest 51 went: the one kept by hand and v0 to v49. That
    // leaves v50 to v249, which is 200, behind the named one at index 0.
    EXPECT_EQ(list[1].settings.edtLine1, "v50");

    // Taking a name off lets the bounds take it.
    ASSERT_TRUE(w.doc.nameVersion(named, ""));
    // Without its name it is the oldest unnamed version and one too many, so naming alone applies
    // the bounds, with no new version needed.
    EXPECT_FALSE(w.doc.versions().find(named));
}

// Scripts kept whole (a generator that is not this program's) weigh: the
// versions stay within the bytes of the bound, the newest always kept.
TEST(Versions, BoundedByTheirSize) {
    Work w;
    for (int i = 0; i < 25; ++i) {
        w.doc.setText("edtLine1", "v" + std::to_string(i));
        // No generator makes this text from the settings, so each version carries its million
        // bytes whole. The letter changes with i, from a to y, so no two scripts are alike.
        w.doc.delivered(std::string(1'000'000, 'a' + i % 26));
    }
    std::size_t bytes = 0;
    // One more byte for the line break that ends each version's line in the text.
    for (const Version& v : w.doc.versions().list()) bytes += v.line.size() + 1;
    EXPECT_LE(bytes, kVersionsBytes);
    // Guards against dropping too much: a version weighs a little over a million bytes, so the
    // versions left may fall short of the bound by about one version and no more.
    EXPECT_GE(bytes, kVersionsBytes - 1'100'000);
    EXPECT_EQ(w.newest().settings.edtLine1, "v24");
    // The extra hundred bytes leave room for the format line, which belongs to no version.
    EXPECT_LE(w.doc.versionsText().size(), kVersionsBytes + 100);
}

TEST(Versions, TheTextReadsBackWhole) {
    Work w;
    w.doc.clickSwitch("ledXbox");
    w.generate();
    w.doc.saved("/p/ni\xffght.json");  // a path's bytes that are not UTF-8
    w.doc.keepVersion("before the patch");
    // A script that the settings do not make, so this version tests that a whole script is read
    // back.
    w.doc.delivered("a script of another program");
    Work later;
    const VersionsReading reading = later.doc.readVersions(w.doc.versionsText());
    EXPECT_TRUE(reading.whole());
    EXPECT_EQ(reading.read, 4u);
    // Stops the test before the loop below could index past a shorter list.
    ASSERT_EQ(later.doc.versions().list().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const Version &a = w.doc.versions().list()[i], &b = later.doc.versions().list()[i];
        EXPECT_EQ(a.id, b.id);
        EXPECT_EQ(a.time, b.time);
        EXPECT_EQ(a.cause, b.cause);
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.settings, b.settings);
        EXPECT_EQ(a.clock.has_value(), b.clock.has_value());
        EXPECT_EQ(a.script, b.script);
    }
    // Compared apart from the loop because the path is not the same after reading: the byte that
    // is not UTF-8 is written as the replacement character.
    EXPECT_EQ(later.doc.versions().list()[1].profilePath, "/p/ni\xef\xbf\xbdght.json");
    // Read twice: nothing new.
    const std::uint64_t revision = later.doc.versions().revision();
    later.doc.readVersions(w.doc.versionsText());
    EXPECT_EQ(later.doc.versions().revision(), revision);
}

// Two windows (or tabs) keep versions of their own and read each other's in:
// every version once, in time order, the later name winning.
TEST(Versions, TwoWindowsMergeTheirVersions) {
    Work a, b;
    // Half a second apart while both step by whole seconds, so the two clocks never give the same
    // time. The first times run a at 1000, b at 1500, a at 2000, which puts b's version between
    // a's two.
    b.time = a.time + 500;
    a.doc.clickSwitch("ledXbox");
    a.generate();
    b.doc.clickSwitch("ledDropShot");
    b.generate();
    a.doc.clickSwitch("ledKey");
    a.doc.saved("/p/a.json");
    // After this b holds all three versions, and a then reads the merged text, so one exchange
    // each way is enough for both to agree.
    b.doc.readVersions(a.doc.versionsText());
    a.doc.readVersions(b.doc.versionsText());
    EXPECT_EQ(a.doc.versionsText(), b.doc.versionsText());
    ASSERT_EQ(a.doc.versions().list().size(), 3u);
    EXPECT_EQ(a.doc.versions().list()[1].settings.ledDropShot, true);

    const std::string id = a.doc.versions().list()[0].id;
    ASSERT_TRUE(a.doc.nameVersion(id, "old"));
    // Puts b's clock well ahead of a's, so its name is the later one whichever window reads first.
    b.time = a.time + 10'000;
    ASSERT_TRUE(b.doc.nameVersion(id, "newer"));  // later by the clock
    a.doc.readVersions(b.doc.versionsText());
    b.doc.readVersions(a.doc.versionsText());
    EXPECT_EQ(a.doc.versions().find(id)->name, "newer");
    EXPECT_EQ(b.doc.versions().find(id)->name, "newer");
}

TEST(Versions, ADamagedTextIsReadAsFarAsItIsWholeAndSaysWhatWasLost) {
    Work w;
    w.doc.clickSwitch("ledXbox");
    w.generate();
    w.doc.clickSwitch("ledKey");
    w.doc.saved("/p/a.json");
    w.doc.keepVersion("third");
    const std::vector<std::string> lines = testing::Split(w.doc.versionsText(), "\n");
    // The text ends with a line break, so splitting leaves an empty fifth piece. Index 0 is the
    // format line and 1 to 3 are the versions.
    ASSERT_EQ(lines.size(), 5u);  // the format, three versions, and the end
    const auto join = [](const std::vector<std::string>& parts) {
        std::string text;
        for (const std::string& p : parts) text += p + "\n";
        return text;
    };
    // read and lost are the expected counts, why is a part of the message to look for, and later
    // is the format number reported for a text of a newer format, 0 for a known one.
    struct Case {
        const char* what;
        std::string text;
        std::size_t read, lost;
        std::string why;
        int later = 0;
    };
    std::string badCode = lines[2];
    // The key with its quotes and colon is 12 characters, so 13 leaves the first character of the
    // code alone and overwrites the next two.
    badCode.replace(badCode.find("\"settings\":\"") + 13, 2, "zz");
    std::string badClock = lines[1];
    badClock.replace(badClock.find("12:00:00"), 8, "12:*/0:00");
    std::string badCause = lines[3];
    // The quotes are part of the match, so the six characters replaced are the whole cause value,
    // and the name "third" is untouched.
    badCause.replace(badCause.find("\"kept\""), 6, "\"teleported\"");
    const std::vector<Case> cases = {
        {"cut in its last line", join({lines[0], lines[1], lines[2]}) + lines[3].substr(0, 40), 2, 1, "line 4: "},
        {"garbage in the middle", join({lines[0], lines[1], "\x01\x02{{", lines[2], lines[3]}), 3, 1,
         "line 3: it is not a version"},
        {"a damaged share code", join({lines[0], lines[1], badCode, lines[3]}), 2, 1, "its settings cannot be read"},
        {"a clock text that would close the script's comment", join({lines[0], badClock, lines[2], lines[3]}), 2, 1,
         "the clock texts of its script"},
        {"a cause unknown", join({lines[0], lines[1], lines[2], badCause}), 2, 1, "\"teleported\""},
        {"blank lines and CR LF", join({lines[0], "", lines[1] + "\r", lines[2], lines[3]}), 3, 0, ""},
        {"a NUL byte", join({lines[0], lines[1]}) + std::string("\0", 1) + lines[2] + "\n" + lines[3], 2, 1, "line 3"},
        {"no list of versions", "{\"clean\": false}\n" + lines[1] + "\n", 0, 2, "not a list of versions"},
        {"a later format", "{\"padwright-versions\": 2}\n" + lines[1] + "\n", 0, 0, "", 2},
        {"a later format far off", "{\"padwright-versions\": 99999999999}\n", 0, 0, "", 1 << 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Work later;
        const VersionsReading reading = later.doc.readVersions(c.text);
        EXPECT_EQ(reading.read, c.read);
        EXPECT_EQ(reading.lost, c.lost);
        EXPECT_EQ(reading.laterFormat, c.later);
        // An empty expected text is found at position 0 of any message, so cases without a loss
        // pass this line whatever it says.
        EXPECT_NE(reading.why.find(c.why), std::string::npos) << reading.why;
        EXPECT_EQ(later.doc.versions().list().size(), c.read);
    }
}

// Cut anywhere, the text never throws and never reads more than it holds.
TEST(Versions, EveryCutOfTheTextReadsSafely) {
    Work w;
    w.doc.clickSwitch("ledXbox");
    w.generate();
    // The quotes in the name are escaped in the text, so some cuts fall in the middle of an
    // escape.
    w.doc.keepVersion("a \"quoted\" name");
    const std::string text = w.doc.versionsText();
    // Runs from the empty text up to and including the whole one, hence the <=.
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        Work later;
        const VersionsReading reading = later.doc.readVersions(std::string_view(text).substr(0, cut));
        ASSERT_LE(reading.read, 2u) << "cut at " << cut;
        // What was reported as read must also be in the list, so a version cut in half may neither
        // be counted nor kept.
        ASSERT_EQ(later.doc.versions().list().size(), reading.read) << "cut at " << cut;
    }
}

}  // namespace
}  // namespace padwright
