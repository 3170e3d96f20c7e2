// The document: every user action is one undo step that brings back the
// profile as well as the settings, so that Save always writes where the
// player expects; and its messages speak the player's words.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "document/document.h"
#include "document/preview.h"
#include "support/test_support.h"

namespace padwright {
namespace {

const ClockTexts kClock{"12:00:00", "01/01/2026"};

// The delivered text is copied into a string of its own, because the result it belongs to ends
// with this call.
std::string ScriptOf(const Settings& s) {
    const GenerationResult r = Generate(s, kClock);
    return std::string(r.delivered());
}

// A message's lines.
std::vector<std::string> Lines(const std::string& text) { return testing::Split(text, "\n"); }

// Files as a front end keeps them: Save writes only to the profile's own
// path, and asks (here: refuses) when the work is untitled.
struct Disk {
    // Path to the whole text of the file. Tests compare these texts before and after a save to see
    // which file was written.
    std::map<std::string, std::string> files;

    // Uses at(), which throws for a path that was never stored, so a mistyped path fails the test
    // instead of opening an empty text.
    Message open(Document& doc, const std::string& path) { return doc.open(files.at(path), path); }
    // Writes first and tells the document afterwards, as saved() makes the state just written the
    // one that later changes are measured against. Returns false without touching a file while the
    // document has no path of its own.
    bool save(Document& doc) {
        if (doc.untitled()) return false;
        files[doc.profilePath()] = doc.profileText();
        doc.saved(doc.profilePath());
        return true;
    }
    // Works for an untitled document too: saved() gives it the path, and from then on save()
    // writes there.
    void saveAs(Document& doc, const std::string& path) {
        files[path] = doc.profileText();
        doc.saved(path);
    }
};

// A profile on the Xbox controller with every binding moved: as different
// from the defaults as a player's file is.
std::string XboxProfile() {
    Settings s;
    // The logo comes first because choosing one refills the bindings; a binding picked before it
    // would be overwritten.
    ClickLogo(s, Logo::Xbox);
    PickBindingEntry(s, "BComboBox1", "XB1_LT");
    StepNumber(s, "sedtTimeout", 1);
    return WriteSettingsText(s);
}

// A single action may change many settings, by linked switches or by refilled bindings. Both kinds
// must come back with one undo.
TEST(DocumentHistory, LinkedRulesAndRefillAreOneStepEach) {
    Document doc;
    const std::string before = ScriptOf(doc.settings());
    ASSERT_TRUE(doc.clickSwitch("cyAdvLed5"));  // all aim assists: eleven switches at once
    ASSERT_NE(ScriptOf(doc.settings()), before);
    // One undo has to restore all the switches together. That nothing is left to undo afterwards
    // shows that the click did not leave one step per switch.
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.settings(), Settings{});
    EXPECT_FALSE(doc.canUndo());
    ASSERT_TRUE(doc.redo());
    EXPECT_TRUE(doc.settings().ledPolarAssist);

    doc.clickLogo(Logo::Keyboard);
    ASSERT_TRUE(doc.pickBindingEntry("ComboBox10", "KEY_SPACE"));
    // Taken after the binding is picked, so that the comparison covers the keyboard choice and the
    // picked key together, both of which the Xbox click replaces.
    const Settings withKey = doc.settings();
    doc.clickLogo(Logo::Xbox);  // refills every binding
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.settings(), withKey);
}

// Four calls are made and one step results. The default length lies one above its lower bound, so
// the first step down changes it and the second does not; the quote and the 99 are refused. After
// one undo the history must therefore be empty.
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
    // Brightness starts at 10: the step up is undone, and this step down gives 9. Had the redo
    // survived, it would lead back to a state that no longer follows from the present one.
    doc.stepNumber("sedtBrightness", -1);
    EXPECT_FALSE(doc.canRedo());
    EXPECT_EQ(doc.settings().sedtBrightness.value, 9);

    // With the brightness step before them, the clicks make kHistoryDepth + 21 steps. The 21
    // oldest, which are the brightness step and the first 20 clicks, must drop out.
    for (std::size_t i = 0; i < kHistoryDepth + 20; ++i) doc.clickSwitch("ledDropShot");
    // Counts undos until undo() returns false, which is how it says that nothing is left.
    std::size_t steps = 0;
    while (doc.undo()) ++steps;
    EXPECT_EQ(steps, kHistoryDepth);
}

// The name of a step is built from what the player sees: the caption of a control, the name of a
// profile without its suffix, or the title of a page. With no step to undo, the text is the bare
// word.
TEST(DocumentHistory, EachStepIsNamedForTheActionItUndoes) {
    Disk disk;
    disk.files["/p/p1.json"] = XboxProfile();
    Document doc;
    EXPECT_EQ(doc.undoText(), "Undo");
    doc.stepNumber("sedtTimeout", 1);
    EXPECT_EQ(doc.undoText(), "Undo: Screen Saver Length");
    ASSERT_TRUE(disk.open(doc, "/p/p1.json").empty());
    EXPECT_EQ(doc.undoText(), "Undo: Open p1");
    // The opened profile has moved bindings, so this reset has something to change and counts as a
    // step.
    doc.resetPage(Page::pge1Buttons);
    EXPECT_EQ(doc.undoText(), "Undo: Reset BUTTONS");
    doc.undo();
    // Redo carries the name of the action just undone, not that of the step now on top of the undo
    // side, which is the open.
    EXPECT_EQ(doc.redoText(), "Redo: Reset BUTTONS");
}

