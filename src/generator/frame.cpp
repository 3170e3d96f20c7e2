/*
 * Writes the text that frames a script and runs its generation from the first line to the last.
 * Generate passes one Script through the section emitters, and their call order is the order of
 * the text. Some results travel between them: the present rows are worked out once for the four
 * declaration sections that need them, the toggle numbers go from the Mod Toggles section to the
 * script's tail, and the bindings without an entry become the list of missing ones. Header words
 * are drawn from a small glyph table and banners are looked up by section number, both checked at
 * compile time.
 */
#include "generator/frame.h"

#include <iterator>
#include <set>
#include <stdexcept>

#include "generator/emitters.h"

namespace padwright {
namespace {

// ---- Header lettering -------------------------------------------------------

// 5 by 7 letters; '#' is drawn, '.' is background.
struct Glyph {
    char letter;
    // Top to bottom. EmitLettering draws each string up to its terminator but counts five pixels
    // per letter when it centres the word, so a string of another length would push the right
    // border out of line.
    const char* rows[7];
};
// Holds just the letters that the header words use, so a new word may need new glyphs.
constexpr Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {'N', {"#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#...#", ".#.#.", "..#..", "..#..", "..#..", ".#.#.", "#...#"}},
};
// Two bytes in UTF-8 but one character on screen, so the byte length of a drawn line is greater
// than its visible width. EmitLettering therefore works out its padding from letter counts, not
// from string sizes.
constexpr std::string_view kBar = "\xC2\xA6";  // the broken bar, U+00A6

// Returns null for a letter without a glyph. It is constexpr so that Drawable can call it at
// compile time.
constexpr const Glyph* FindGlyph(char letter) {
    for (const Glyph& g : kGlyphs)
        if (g.letter == letter) return &g;
    return nullptr;
}

// Whether every letter of the word has a glyph.
constexpr bool Drawable(std::string_view word) {
    for (char c : word)
        if (!FindGlyph(c)) return false;
    return true;
}

// The three words of the header, each drawn from the glyphs above.
constexpr std::string_view kLetteringWords[] = {"PADWRIGHT", "VANTORIX", "DESIGNER"};
// Each word is named by its index, so a word added to the array needs its own term here to be
// checked.
static_assert(Drawable(kLetteringWords[0]) && Drawable(kLetteringWords[1]) && Drawable(kLetteringWords[2]),
              "a header letter without a glyph");

// The compile-time check covers the header words; for any other letter this throws instead of
// handing out a null glyph.
const Glyph& GlyphOf(char letter) {
    if (const Glyph* g = FindGlyph(letter)) return *g;
    throw std::logic_error(std::string("no glyph for the letter ") + letter);
}

// Nine lines of `width` characters: a frame of "|" and "_" around the word,
// each letter pixel drawn as two broken bars.
void EmitLettering(std::string_view word, int width, std::vector<std::string>& out) {
    const int letterWidth = 12;  // 5 pixels of two characters and a gap of two
    // The last letter has no gap after it, hence the 2 taken off: nine letters need 9 * 12 - 2 =
    // 106 characters.
    const int wordWidth = static_cast<int>(word.size()) * letterWidth - 2;
    const int inner = width - 2;
    // The two side bars are not part of `inner`. For the nine-letter word at width 139, `inner` is
    // 137, `left` is 15 and `right` takes the remaining 16, so an odd space goes to the right. The
    // width must be at least the word's width plus 2, since a negative padding would turn into a
    // huge count.
    const int left = (inner - wordWidth) / 2;
    const int right = inner - wordWidth - left;
    auto framed = [&](std::string middle, char fill) {
        std::string l = "|";
        l.append(left, fill);
        l += middle;
        l.append(right, fill);
        l += "|";
        return l;
    };
    // The corners are spaces because the side bars start on the next line.
    out.push_back(" " + std::string(width - 2, '_') + " ");
    // Builds one text line per pixel row, running across all letters of the word before moving
    // down. With the top and bottom edges this makes the nine lines.
    for (int row = 0; row < 7; ++row) {
        std::string middle;
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (i) middle += "  ";
            // Both branches add two visible characters, which keeps the columns aligned: "#...#"
            // becomes two bars, six spaces and two bars.
            for (const char* p = GlyphOf(word[i]).rows[row]; *p; ++p) {
                if (*p == '#') {
                    middle += kBar;
                    middle += kBar;
                } else {
                    middle += "  ";
                }
            }
        }
        out.push_back(framed(middle, ' '));
    }
    out.push_back("|" + std::string(width - 2, '_') + "|");
}

// ---- Banners ----------------------------------------------------------------

enum class Style { A, B };

struct SectionRow {
    // Read only by the order check below; Banner finds its row by position.
    Section section;
    std::string_view titleLine;
    Style style;
    std::string_view opening;  // line 1; empty: none
    CodePlace where = CodePlace::Here();  // the row's own line (rows name their type)
};

