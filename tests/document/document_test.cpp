// The document: every user action is one undo step that brings back the
// profile as well as the settings, so that Save always writes where the
// player expects; and its messages speak the player's words.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "document/document.h"
#include "support/test_support.h"

namespace padwright {
namespace {

const ClockTexts kClock{"12:00:00", "01/01/2026"};

std::string ScriptOf(const Settings& s) {
    const GenerationResult r = Generate(s, kClock);
    return std::string(r.delivered());
}

// A message's lines.
std::vector<std::string> Lines(const std::string& text) { return testing::Split(text, "\n"); }

// Files as a front end keeps them: Save writes only to the profile's own
// path, and asks (here: refuses) when the work is untitled.
struct Disk {
    std::map<std::string, std::string> files;

    Message open(Document& doc, const std::string& path) { return doc.open(files.at(path), path); }
    bool save(Document& doc) {
        if (doc.untitled()) return false;
        files[doc.profilePath()] = doc.profileText();
        doc.saved(doc.profilePath());
        return true;
    }
    void saveAs(Document& doc, const std::string& path) {
        files[path] = doc.profileText();
        doc.saved(path);
    }
};

// A profile on the Xbox controller with every binding moved: as different
// from the defaults as a player's file is.
std::string XboxProfile() {
    Settings s;
    ClickLogo(s, Logo::Xbox);
    PickBindingEntry(s, "BComboBox1", "XB1_LT");
    StepNumber(s, "sedtTimeout", 1);
    return WriteSettingsText(s);
}

TEST(DocumentHistory, LinkedRulesAndRefillAreOneStepEach) {
    Document doc;
    const std::string before = ScriptOf(doc.settings());
    ASSERT_TRUE(doc.clickSwitch("cyAdvLed5"));  // all aim assists: eleven switches at once
    ASSERT_NE(ScriptOf(doc.settings()), before);
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.settings(), Settings{});
    EXPECT_FALSE(doc.canUndo());
    ASSERT_TRUE(doc.redo());
    EXPECT_TRUE(doc.settings().ledPolarAssist);

    doc.clickLogo(Logo::Keyboard);
    ASSERT_TRUE(doc.pickBindingEntry("ComboBox10", "KEY_SPACE"));
    const Settings withKey = doc.settings();
    doc.clickLogo(Logo::Xbox);  // refills every binding
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.settings(), withKey);
}

TEST(DocumentHistory, NoStepForNothingOrForARefusedAction) {
    Document doc;
    doc.stepNumber("sedtTimeout", -1);
    doc.stepNumber("sedtTimeout", -1);  // stops at its bound: no change
    EXPECT_FALSE(doc.setText("edtLine1", "has a \" quote"));
    EXPECT_FALSE(doc.setNumber("sedtTimeout", 99));
    ASSERT_TRUE(doc.undo());
    EXPECT_FALSE(doc.canUndo());
}

TEST(DocumentHistory, NewActionDropsRedoAndDepthForgetsTheOldest) {
    Document doc;
    doc.stepNumber("sedtBrightness", 1);
    doc.undo();
    ASSERT_TRUE(doc.canRedo());
    doc.stepNumber("sedtBrightness", -1);
    EXPECT_FALSE(doc.canRedo());
    EXPECT_EQ(doc.settings().sedtBrightness.value, 9);

    for (std::size_t i = 0; i < kHistoryDepth + 20; ++i) doc.clickSwitch("ledDropShot");
    std::size_t steps = 0;
    while (doc.undo()) ++steps;
    EXPECT_EQ(steps, kHistoryDepth);
}