// Open p1 over other work, undo, save: p1 keeps its content, the work is
// untitled again (Save asks for a name).
TEST(DocumentProfiles, UndoingAnOpenBringsBackTheProfileBeforeIt) {
    Disk disk;
    disk.files["/p/p1.json"] = XboxProfile();
    disk.files["/p/p0.json"] = WriteSettingsText(Settings{});
    // A copy of p1 from before any action. The saves below are compared with it, since the danger
    // is that work from elsewhere ends up in this file.
    const std::string p1 = disk.files["/p/p1.json"];

    Document doc;
    doc.clickSwitch("ledDropShot");
    ASSERT_TRUE(disk.open(doc, "/p/p1.json").empty());
    EXPECT_EQ(doc.profileName(), "p1");
    EXPECT_FALSE(doc.unsavedChanges());
    ASSERT_TRUE(doc.undo());
    EXPECT_TRUE(doc.untitled());
    EXPECT_EQ(doc.profileName(), "Untitled");
    // The switch clicked before the open is back, so the undo restored the settings and the
    // missing path as a pair.
    EXPECT_TRUE(doc.settings().ledDropShot);
    EXPECT_FALSE(disk.save(doc));  // asks for a name instead
    EXPECT_EQ(disk.files["/p/p1.json"], p1);

    // From one named profile to another and back.
    ASSERT_TRUE(disk.open(doc, "/p/p0.json").empty());
    // Leaves p0 with an unsaved edit, so that undoing the next open has to bring back three
    // things: the path, the settings and the mark of unsaved changes.
    doc.stepNumber("sedtTimeout", 1);
    ASSERT_TRUE(disk.open(doc, "/p/p1.json").empty());
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.profilePath(), "/p/p0.json");
    EXPECT_TRUE(doc.unsavedChanges());
    // Must write to p0. If undo brought back the settings alone, the path would still be p1 and
    // this save would put the edit of p0 into it.
    ASSERT_TRUE(disk.save(doc));
    EXPECT_EQ(disk.files["/p/p1.json"], p1);
    // A save leaves the undone steps in place, so the open can still be redone. The document is
    // then unchanged again, because it is measured against p1 and not against the p0 just saved.
    ASSERT_TRUE(doc.redo());
    EXPECT_EQ(doc.profilePath(), "/p/p1.json");
    EXPECT_FALSE(doc.unsavedChanges());
}

// A restore brings settings and path from the recovery copy in one step. Undoing it must take away
// the path too, or a save would write the earlier, untitled work into p2.
TEST(DocumentProfiles, UndoingARestoreBringsBackTheWorkBeforeIt) {
    Disk disk;
    disk.files["/p/p2.json"] = WriteSettingsText(Settings{});
    Settings restored;
    ClickSwitch(restored, "ledDropShot");

    Document doc;
    ASSERT_TRUE(doc.offerRecovery(RecoveryText({restored, "/p/p2.json", false})));
    // Receives the profile as it stands on disk beside the recovered settings, so that the
    // document can tell whether the two differ. Here they differ by the one switch.
    doc.restore(disk.files["/p/p2.json"]);
    // Restoring uses up the offer, so the same copy is not offered a second time.
    EXPECT_FALSE(doc.offeredRecovery());
    EXPECT_EQ(doc.profileName(), "p2");
    EXPECT_TRUE(doc.unsavedChanges());  // measured against p2 as on disk
    EXPECT_EQ(doc.undoText(), "Undo: Restore last session");
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.settings(), Settings{});
    EXPECT_TRUE(doc.untitled());
    // The document is untitled again, so the save is refused and p2 keeps the default settings it
    // held.
    EXPECT_FALSE(disk.save(doc));
    EXPECT_EQ(disk.files["/p/p2.json"], WriteSettingsText(Settings{}));
}

// With nullopt there is no text on disk to compare with. Even recovered settings equal to the
// defaults then count as unsaved, so that the player is asked before they are lost. The path is
// kept all the same.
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
    // The last field is true here and false in the copies that the restore tests get offered: it
    // marks work that needs no rescue. The text below is refused for another reason, that it
    // cannot be read as a copy at all.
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
    // Takes back the number step but not the name. This differs from undoing an open, where the
    // path goes back as well: a save adds no step, it names the steps already there.
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.profileName(), "mine");
    // The file holds the stepped number and the document no longer does, so undoing past a save
    // counts as a change.
    EXPECT_TRUE(doc.unsavedChanges());
    ASSERT_TRUE(disk.save(doc));
    EXPECT_EQ(disk.files["/p/mine.json"], doc.profileText());
}

