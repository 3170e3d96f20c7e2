// Whole scripts: every combo the script runs is written, and every name the
// combos use is declared, over many settings.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "generator/frame.h"
#include "support/test_support.h"

namespace padwright {
namespace {

using testing::EverySwitchOff;
using Lines = std::vector<std::string>;

// Random switches on a PlayStation controller (every binding keeps an entry).
Settings RandomSwitches(std::mt19937& rng) {
    Settings s;
    // Each switch is on with a chance of 0.4, so a state usually mixes mods that are on with mods
    // that are off.
    std::bernoulli_distribution coin(0.4);
    for (const SettingDescriptor& d : SettingDescriptors())
        if (auto m = std::get_if<bool Settings::*>(&d.member)) s.**m = coin(rng);
    // The controller switches are set after the loop, since the loop writes every bool member
    // among the descriptors and could overwrite them.
    s.ledPS = true;
    s.ledXbox = false;
    s.ledOledMenu = true;
    s.cboSaverType = std::string(testing::SaverTypes()[rng() % testing::SaverTypes().size()]);
    return s;
}

std::vector<Settings> States() {
    std::vector<Settings> states;
    states.push_back(Settings{});
    Settings all;
    for (const SettingDescriptor& d : SettingDescriptors())
        if (auto m = std::get_if<bool Settings::*>(&d.member)) all.**m = true;
    // This must follow the loop, which has just turned on every bool descriptor.
    all.ledXbox = false;
    all.cboSaverType = "Snow Effect";
    states.push_back(all);
    // The combinations where one mod runs another mod's combo.
    for (bool Settings::*alone : {&Settings::ledFastReset, &Settings::ledWallTake,
                                  &Settings::ledSmartShot, &Settings::ledDoubleEdit,
                                  &Settings::ledEditShot}) {
        // Starting from all off leaves one switch on, so a combo that this mod runs can't be
        // present just because another mod wrote it.
        Settings s = EverySwitchOff();
        s.*alone = true;
        states.push_back(s);
    }
    std::mt19937 rng(20240607);
    // With the default state, the all-on state and the five single switches, these 80 make 87
    // states.
    for (int i = 0; i < 80; ++i) states.push_back(RandomSwitches(rng));
    return states;
}

// The lines of the Combos section; every script has its banner.
::testing::AssertionResult CombosSection(const Lines& script, Lines& section) {
    // FindLine gives -1 when the line is absent, which is why both positions are signed and are
    // tested against 0.
    const int start =
        testing::FindLine(script, "(                   Combos                           ) ");
    const int end =
        testing::FindLine(script, "(                   Functions                        ) ");
    if (start < 0) return ::testing::AssertionFailure() << "no Combos banner";
    // The start skips the title, the lower border and the closing comment line. The end is
    // exclusive: with the Functions title at 500, the last line taken is 498, the comment opener,
    // which holds no identifier. Without that title the section runs to the end of the script.
    section.assign(script.begin() + start + 3, end < 0 ? script.end() : script.begin() + end - 1);
    return ::testing::AssertionSuccess();
}

// Names given by declarations, combos and functions anywhere in the script.
std::set<std::string> DeclaredNames(const Lines& script) {
    static const std::regex head(R"(^\s*(int|define|const\s+\w+|combo|function)\s+(.*)$)");
    static const std::regex name(R"(^\s*([A-Za-z_]\w*))");
    std::set<std::string> names;
    for (const std::string& line : script) {
        const std::size_t first = line.find_first_not_of(" \t");
        // A quick test on the first letter spares most lines the regex. The letters are the
        // initials of the keywords in head, so a keyword with another initial must be added here
        // too.
        if (first == std::string::npos || !std::strchr("idcf", line[first])) continue;
        std::smatch m;
        if (!std::regex_match(line, m, head)) continue;
        const std::string kind = m[1];
        std::string rest = m[2];
        if (kind == "int") {
            // "int A,B = 1,C[3];": every comma-separated declarator at depth 0.
            int depth = 0;
            std::string part;
            // The added comma closes the last declarator. "A,B = 1,C[3];" splits into "A", "B = 1"
            // and "C[3];", which gives the names A, B and C.
            for (char c : rest + ",") {
                // Depth keeps commas inside brackets from splitting, so "A[2] = {1,2}" stays one
                // declarator.
                if (c == '[' || c == '{' || c == '(') ++depth;
                if (c == ']' || c == '}' || c == ')') --depth;
                if (c == ',' && depth == 0) {
                    std::smatch n;
                    if (std::regex_search(part, n, name)) names.insert(n[1]);
                    part.clear();
                } else {
                    part += c;
                }
            }
        } else {
            std::smatch n;
            // The other kinds give one name per line, the first after the keyword; the parameters
            // of a function are not collected.
            if (std::regex_search(rest, n, name)) names.insert(n[1]);
        }
    }
    return names;
}

// Words a combo may use without a declaration in the script. A new language word in a combo needs
// an entry here, or the name test reports it.
const std::set<std::string> kBuiltIns = {
    "combo", "if", "else", "set_val", "get_val", "get_ival", "get_ptime", "get_rtime",
    "event_press", "event_release", "get_keyboard", "get_slot", "combo_run", "combo_stop",
    "combo_running", "wait", "set_rumble", "reset_rumble", "set_rgb", "reset_leds", "cls_oled",
    "printf", "random", "abs", "RUMBLE_A", "RUMBLE_B"};

// The names of the combos the script writes.
std::set<std::string> WrittenCombos(const Lines& script) {
    // The header must start the line and end after the brace, with only spaces allowed behind it.
    static const std::regex head(R"(^combo (\w+) \{ *$)");
    std::set<std::string> combos;
    for (const std::string& line : script) {
        std::smatch m;
        if (line.starts_with("combo ") && std::regex_match(line, m, head)) combos.insert(m[1]);
    }
    return combos;
}

TEST(CombosInWholeScripts, EveryComboRunIsWritten) {
    static const std::regex run(R"(combo_(?:run|stop|running)\s*\((\w+)\))");
    for (const Settings& s : States()) {
        const Lines script = testing::GeneratedLines(s, {"12:00:00", "01/01/2024"});
        const std::set<std::string> combos = WrittenCombos(script);
        for (const std::string& line : script) {
            if (line.find("combo_") == std::string::npos) continue;
            // One line can hold several calls, so every match is checked. The iterator refers to
            // both line and run, which must outlive it.
            for (std::sregex_iterator it(line.begin(), line.end(), run), end; it != end; ++it)
                EXPECT_TRUE(combos.count((*it)[1])) << "combo not written: " << line;
        }
    }
}

TEST(CombosInWholeScripts, EveryNameACombosUsesIsDeclared) {
    static const std::regex identifier(R"([A-Za-z_]\w*)");
    for (const Settings& s : States()) {
        const Lines script = testing::GeneratedLines(s, {"12:00:00", "01/01/2024"});
        // Names are gathered from the whole script before any combo is read, so a declaration that
        // comes after the combo counts as well.
        const std::set<std::string> declared = DeclaredNames(script);
        Lines combos;
        ASSERT_TRUE(CombosSection(script, combos));
        for (const std::string& line : combos) {
            // This looks at plain text, so words inside strings or comments of the section must be
            // known too.
            for (std::sregex_iterator it(line.begin(), line.end(), identifier), end; it != end;
                 ++it) {
                const std::string word = it->str();
                if (kBuiltIns.count(word) || declared.count(word)) continue;
                // A failure here doesn't stop the test, so one run lists every undeclared name.
                ADD_FAILURE() << "undeclared name " << word << " in: " << testing::Visible(line);
            }
        }
    }
}

}  // namespace
}  // namespace padwright