TEST(DocumentHistory, EachStepIsNamedForTheActionItUndoes) {
    Disk disk;
    disk.files["/p/p1.json"] = XboxProfile();
    Document doc;
    EXPECT_EQ(doc.undoText(), "Undo");
    doc.stepNumber("sedtTimeout", 1);
    EXPECT_EQ(doc.undoText(), "Undo: Screen Saver Length");
    ASSERT_TRUE(disk.open(doc, "/p/p1.json").empty());
    EXPECT_EQ(doc.undoText(), "Undo: Open p1");
    doc.resetPage(Page::pge1Buttons);
    EXPECT_EQ(doc.undoText(), "Undo: Reset BUTTONS");
    doc.undo();
    EXPECT_EQ(doc.redoText(), "Redo: Reset BUTTONS");
}

// Open p1 over other work, undo, save: p1 keeps its content, the work is
// untitled again (Save asks for a name).
TEST(DocumentProfiles, UndoingAnOpenBringsBackTheProfileBeforeIt) {
    Disk disk;
    disk.files["/p/p1.json"] = XboxProfile();
    disk.files["/p/p0.json"] = WriteSettingsText(Settings{});
    const std::string p1 = disk.files["/p/p1.json"];

    Document doc;
    doc.clickSwitch("ledDropShot");
    ASSERT_TRUE(disk.open(doc, "/p/p1.json").empty());
    EXPECT_EQ(doc.profileName(), "p1");
    EXPECT_FALSE(doc.unsavedChanges());
    ASSERT_TRUE(doc.undo());
    EXPECT_TRUE(doc.untitled());
    EXPECT_EQ(doc.profileName(), "Untitled");
    EXPECT_TRUE(doc.settings().ledDropShot);
    EXPECT_FALSE(disk.save(doc));  // asks for a name instead
    EXPECT_EQ(disk.files["/p/p1.json"], p1);

    // From one named profile to another and back.
    ASSERT_TRUE(disk.open(doc, "/p/p0.json").empty());
    doc.stepNumber("sedtTimeout", 1);
    ASSERT_TRUE(disk.open(doc, "/p/p1.json").empty());
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.profilePath(), "/p/p0.json");
    EXPECT_TRUE(doc.unsavedChanges());
    ASSERT_TRUE(disk.save(doc));
    EXPECT_EQ(disk.files["/p/p1.json"], p1);
    ASSERT_TRUE(doc.redo());
    EXPECT_EQ(doc.profilePath(), "/p/p1.json");
    EXPECT_FALSE(doc.unsavedChanges());
}

TEST(DocumentProfiles, UndoingARestoreBringsBackTheWorkBeforeIt) {
    Disk disk;
    disk.files["/p/p2.json"] = WriteSettingsText(Settings{});
    Settings restored;
    ClickSwitch(restored, "ledDropShot");

    Document doc;
    ASSERT_TRUE(doc.offerRecovery(RecoveryText({restored, "/p/p2.json", false})));
    doc.restore(disk.files["/p/p2.json"]);
    EXPECT_FALSE(doc.offeredRecovery());
    EXPECT_EQ(doc.profileName(), "p2");
    EXPECT_TRUE(doc.unsavedChanges());  // measured against p2 as on disk
    EXPECT_EQ(doc.undoText(), "Undo: Restore last session");
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.settings(), Settings{});
    EXPECT_TRUE(doc.untitled());
    EXPECT_FALSE(disk.save(doc));
    EXPECT_EQ(disk.files["/p/p2.json"], WriteSettingsText(Settings{}));
}

TEST(DocumentProfiles, RestoreOfAnUnreadableProfileCountsAsChanged) {
    Document doc;
    ASSERT_TRUE(doc.offerRecovery(RecoveryText({Settings{}, "/gone/p3.json", false})));
    doc.restore(std::nullopt);
    EXPECT_EQ(doc.profilePath(), "/gone/p3.json");
    EXPECT_TRUE(doc.unsavedChanges());
    EXPECT_TRUE(doc.workAtRisk());
}

TEST(DocumentProfiles, CleanCopiesAreNotOffered) {
    Document doc;
    EXPECT_FALSE(doc.offerRecovery(RecoveryText({Settings{}, "", true})));
    EXPECT_FALSE(doc.offerRecovery("not a recovery copy"));
    EXPECT_FALSE(doc.offeredRecovery());
}