// Follows the risk through a document's life: none when fresh, some after an edit, none once the
// script is delivered or a profile opened, and some again after the next edit. The question has
// two wordings, one for work without a name and one that names the profile.
TEST(DocumentProfiles, WorkAtRiskAndTheQuestionNamingIt) {
    Disk disk;
    disk.files["/p/p1.json"] = XboxProfile();
    Document doc;
    EXPECT_FALSE(doc.workAtRisk());
    doc.clickSwitch("ledDropShot");
    EXPECT_TRUE(doc.workAtRisk());
    EXPECT_EQ(doc.unsavedQuestion(), "Your work has never been saved. Save it?");
    const GenerationResult script = *doc.generate(kClock).result;
    // Tells the document that the script reached the player. The text is kept as the last copy,
    // and the work stops being at risk even though no profile was saved.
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
    // A second document supplies the code, so the settings pasted below surely come out of the
    // code and not out of the state of the document under test.
    Document from;
    from.clickSwitch("ledRapidFire");
    Document doc;
    doc.clickSwitch("ledDropShot");
    ASSERT_TRUE(doc.workAtRisk());
    EXPECT_EQ(doc.shareQuestion(), "Replace your unsaved work with the shared settings? Undo brings it back.");
    // Taken before the paste. The question promises that undo brings the work back, and the last
    // comparison holds it to that.
    const Settings work = doc.settings();
    ASSERT_TRUE(doc.pasteShareCode(from.shareCode()).empty());
    EXPECT_EQ(doc.settings(), from.settings());
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.settings(), work);

    // Opening a profile moves the question to its second form, which speaks of changes to a named
    // profile and ends with "them" where the first ends with "it".
    ASSERT_TRUE(doc.open(WriteSettingsText(Settings{}), "/p/p1.json").empty());
    doc.clickSwitch("ledDropShot");
    EXPECT_EQ(doc.shareQuestion(),
              "Replace the unsaved changes to the profile \"p1\" with the shared settings? Undo brings them back.");
}

// Only ".json" is taken off a file's name: "Aim v2.1" is a name with a dot.
TEST(DocumentProfiles, TheNameShownDropsOnlyTheProfilesSuffix) {
    // The suffix is matched in either case, so "Night.JSON" becomes "Night". A file called just
    // ".json" keeps its whole name, since dropping the suffix would leave nothing to show. The
    // last case has no folder in front.
    const std::pair<std::string, std::string> cases[] = {
        {"/p/Aim v2.1.json", "Aim v2.1"}, {"/p/Aim v2.1", "Aim v2.1"}, {"/p/Night.JSON", "Night"},
        {"/p/notes.txt", "notes.txt"},    {"/p/.json", ".json"},      {"p1.json", "p1"},
    };
    for (const auto& [path, name] : cases) {
        Document doc;
        // Marking an untouched document as saved is enough to give it a path, so no file is needed
        // to test the name.
        doc.saved(path);
        EXPECT_EQ(doc.profileName(), name) << path;
    }
}

// A profile is taken whole or not at all. One bad entry would be enough to refuse it, and neither
// the settings nor the path may show a trace of the attempt.
TEST(DocumentOpen, ABrokenProfileIsRefusedWholeInThePlayersWords) {
    Document doc;
    doc.clickSwitch("ledDropShot");
    const Settings before = doc.settings();
    // All seven entries are wrong: out of range, an unknown button, wrong types and an unknown
    // name. Five get a line of their own and the last line counts the remaining two.
    const Message m = doc.open(R"({"sedtTimeout": 99, "BComboBox1": "PS4_FOO", "ledPS": 3,
        "sedtBrightness": 0, "edtLine1": 5, "nosuch": 1, "ledDropShot": "x"})",
                               "/home/player/profiles/broken.json");
    EXPECT_EQ(doc.settings(), before);
    EXPECT_TRUE(doc.untitled());
    EXPECT_EQ(m.caption, "Profile Not Opened");
    const std::vector<std::string> lines = Lines(m.text);
    // Stops the test here if the message is too short, as the checks below read the first and last
    // line by position.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "The profile \"broken.json\" was not opened; nothing was changed.");
    EXPECT_NE(m.text.find("PlayStation controller (MENU SYSTEM): wants true/false, got an integer"), std::string::npos)
        << m.text;
    EXPECT_NE(m.text.find("Screen Saver Length (MENU SYSTEM): 99 is above 3"), std::string::npos) << m.text;
    EXPECT_NE(m.text.find("\"Fire:\" (BUTTONS): \"PS4_FOO\""), std::string::npos) << m.text;
    // The name that the file uses for the setting must not appear, because the player knows only
    // the caption. The same goes for the folder: the file's name alone is shown.
    EXPECT_EQ(m.text.find("sedtTimeout"), std::string::npos) << m.text;
    EXPECT_EQ(m.text.find("/home/player"), std::string::npos) << m.text;
    EXPECT_EQ(lines.back(), "And 2 more");
}