// The trailing spaces are part of the script text: Style B titles end in one, as do the border
// lines that Banner writes for that style.
constexpr SectionRow kSections[] = {
    SectionRow{Section::MenuArrays, "(                   Menu Arrays                      )", Style::A, ""},
    SectionRow{Section::ToggleStrings, "(                   Toggle Strings                   )", Style::A, "/*"},
    SectionRow{Section::InGameButtons, "(                    In Game Buttons                 )", Style::A, "/*"},
    SectionRow{Section::ModButtons, "(                    Mod Buttons                     )", Style::A, "/*"},
    SectionRow{Section::ModTriggers, "(                    Mod Triggers                    )", Style::A, "/*"},
    SectionRow{Section::ModToggleButtons, "(                    Mod Toggles                     )", Style::A, "/*"},
    SectionRow{Section::RecoilOnTheFly, "(               Recoil On The Fly Buttons            )", Style::A, "/*"},
    SectionRow{Section::MenuButtons, "(                    Menu Buttons                    )", Style::A, "/*"},
    SectionRow{Section::ScriptVariables, "(                 Script Variables                   )", Style::A, "/*"},
    SectionRow{Section::ModValues, "(                Mod Values/Times                    ) ", Style::B, "/*"},
    SectionRow{Section::ModToggles, "(                   Mod Toggles                      ) ", Style::B, "/*"},
    SectionRow{Section::Init, "(                       Init                         ) ", Style::B, "/*"},
    SectionRow{Section::Main, "(                       Main                         ) ", Style::B, "/*"},
    SectionRow{Section::Combos, "(                   Combos                           ) ", Style::B, ""},
    SectionRow{Section::Functions, "(                   Functions                        ) ", Style::B, "/* "},
    SectionRow{Section::AsciiTable, "(                   ASCII Table                      ) ", Style::B, "/* "},
    SectionRow{Section::ScrollArray, "(                   Scroll Array                     ) ", Style::B, "/* "},
};

// Rows stand in the order of the sections, so a section finds its row by number.
constexpr bool RowsInSectionOrder() {
    for (int i = 0; i < static_cast<int>(std::size(kSections)); ++i)
        if (static_cast<int>(kSections[i].section) != i) return false;
    // The loop alone would accept a table whose last rows are absent, so the size is compared too.
    // This relies on ScrollArray being the last section; a section added after it must replace it
    // here.
    return std::size(kSections) == static_cast<int>(Section::ScrollArray) + 1;
}
static_assert(RowsInSectionOrder());

// The index is not checked at run time. It is valid because the assertion above proves that there
// is one row per section, in order.
const SectionRow& RowOf(Section section) { return kSections[static_cast<int>(section)]; }

}  // namespace

void Banner(Script& out, Section section) {
    const SectionRow& row = RowOf(section);
    // Stays in scope to the end of the function, so the opening, the borders and the title are all
    // tied to the section's table row.
    const Script::Row from(out, row.where);
    if (!row.opening.empty()) out.add(row.opening);
    // The two styles differ only in the space at the end of their border and closing lines.
    if (row.style == Style::A) {
        out.lines(
            " .~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~.",
            row.titleLine,
            " `-~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~-*",
            "*/"
        );
    } else {
        out.lines(
            " .~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~. ",
            row.titleLine,
            " `-~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~-* ",
            "*/ "
        );
    }
}

void CombosBannerOpening(Script& out) { out.add("/* "); }

void EmitHeader(const ClockTexts& clock, Script& out) {
    // The lettering never changes: drawn once, copied into every script.
    static const std::vector<std::string> kLettering = [] {
        std::vector<std::string> lines;
        EmitLettering(kLetteringWords[0], 139, lines);
        lines.emplace_back();
        EmitLettering(kLetteringWords[1], 104, lines);
        lines.emplace_back();
        EmitLettering(kLetteringWords[2], 122, lines);
        return lines;
    }();
    // Opens a comment that this function does not close, so the lettering and the line with the
    // time and date both lie inside it.
    out.add("/*");
    for (const std::string& l : kLettering) out.add(l);
    out.blank(2);
    out.add("******************** You Created This Script At ", clock.time, " On ", clock.date,
            " Using Quorvanes Vantorix Padwright 8 ) ********************");
    out.blank();
}

namespace {

// The extra parameter sets this overload apart from the public one, so that the plain and the
// traced script come from the same sequence of calls.
GenerationResult Generate(const Settings& s, const ClockTexts& clock, bool traced) {
    GenerationResult result;
    Script& out = result.script;
    // Must come before the first line is written, so that the header's lines get their places as
    // well.
    if (traced) out.trace();
    EmitHeader(clock, out);
    const PresentRows present = ComputePresentRows(s);
    EmitMenuArrays(s, present, out);
    const EmptyBindings empty = EmitButtonDefines(s, out);
    EmitScriptVariables(s, present, out);
    EmitModValues(s, present, out);
    // Has to run before the tail is generated, because the menu functions there use the toggle
    // numbers recorded here.
    const ToggleNumbers toggles = EmitModToggles(s, present, out);
    EmitInit(s, out);
    EmitMainSection(s, out);
    GenerateScriptTail(s, toggles, out);

    // Several empty define lines can belong to bindings of the same name. The set lets the first
    // one through and skips the rest, so each name is reported once, in the order in which the
    // defines were written.
    std::set<std::string_view> seen;
    for (const BindingDescriptor* d : empty) {
        if (!seen.insert(d->name).second) continue;
        // The texts are copied into strings that the result owns.
        result.missing.push_back({std::string(d->name), std::string(d->label),
                                  std::string(PageCaption(d->page))});
    }
    // The script is returned even when bindings are missing, so a caller has to check ok() before
    // delivering it.
    return result;
}

}  // namespace

GenerationResult Generate(const Settings& s, const ClockTexts& clock) { return Generate(s, clock, false); }
GenerationResult GenerateTraced(const Settings& s, const ClockTexts& clock) { return Generate(s, clock, true); }

}  // namespace padwright