// A Save As names every step of the same work: undoing an edit afterwards
// keeps the new name, and the mark measures against what was saved.
TEST(DocumentProfiles, SaveAsNamesTheWorkForItsWholeHistory) {
    Disk disk;
    Document doc;
    doc.clickSwitch("ledDropShot");
    doc.stepNumber("sedtTimeout", 1);
    disk.saveAs(doc, "/p/mine.json");
    EXPECT_FALSE(doc.unsavedChanges());
    EXPECT_TRUE(doc.clean());
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.profileName(), "mine");
    EXPECT_TRUE(doc.unsavedChanges());
    ASSERT_TRUE(disk.save(doc));
    EXPECT_EQ(disk.files["/p/mine.json"], doc.profileText());
}

TEST(DocumentProfiles, WorkAtRiskAndTheQuestionNamingIt) {
    Disk disk;
    disk.files["/p/p1.json"] = XboxProfile();
    Document doc;
    EXPECT_FALSE(doc.workAtRisk());
    doc.clickSwitch("ledDropShot");
    EXPECT_TRUE(doc.workAtRisk());
    EXPECT_EQ(doc.unsavedQuestion(), "Your work has never been saved. Save it?");
    const GenerationResult script = *doc.generate(kClock).result;
    doc.delivered(script.delivered());
    EXPECT_FALSE(doc.workAtRisk());  // generated work is not at risk
    EXPECT_EQ(doc.lastCopy(), script.delivered());

    ASSERT_TRUE(disk.open(doc, "/p/p1.json").empty());
    EXPECT_FALSE(doc.workAtRisk());
    doc.clickSwitch("ledDropShot");
    EXPECT_TRUE(doc.workAtRisk());
    EXPECT_EQ(doc.unsavedQuestion(), "The profile \"p1\" has unsaved changes. Save them?");
}

// A share code replaces the work as one undo step: the question says so, and
// yes does what it says.
TEST(DocumentShareCodes, TheQuestionSaysTheWorkIsReplacedAndUndoBringsItBack) {
    Document from;
    from.clickSwitch("ledRapidFire");
    Document doc;
    doc.clickSwitch("ledDropShot");
    ASSERT_TRUE(doc.workAtRisk());
    EXPECT_EQ(doc.shareQuestion(), "Replace your unsaved work with the shared settings? Undo brings it back.");
    const Settings work = doc.settings();
    ASSERT_TRUE(doc.pasteShareCode(from.shareCode()).empty());
    EXPECT_EQ(doc.settings(), from.settings());
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.settings(), work);

    ASSERT_TRUE(doc.open(WriteSettingsText(Settings{}), "/p/p1.json").empty());
    doc.clickSwitch("ledDropShot");
    EXPECT_EQ(doc.shareQuestion(),
              "Replace the unsaved changes to the profile \"p1\" with the shared settings? Undo brings them back.");
}

// Only ".json" is taken off a file's name: "Aim v2.1" is a name with a dot.
TEST(DocumentProfiles, TheNameShownDropsOnlyTheProfilesSuffix) {
    const std::pair<std::string, std::string> cases[] = {
        {"/p/Aim v2.1.json", "Aim v2.1"}, {"/p/Aim v2.1", "Aim v2.1"}, {"/p/Night.JSON", "Night"},
        {"/p/notes.txt", "notes.txt"},    {"/p/.json", ".json"},      {"p1.json", "p1"},
    };
    for (const auto& [path, name] : cases) {
        Document doc;
        doc.saved(path);
        EXPECT_EQ(doc.profileName(), name) << path;
    }
}