// A broken file is refused saying where it is broken, as the player counts
// lines and columns, and how, without the parser's terms.
TEST(DocumentOpen, ABrokenFileSaysWhereAndHowWithoutTheParsersWords) {
    struct Case {
        std::string text;
        // A part of the expected message, searched for anywhere in it, so that the sentences
        // around it may change without touching these cases.
        std::string says;
    };
    // Columns start at 1 and point at the first character of what is wrong. In the first case the
    // text ends with a comma in column 17, so the missing name is reported at 18. With the two
    // accented letters, x is the 20th character although it is the 22nd byte. A text without a
    // closing quote is reported at its opening quote, in column 14, but one cut by a line end at
    // that line end, in column 20.
    const Case cases[] = {
        {"{\"ledXbox\": true,", "broken at line 1, column 18: the file ends where a setting's name in double quotes"},
        {"{\n  \"ledKey\": true,\n  \"ledPS\" false\n}",
         "broken at line 3, column 11: false stands where a colon after the setting's name should be"},
        {"{\"ledKey\": true \"ledPS\": false}", "line 1, column 17: a text in double quotes stands where a comma or "
                                           "the closing brace } should be; a comma may be missing"},
        {"{\"ledKey\": tru}", "line 1, column 12: \"tru\" is no value a settings file holds"},
        {"{\"ledKey\": true,}", "line 1, column 17: a closing brace } stands where a setting's name"},
        {"{\"edtLine1\": \"Night\nOwl\"}", "line 1, column 20: a text in double quotes runs on past the end of its line"},
        {"{\"edtLine1\": \"Night", "line 1, column 14: a text in double quotes has no closing quote"},
        {"{\"edtLine1\": \"\xc3\xa9\xc3\xa9\", x}", "line 1, column 20: \"x\" is no value"},  // columns count characters
        {"{\"ledKey\": true} {}", "line 1, column 18: more follows the closing brace }"},
        {"{\"sedtBrightness\": -}", "line 1, column 20: a number is written wrongly"},
        {"{\"sedtBrightness\": 1e400}", "has a number too large to read at line 1, column 20 (1e400)"},
    };
    for (const Case& c : cases) {
        Document doc;
        const Message m = doc.open(c.text, "/p/broken.json");
        EXPECT_NE(m.text.find(c.says), std::string::npos) << c.text << "\n" << m.text;
        // The search minds upper and lower case: the file's own name may bring "json" into the
        // message, while "JSON" must not be there.
        for (const char* jargon : {"JSON", "json.exception", "literal", "parse", "syntax", "input", "token", "last read"})
            EXPECT_EQ(m.text.find(jargon), std::string::npos) << jargon << " in\n" << m.text;
        EXPECT_EQ(doc.settings(), Settings{});
    }
}

TEST(DocumentOpen, WhatIsNoSettingsFileIsSaidInOneSentence) {
    struct Case {
        std::string bytes;
        const char* says;
    };
    // The binary case passes its length of 16, because a string built from the literal alone would
    // stop at the first zero byte. For the empty file only the start of the sentence is fixed.
    const Case cases[] = {
        {"/* script */\r\nint x;\r\nmain {\r\n}", "\"old.gpc\" is not a profile: it is a script"},
        {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "\"old.gpc\" is not a profile: it holds binary data"},
        {"just some notes", "\"old.gpc\" is not a profile: a profile is a settings file"},
        {"", "\"old.gpc\" is not a profile"},
    };
    for (const Case& c : cases) {
        Document doc;
        const Message m = doc.open(c.bytes, "/x/old.gpc");
        // rfind with position 0 can match only at the very start, so this checks that the message
        // begins with the expected words.
        EXPECT_EQ(m.text.rfind(c.says, 0), 0u) << m.text;
        EXPECT_EQ(m.text.find('\n'), std::string::npos) << m.text;
        EXPECT_EQ(doc.settings(), Settings{});
    }
    Document doc;
    // Two bytes over the limit and otherwise well-formed, so its size is the reason for refusing
    // it.
    const Message big = doc.open("{" + std::string(kSettingsFileLimit, ' ') + "}", "/x/big.json");
    EXPECT_NE(big.text.find("larger than 1 MiB"), std::string::npos) << big.text;
}

TEST(DocumentOpen, AScriptOpensAsItsSettingsAfterItsStrangeLinesAreShown) {
    Settings s;
    SetSwitch(s, "ledDropShot", true);
    SetNumber(s, "sedtDropShotWait", 300);
    const std::string script = testing::GeneratedText(s, kClock);

    Document doc;
    // Gives the document a named profile first. Opening the script must then take that name away,
    // and undoing it must bring the name back.
    doc.open(WriteSettingsText(Settings{}), "/x/mine.json");
    EXPECT_FALSE(doc.readScript(WriteSettingsText(Settings{}), "/x/mine.json")) << "a settings file is no script";
    // Reading is separate from opening: it returns the settings together with a question for the
    // player, and the document stays as it is. For a script that matches what would be generated
    // there is nothing to ask, so the question is empty.
    const std::optional<Document::ScriptReading> exact = doc.readScript(script, "/x/old.gpc");
    ASSERT_TRUE(exact);
    EXPECT_TRUE(exact->question.empty()) << exact->question.text;
    doc.openScript(*exact, "/x/old.gpc");
    EXPECT_EQ(doc.settings(), exact->imported.settings);
    EXPECT_TRUE(doc.settings().ledDropShot);
    // The script's path must not become the profile's path, or the next save would write settings
    // text over the script.
    EXPECT_TRUE(doc.untitled()) << "a script is no profile";
    EXPECT_TRUE(doc.workAtRisk());
    // The suffix stays in the name, as only ".json" is dropped.
    EXPECT_EQ(doc.undoText(), "Undo: Open old.gpc");
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.profileName(), "mine");

    // An edited script: the lines not understood, asked about before applying.
    std::string edited = script;
    // Adds a line the generator does not write, with the same line end as the rest, so that this
    // line alone is strange. It must be quoted in the question while the other settings are still
    // read.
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
    // Each added line begins with its line end, so the first one closes the script's own last line
    // and "int Mine0;" stands on the line right after it. The check below counts on this: a script
    // of N lines gives "Line N+1".
    for (int i = 0; big.size() < 2 * kSettingsFileLimit; ++i) big += "\r\nint Mine" + std::to_string(i) + ";";
    Document doc;
    const std::optional<Document::ScriptReading> reading = doc.readScript(big, "/x/big.gpc");
    ASSERT_TRUE(reading) << "a 2 MiB script is read";
    EXPECT_TRUE(reading->imported.settings.ledDropShot);
    const std::string& asked = reading->question.text;
    EXPECT_NE(asked.find("Line " + std::to_string(testing::Split(script).size() + 1) + ": int Mine0;"), std::string::npos)
        << asked;
    // The lines shown and the number in "And ... more" must add up to all the lines not
    // understood, so none goes unmentioned.
    EXPECT_NE(asked.find("\nAnd " + std::to_string(reading->imported.unaccounted.size() - kListedLines) + " more\n"),
              std::string::npos)
        << asked;
    EXPECT_LT(asked.size(), 1000u);

    // Below the general limit for opening files, but over the smaller one for settings, which is
    // therefore the one named.
    const Message settingsTooLarge = doc.open("{" + std::string(2 * kSettingsFileLimit, ' ') + "}", "/x/big.json");
    EXPECT_NE(settingsTooLarge.text.find("larger than 1 MiB"), std::string::npos) << settingsTooLarge.text;
    // One byte over what may be opened at all. Reading it as a script gives nothing, and opening
    // it gives the shared message that names both limits.
    const std::string huge(Document::kOpenFileLimit + 1, '\n');
    EXPECT_FALSE(doc.readScript(huge, "/x/huge.gpc"));
    EXPECT_EQ(doc.open(huge, "/x/huge.gpc"), Document::tooLargeToOpen("/x/huge.gpc"));
    EXPECT_EQ(Document::tooLargeToOpen("/x/huge.gpc").text,
              "\"huge.gpc\" was not opened; nothing was changed.\n\nIt is larger than 4 MiB, more than a profile (at "
              "most 1 MiB) or a script that Padwright writes can be.");
    EXPECT_EQ(doc.settings(), Settings{});

    std::string indented;
    // Puts two blanks before each line and a line end after it, the last line included. Blanks and
    // line ends are then the only differences, and the question says so in one sentence instead of
    // listing the lines.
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
    // Blanks and line ends around a code, as copying often brings along, do not spoil it.
    EXPECT_TRUE(doc.pasteShareCode("  " + code + "\n").empty());
    EXPECT_EQ(doc.settings(), from.settings());
    EXPECT_EQ(doc.undoText(), "Undo: Paste Share Code");
    // Pasting changes the settings but keeps the profile, unlike opening a script. The document
    // therefore counts as changed against its file.
    EXPECT_EQ(doc.profileName(), "mine");
    EXPECT_TRUE(doc.unsavedChanges());
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.settings(), Settings{});

    std::string damaged = code;
    // Exchanges the last character for one that surely differs: B if it was A, otherwise A. The
    // damage must be noticed, not read as other settings.
    damaged.back() = damaged.back() == 'A' ? 'B' : 'A';
    const Message refused = doc.pasteShareCode(damaged);
    EXPECT_EQ(refused.caption, "Share Code Not Opened");
    EXPECT_NE(refused.text.find("nothing was changed"), std::string::npos) << refused.text;
    EXPECT_EQ(doc.settings(), Settings{});
    // The open is still the step on top, so the refused paste left no step behind.
    EXPECT_EQ(doc.undoText(), "Undo: Open mine");
}