TEST(DocumentOpen, ABrokenProfileIsRefusedWholeInThePlayersWords) {
    Document doc;
    doc.clickSwitch("ledDropShot");
    const Settings before = doc.settings();
    const Message m = doc.open(R"({"sedtTimeout": 99, "BComboBox1": "PS4_FOO", "ledPS": 3,
        "sedtBrightness": 0, "edtLine1": 5, "nosuch": 1, "ledDropShot": "x"})",
                               "/home/player/profiles/broken.json");
    EXPECT_EQ(doc.settings(), before);
    EXPECT_TRUE(doc.untitled());
    EXPECT_EQ(m.caption, "Profile Not Opened");
    const std::vector<std::string> lines = Lines(m.text);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "The profile \"broken.json\" was not opened; nothing was changed.");
    EXPECT_NE(m.text.find("PlayStation controller (MENU SYSTEM): wants true/false, got an integer"), std::string::npos)
        << m.text;
    EXPECT_NE(m.text.find("Screen Saver Length (MENU SYSTEM): 99 is above 3"), std::string::npos) << m.text;
    EXPECT_NE(m.text.find("\"Fire:\" (BUTTONS): \"PS4_FOO\""), std::string::npos) << m.text;
    EXPECT_EQ(m.text.find("sedtTimeout"), std::string::npos) << m.text;
    EXPECT_EQ(m.text.find("/home/player"), std::string::npos) << m.text;
    EXPECT_EQ(lines.back(), "and 2 more");
}

TEST(DocumentOpen, WhatIsNoSettingsFileIsSaidInOneSentence) {
    struct Case {
        std::string bytes;
        const char* says;
    };
    const Case cases[] = {
        {"/* script */\r\nint x;\r\nmain {\r\n}", "\"old.gpc\" is not a profile: it is a script"},
        {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "\"old.gpc\" is not a profile: it holds binary data"},
        {"just some notes", "\"old.gpc\" is not a profile: a profile is a settings file"},
        {"", "\"old.gpc\" is not a profile"},
    };
    for (const Case& c : cases) {
        Document doc;
        const Message m = doc.open(c.bytes, "/x/old.gpc");
        EXPECT_EQ(m.text.rfind(c.says, 0), 0u) << m.text;
        EXPECT_EQ(m.text.find('\n'), std::string::npos) << m.text;
        EXPECT_EQ(doc.settings(), Settings{});
    }
    Document doc;
    const Message big = doc.open("{" + std::string(kSettingsFileLimit, ' ') + "}", "/x/big.json");
    EXPECT_NE(big.text.find("larger than 1 MiB"), std::string::npos) << big.text;
}

TEST(DocumentOpen, AScriptOpensAsItsSettingsAfterItsStrangeLinesAreShown) {
    Settings s;
    SetSwitch(s, "ledDropShot", true);
    SetNumber(s, "sedtDropShotWait", 300);
    const std::string script = testing::GeneratedText(s, kClock);

    Document doc;
    doc.open(WriteSettingsText(Settings{}), "/x/mine.json");
    EXPECT_FALSE(doc.readScript(WriteSettingsText(Settings{}), "/x/mine.json")) << "a settings file is no script";
    const std::optional<Document::ScriptReading> exact = doc.readScript(script, "/x/old.gpc");
    ASSERT_TRUE(exact);
    EXPECT_TRUE(exact->question.empty()) << exact->question.text;
    doc.openScript(*exact, "/x/old.gpc");
    EXPECT_EQ(doc.settings(), exact->imported.settings);
    EXPECT_TRUE(doc.settings().ledDropShot);
    EXPECT_TRUE(doc.untitled()) << "a script is no profile";
    EXPECT_TRUE(doc.workAtRisk());
    EXPECT_EQ(doc.undoText(), "Undo: Open old.gpc");
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.profileName(), "mine");

    // An edited script: the lines not understood, asked about before applying.
    std::string edited = script;
    edited.insert(edited.find("define Fire"), "int Extra;\r\n");
    const std::optional<Document::ScriptReading> closest = doc.readScript(edited, "/x/edited.gpc");
    ASSERT_TRUE(closest);
    EXPECT_EQ(closest->question.caption, "Open Script");
    EXPECT_NE(closest->question.text.find(": int Extra;"), std::string::npos) << closest->question.text;
    EXPECT_TRUE(closest->question.text.ends_with("Open the settings read from the rest of it?"));
    EXPECT_TRUE(closest->imported.settings.ledDropShot);

    // A script of another program is no profile and no script of ours.
    EXPECT_FALSE(doc.readScript("/* script */\r\nint x;\r\nmain {\r\n}", "/x/other.gpc"));
}