// Generate and the script read the document's clock at the moment they are
// asked, and an empty clock text is refused like any other bad one.
TEST(DocumentGenerate, ReadsTheClockWhenAsked) {
    Document doc;
    ClockTexts now{"10:00:00", "01/01/27"};
    // The function captures the texts by reference, so assigning to them later is what moves the
    // document's clock on. A document that read the clock once and kept it would fail the second
    // check.
    doc.setClock([&now] { return now; });
    const GenerationResult previewed = doc.script();
    EXPECT_NE(previewed.delivered().find("At 10:00:00 On 01/01/27 Using"), std::string::npos);
    now = {"10:00:01", "01/01/27"};
    const Document::Generated generated = doc.generate();
    ASSERT_TRUE(generated.result) << generated.refusal.text;
    EXPECT_NE(generated.result->delivered().find("At 10:00:01 On 01/01/27 Using"), std::string::npos);

    // Leaves out the time and then the date, as either one missing must be enough to refuse the
    // script.
    for (const ClockTexts& blank : {ClockTexts{"", "01/01/27"}, ClockTexts{"10:00:00", ""}}) {
        now = blank;
        const Document::Generated refused = doc.generate();
        EXPECT_FALSE(refused.result);
        EXPECT_NE(refused.refusal.text.find("cannot go into the script's header: is empty."), std::string::npos)
            << refused.refusal.text;
    }

    // By default, the system's clock.
    const GenerationResult system = Document().script();
    // The start of the script is enough, since the clock texts stand in the header.
    const std::string stamp(system.delivered().substr(0, 4000));
    // Two blanks in a row would show that the time was left empty between its neighbours; the next
    // check does the same for the date.
    EXPECT_EQ(stamp.find("At  On"), std::string::npos);
    EXPECT_EQ(stamp.find("On  Using"), std::string::npos);
}

TEST(DocumentGenerate, RefusesClockTextsBindingsAndFailedChecks) {
    Document doc;
    // Written into the header as it is, this date would close the comment there and put a main of
    // its own into the script. It is refused before a script is returned.
    const Document::Generated forged = doc.generate({"12:00:00", "*/ main { } /*"});
    EXPECT_FALSE(forged.result);
    EXPECT_EQ(forged.refusal.caption, "Script Not Generated");
    EXPECT_NE(forged.refusal.text.find("the clock's date cannot go into the script's header"), std::string::npos)
        << forged.refusal.text;

    Document empty;
    // Replaces the generator to reach a refusal by way of bindings that are not set. It ignores
    // the document's settings and generates from its own, with seven bindings emptied: five are
    // listed and "And 2 more" covers the rest.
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
    EXPECT_EQ(Lines(refusal.text).back(), "And 2 more");

    Document faulty;
    // Adds a call to a combo that is defined nowhere to an otherwise good script. The finished
    // text is checked after generation, so the player gets a refusal and no result, whatever the
    // generator returned.
    faulty.setGenerator([](const Settings& s, const ClockTexts& clock) {
        GenerationResult r = Generate(s, clock);
        r.script.add("main { combo_run(Nowhere); }");
        return r;
    });
    const Document::Generated failed = faulty.generate(kClock);
    EXPECT_FALSE(failed.result);
    EXPECT_NE(failed.refusal.text.find("fails the script check"), std::string::npos);
}

// Reading a profile changes nothing; opening it is one step.
TEST(DocumentOpen, AProfileIsReadBeforeItIsOpened) {
    Document doc;
    doc.clickSwitch("ledDropShot");
    const Settings before = doc.settings();
    Message refused;
    EXPECT_FALSE(doc.readProfile("{\"ledXbox\": tru", "/p/broken.json", refused));
    EXPECT_EQ(refused.caption, "Profile Not Opened");
    // The same message variable is passed again. It is an output for the reason of a refusal;
    // whether reading worked is told by the returned settings.
    const std::optional<Settings> good = doc.readProfile(XboxProfile(), "/p/p1.json", refused);
    ASSERT_TRUE(good) << refused.text;
    EXPECT_TRUE(good->ledXbox);
    EXPECT_EQ(doc.settings(), before);
    EXPECT_TRUE(doc.untitled());
    EXPECT_TRUE(doc.open(XboxProfile(), "/p/p1.json").empty());
    EXPECT_EQ(doc.profileName(), "p1");
    EXPECT_TRUE(doc.settings().ledXbox);
    EXPECT_FALSE(doc.unsavedChanges());
    EXPECT_EQ(doc.undoText(), "Undo: Open p1");
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.settings(), before);
}

// Typing in a name field: one step per word or pause, as editors keep it.
TEST(DocumentHistory, TypingIsOneStepPerWordOrPause) {
    Document doc;
    // Time is a variable that the test moves on by hand, so pauses between keys are exact and the
    // test never waits.
    auto now = std::chrono::steady_clock::time_point{};
    doc.setTicks([&now] { return now; });
    // Types key by key as a front end would, passing the whole new text of the field each time. A
    // backspace drops the last character, so the field must not be empty then. Time moves on by
    // 150 ms before each key. A failed ASSERT leaves this lambda, not the test around it.
    const auto type = [&](std::string_view field, std::string_view keys) {
        const SettingDescriptor* d = FindSetting(field);
        for (char key : keys) {
            // The setting is found by name and its member pointer taken from the variant as a
            // text; for a field of another type std::get would throw.
            std::string text = doc.settings().*std::get<std::string Settings::*>(d->member);
            if (key == '\b') text.pop_back();
            else text += key;
            now += std::chrono::milliseconds(150);
            ASSERT_TRUE(doc.setText(field, text)) << text;
        }
    };
    const auto line1 = [&] { return doc.settings().edtLine1; };
    const std::string start = line1();
    doc.setText("edtLine1", "");
    // Three steps come out of this and the clearing before it: start to empty, empty to "Night ",
    // and "Night " to "Night Owl". The blank still belongs to the word before it. Three undos
    // therefore lead back to the start, and three redos forward again.
    type("edtLine1", "Night Owl");
    EXPECT_EQ(doc.undoText(), "Undo: Script Name Line 1");
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(line1(), "Night ") << "a word is one step";
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(line1(), "") << "the first word and the clearing before it are one run of keys";
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(line1(), start);
    EXPECT_FALSE(doc.canUndo());
    ASSERT_TRUE(doc.redo());
    ASSERT_TRUE(doc.redo());
    ASSERT_TRUE(doc.redo());
    EXPECT_EQ(line1(), "Night Owl");

    struct Case {
        const char* what;
        std::function<void()> between;  // done between "Ab" and "cd"
        // "Ab" if the action in between ended the run of keys, so that one undo takes back "cd"
        // alone; empty if all four keys stayed one step.
        std::string afterUndo;          // the field after one undo
    };
    // These functions act on the same document that the loop renews, so each case starts clean.
    // Undo followed by redo leaves the settings as they were, and still the next key must start a
    // new step.
    const Case cases[] = {
        {"keys in a row", [] {}, ""},
        {"a pause", [&] { now += kTypingPause; }, "Ab"},
        {"the field left", [&] { doc.endTyping(); }, "Ab"},
        {"another control used", [&] { doc.clickSwitch("ledDropShot"); }, "Ab"},
        {"the other name field", [&] { type("edtLine2", "x"); }, "Ab"},
        {"undo and redo", [&] { doc.undo(); doc.redo(); }, "Ab"},
        {"a save", [&] { doc.saved("/p/named.json"); }, "Ab"},
    };
    for (const Case& c : cases) {
        Document fresh;
        // The lambdas above hold a reference to this document, so its contents are exchanged
        // instead of declaring another one. The fresh one does not know the test's time, which is
        // why setTicks follows.
        std::swap(doc, fresh);
        doc.setTicks([&now] { return now; });
        doc.setText("edtLine1", "");
        // Closes the clearing as a step of its own, so that undoing the typed keys stops at the
        // empty field.
        doc.endTyping();
        type("edtLine1", "Ab");
        c.between();
        type("edtLine1", "cd");
        EXPECT_EQ(line1(), "Abcd") << c.what;
        ASSERT_TRUE(doc.undo()) << c.what;
        EXPECT_EQ(line1(), c.afterUndo) << c.what;
    }

    // Deleting is a run of its own, and typing after an undo drops what
    // could be redone.
    Document fresh;
    std::swap(doc, fresh);
    doc.setTicks([&now] { return now; });
    doc.setText("edtLine1", "Owl");
    doc.endTyping();
    // Goes from "Owl" through "Owls" and "Owl" to "Ow". The two deletions form one run, so the
    // first undo gives "Owls" and the second "Owl".
    type("edtLine1", "s\b\b");
    EXPECT_EQ(line1(), "Ow");
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(line1(), "Owls");
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(line1(), "Owl");
    type("edtLine1", "x");
    EXPECT_FALSE(doc.canRedo());
    // Although this deletion only takes back the x just typed, it is a separate step: undo gives
    // "Owlx" first, and "Owl" after that.
    type("edtLine1", "\b");
    EXPECT_EQ(line1(), "Owl");
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(line1(), "Owlx");
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(line1(), "Owl");
}