// A script opens up to import's limit, a settings file up to its own; past
// both, one message says so. An edit an editor makes is one sentence, and a
// long list of foreign lines is cut.
TEST(DocumentOpen, ScriptsOpenUpToImportsLimitAndTheirQuestionIsShort) {
    Settings s;
    SetSwitch(s, "ledDropShot", true);
    const std::string script = testing::GeneratedText(s, kClock);
    std::string big = script;
    for (int i = 0; big.size() < 2 * kSettingsFileLimit; ++i) big += "\r\nint Mine" + std::to_string(i) + ";";
    Document doc;
    const std::optional<Document::ScriptReading> reading = doc.readScript(big, "/x/big.gpc");
    ASSERT_TRUE(reading) << "a 2 MiB script is read";
    EXPECT_TRUE(reading->imported.settings.ledDropShot);
    const std::string& asked = reading->question.text;
    EXPECT_NE(asked.find("line " + std::to_string(testing::Split(script).size() + 1) + ": int Mine0;"), std::string::npos)
        << asked;
    EXPECT_NE(asked.find("\nand " + std::to_string(reading->imported.unaccounted.size() - kListedLines) + " more\n"),
              std::string::npos)
        << asked;
    EXPECT_LT(asked.size(), 1000u);

    const Message settingsTooLarge = doc.open("{" + std::string(2 * kSettingsFileLimit, ' ') + "}", "/x/big.json");
    EXPECT_NE(settingsTooLarge.text.find("larger than 1 MiB"), std::string::npos) << settingsTooLarge.text;
    const std::string huge(Document::kOpenFileLimit + 1, '\n');
    EXPECT_FALSE(doc.readScript(huge, "/x/huge.gpc"));
    EXPECT_EQ(doc.open(huge, "/x/huge.gpc"), Document::tooLargeToOpen("/x/huge.gpc"));
    EXPECT_EQ(Document::tooLargeToOpen("/x/huge.gpc").text,
              "\"huge.gpc\" was not opened; nothing was changed.\n\nIt is larger than 4 MiB, more than a profile (at "
              "most 1 MiB) or a script that Padwright writes can be.");
    EXPECT_EQ(doc.settings(), Settings{});

    std::string indented;
    for (std::string_view line : testing::Split(script)) indented += "  " + std::string(line) + "\r\n";
    const std::optional<Document::ScriptReading> edited = doc.readScript(indented, "/x/indented.gpc");
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->question.text,
              "\"indented.gpc\" is a script that Padwright wrote: the blanks and the line ends differ from Padwright's; "
              "the settings were read.\n\nOpen the settings read from it?");
}

TEST(DocumentShareCodes, APastedCodeIsOneStepAndADamagedOneChangesNothing) {
    Document from;
    from.clickSwitch("ledRapidFire");
    from.setNumber("sedtRapidHold", 200);
    const std::string code = from.shareCode();

    Document doc;
    doc.open(WriteSettingsText(Settings{}), "/x/mine.json");
    EXPECT_TRUE(doc.pasteShareCode("  " + code + "\n").empty());
    EXPECT_EQ(doc.settings(), from.settings());
    EXPECT_EQ(doc.undoText(), "Undo: Paste Share Code");
    EXPECT_EQ(doc.profileName(), "mine");
    EXPECT_TRUE(doc.unsavedChanges());
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.settings(), Settings{});

    std::string damaged = code;
    damaged.back() = damaged.back() == 'A' ? 'B' : 'A';
    const Message refused = doc.pasteShareCode(damaged);
    EXPECT_EQ(refused.caption, "Share Code Not Opened");
    EXPECT_NE(refused.text.find("nothing was changed"), std::string::npos) << refused.text;
    EXPECT_EQ(doc.settings(), Settings{});
    EXPECT_EQ(doc.undoText(), "Undo: Open mine");
}