// Every sentence of every message starts with a capital: the first, each
// one after a full stop or question mark, and each line of a list.
TEST(DocumentMessages, EverySentenceStartsWithACapital) {
    std::vector<std::string> texts;
    // Collects the text of a message, after making sure that there is one: an empty message would
    // mean that the action it came from was not refused.
    const auto add = [&](const Message& m) {
        ASSERT_FALSE(m.empty());
        texts.push_back(m.text);
    };
    Document doc;
    // Covers different ways to refuse a profile. The third has seven wrong entries, enough to
    // bring in the closing line that counts the entries not listed.
    for (const char* broken : {"{\"ledXbox\": true,", "[1]", "{\"sedtTimeout\": 99, \"ledPS\": 3, \"nosuch\": 1, "
                               "\"a\": 1, \"b\": 1, \"c\": 1, \"d\": 1}", "{\"padwright\": 9}", "   ", "notes"})
        add(doc.open(broken, "/p/broken.json"));
    add(doc.open("{" + std::string(kSettingsFileLimit, ' ') + "}", "/p/big.json"));
    add(doc.open(std::string("\x89PNG\0", 5), "/p/picture.json"));
    add(doc.open("int x;\r\nmain {\r\n}", "/p/other.gpc"));
    std::string unread;
    // Reading a file that does not exist returns the reason as text. That text is fed into the
    // message below, so its words are checked as well.
    ASSERT_FALSE(ReadSettingsFile("/p/no/such/file.json", unread).empty());
    add(ProfileNotOpened("file.json", ReadSettingsFile("/p/no/such/file.json", unread)));
    for (const char* code : {"", "x", "2AAAA", "1AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"}) add(doc.pasteShareCode(code));

    Settings s;
    SetSwitch(s, "ledDropShot", true);
    const std::string script = testing::GeneratedText(s, kClock);
    std::string edited = script;
    edited.insert(edited.find("define Fire"), "int Extra;\r\nint More;\r\n");
    // Removes the first define line whole: from "define " up to its line end, plus 2 for the
    // "\r\n" itself. The script now lacks a line as well as having two strange ones.
    edited.erase(edited.find("define "), edited.find("\r\n", edited.find("define ")) + 2 - edited.find("define "));
    // The second text differs from the generated script by one line end at its end, which leads to
    // a question worded differently from the one for changed lines.
    for (const std::string& text : {edited, script + "\r\n"})
        if (const auto reading = doc.readScript(text, "/p/edited.gpc")) add(reading->question);

    add(ProfileNotSaved("/p/x.json: cannot write the file: disk full"));
    add(ScriptNotSaved("/p/x.gpc: cannot write the file: permission denied"));
    add(Refusal({{"BComboBox1", "Fire:", "BUTTONS"}}));
    for (const char* time : {"", "12:00\n", "*/ x"}) add(doc.generate({time, "01/01/26"}).refusal);
    Document faulty;
    faulty.setGenerator([](const Settings& settings, const ClockTexts& clock) {
        GenerationResult r = Generate(settings, clock);
        r.script.add("main { combo_run(Nowhere); }");
        return r;
    });
    add(faulty.generate(kClock).refusal);
    add(ResetAllQuestion());
    add(OneFileAtATime(2));
    texts.push_back(UnsavedQuestion(true, ""));
    texts.push_back(UnsavedQuestion(false, "p1"));
    std::string why;
    // The reason for refusing the copy comes back through the pointer and becomes part of the next
    // message.
    EXPECT_FALSE(doc.offerRecovery("{broken", &why));
    texts.push_back(RecoveryNotRestored(why, "/state/unreadable-recovery.json"));
    texts.push_back(RecoveryNotKept("the folder /state cannot be made"));
    texts.push_back(NoMatch("zz"));
    texts.push_back(FileNameTooLong(std::string(300, 'a') + ".json"));
    texts.push_back(PreviewRefusal({{"BComboBox1", "Fire:", "BUTTONS"}}));
    texts.push_back(ChangesSinceCopy("", script).text);
    texts.push_back(ChangesSinceCopy(script, edited).text);
    texts.push_back(PreviewStatus(10, 100, 2));

    for (const std::string& text : texts) {
        ASSERT_FALSE(text.empty());
        for (std::size_t at = 0; at < text.size(); ++at) {
            // A sentence starts at the beginning of the text, after a line break, or after a blank
            // that follows one of ".?!". In "Save it? yes" the y would count, while the 1 in
            // "v2.1" does not, as no blank stands before it. The test at >= 2 keeps the look two
            // characters back inside the text.
            const bool starts = at == 0 || text[at - 1] == '\n' ||
                                (at >= 2 && text[at - 1] == ' ' && std::string_view(".?!").find(text[at - 2]) !=
                                                                       std::string_view::npos);
            // Fails for the letters a to z alone, so a sentence may also start with a digit or a
            // quotation mark.
            EXPECT_FALSE(starts && text[at] >= 'a' && text[at] <= 'z')
                << "a sentence in lower case at \"" << text.substr(at, 30) << "\" in\n" << text;
        }
    }
}

TEST(DocumentMessages, ControlsAreNamedAsThePlayerSeesThem) {
    // The words are the caption followed by the page in brackets. The binding's caption, which
    // ends in a colon, is put in quotes, and a name that belongs to no control comes back quoted
    // instead of being dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"sedtTimeout", "Screen Saver Length (MENU SYSTEM)"},
        {"BComboBox1", "\"Fire:\" (BUTTONS)"},
        {"ledPS", "PlayStation controller (MENU SYSTEM)"},
        {"no such", "\"no such\""},
    };
    for (const auto& [name, words] : cases) EXPECT_EQ(ControlInWords(name), words);
    // Line breaks go between the entries, with none after the last, so a message can end with such
    // a list.
    EXPECT_EQ(Listed({"a", "b"}), "a\nb");
}

}  // namespace
}  // namespace padwright