// Generate and the script read the document's clock at the moment they are
// asked, and an empty clock text is refused like any other bad one.
TEST(DocumentGenerate, ReadsTheClockWhenAsked) {
    Document doc;
    ClockTexts now{"10:00:00", "01/01/27"};
    doc.setClock([&now] { return now; });
    const GenerationResult previewed = doc.script();
    EXPECT_NE(previewed.delivered().find("At 10:00:00 On 01/01/27 Using"), std::string::npos);
    now = {"10:00:01", "01/01/27"};
    const Document::Generated generated = doc.generate();
    ASSERT_TRUE(generated.result) << generated.refusal.text;
    EXPECT_NE(generated.result->delivered().find("At 10:00:01 On 01/01/27 Using"), std::string::npos);

    for (const ClockTexts& blank : {ClockTexts{"", "01/01/27"}, ClockTexts{"10:00:00", ""}}) {
        now = blank;
        const Document::Generated refused = doc.generate();
        EXPECT_FALSE(refused.result);
        EXPECT_NE(refused.refusal.text.find("cannot go into the script's header: is empty."), std::string::npos)
            << refused.refusal.text;
    }

    // By default, the system's clock.
    const GenerationResult system = Document().script();
    const std::string stamp(system.delivered().substr(0, 4000));
    EXPECT_EQ(stamp.find("At  On"), std::string::npos);
    EXPECT_EQ(stamp.find("On  Using"), std::string::npos);
}

TEST(DocumentGenerate, RefusesClockTextsBindingsAndFailedChecks) {
    Document doc;
    const Document::Generated forged = doc.generate({"12:00:00", "*/ main { } /*"});
    EXPECT_FALSE(forged.result);
    EXPECT_EQ(forged.refusal.caption, "Script Not Generated");
    EXPECT_NE(forged.refusal.text.find("the clock's date cannot go into the script's header"), std::string::npos)
        << forged.refusal.text;

    Document empty;
    empty.setGenerator([](const Settings&, const ClockTexts& clock) {
        Settings s;
        for (const char* name : {"BComboBox1", "BComboBox2", "BComboBox3", "BComboBox4", "BComboBox5",
                                 "BComboBox6", "BComboBox7"})
            (s.*FindBinding(name)->member).index = kNoSelection;
        return Generate(s, clock);
    });
    const Message refusal = empty.generate(kClock).refusal;
    EXPECT_NE(refusal.text.find("\"Fire:\" (BUTTONS): no button chosen"), std::string::npos) << refusal.text;
    EXPECT_EQ(refusal.text.find("BComboBox"), std::string::npos) << refusal.text;
    EXPECT_EQ(Lines(refusal.text).back(), "and 2 more");

    Document faulty;
    faulty.setGenerator([](const Settings& s, const ClockTexts& clock) {
        GenerationResult r = Generate(s, clock);
        r.script.add("main { combo_run(Nowhere); }");
        return r;
    });
    const Document::Generated failed = faulty.generate(kClock);
    EXPECT_FALSE(failed.result);
    EXPECT_NE(failed.refusal.text.find("fails the script check"), std::string::npos);
}

TEST(DocumentMessages, ControlsAreNamedAsThePlayerSeesThem) {
    const std::pair<const char*, const char*> cases[] = {
        {"sedtTimeout", "Screen Saver Length (MENU SYSTEM)"},
        {"BComboBox1", "\"Fire:\" (BUTTONS)"},
        {"ledPS", "PlayStation controller (MENU SYSTEM)"},
        {"no such", "\"no such\""},
    };
    for (const auto& [name, words] : cases) EXPECT_EQ(ControlInWords(name), words);
    EXPECT_EQ(Listed({"a", "b"}), "a\nb");
}

}  // namespace
}  // namespace padwright
