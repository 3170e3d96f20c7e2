// The data at the end of the script: the display character names, the menu's
// help-line scroll table, the text saver's scroll table and the cosine table
// of the Zib polar assist.
#include <array>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "generator/conditions.h"
#include "generator/emitters.h"

namespace padwright {
namespace {

// ---- Character names ---------------------------------------------------------

struct CharacterName {
    std::string_view name;
    int code;
    std::string_view picture;  // empty: the character itself between three blanks each side
};

constexpr std::array<CharacterName, 43> kCharacterNames = {{
    {"SPACE", 32, "       "},
    {"EXCLAMATION", 33, ""},
    {"QUOTE", 34, ""},
    {"HASH", 35, ""},
    {"DOLLAR", 36, ""},
    {"PERCENT", 37, ""},
    {"AND", 38, ""},
    {"APOSTROPHE", 39, "       "},
    {"O_BRACKET", 40, ""},
    {"C_BRACKET", 41, ""},
    {"ASTERISK", 42, ""},
    {"PLUS", 43, ""},
    {"COMMA", 44, ""},
    {"MINUS", 45, ""},
    {"FULLSTOP", 46, ""},
    {"F_SLASH", 47, ""},
    {"COLON", 58, ""},
    {"SEMICOLON", 59, ""},
    {"B_ARROW", 60, ""},
    {"EQUAL", 61, ""},
    {"F_ARROW", 62, ""},
    {"QUESTION", 63, ""},
    {"AT", 64, ""},
    {"O_SQUARE", 91, ""},
    {"b_SLASH", 92, ""},
    {"C_SQUARE", 93, ""},
    {"U_ARROW", 94, ""},
    {"UNDERSCORE", 95, ""},
    {"TICK", 96, ""},
    {"O_CURLY", 123, ""},
    {"BAR", 124, ""},
    {"C_CURLY", 125, ""},
    {"WAVE", 126, ""},
    {"CROSS", 127, "   PS  "},
    {"CIRCLE", 128, "   PS  "},
    {"SQUARE", 129, "   PS  "},
    {"TRIANGLE", 130, "   PS  "},
    {"UP", 131, " PS+XB "},
    {"DOWN", 132, " PS+XB "},
    {"LEFT", 133, " PS+XB "},
    {"RIGHT", 134, " PS+XB "},
    {"VIEW", 135, "   XB  "},
    {"MENU", 136, "   XB  "},
}};

// The digit and letter names, defined after a tab on the first ten lines.
constexpr std::array<std::string_view, 10> kDigitAndLetterNames = {
    "define  _0 = 48,  A = 65, K = 75, U =  85, e = 101, o = 111, y = 121; ",
    "define  _1 = 49,  B = 66, L = 76, V =  86, f = 102, p = 112, z = 122; ",
    "define  _2 = 50,  C = 67, M = 77, W =  87, g = 103, q = 113; ",
    "define  _3 = 51,  D = 68, N = 78, X =  88, h = 104, r = 114; ",
    "define  _4 = 52,  E = 69, O = 79, Y =  89, i = 105, s = 115; ",
    "define  _5 = 53,  F = 70, P = 80, Z =  90, j = 106, t = 116; ",
    "define  _6 = 54,  G = 71, Q = 81, a =  97, k = 107, u = 117; ",
    "define  _7 = 55,  H = 72, R = 82, b =  98, l = 108, v = 118; ",
    "define  _8 = 56,  I = 73, S = 83, c =  99, m = 109, w = 119; ",
    "define  _9 = 57,  J = 74, T = 84, d = 100, n = 110, x = 120; ",
};

std::string PaddedLeft(int value, std::size_t width) {
    std::string text = std::to_string(value);
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string PaddedRight(std::string_view text, std::size_t width) {
    std::string padded(text);
    if (padded.size() < width) padded.append(width - padded.size(), ' ');
    return padded;
}

// The character definitions never change: drawn once, copied into every script.
std::vector<std::string> CharacterNameLines() {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < kCharacterNames.size(); ++i) {
        const CharacterName& c = kCharacterNames[i];
        const std::string picture = c.picture.empty()
                                        ? "   " + std::string(1, static_cast<char>(c.code)) + "   "
                                        : std::string(c.picture);
        const std::string tail =
            i < kDigitAndLetterNames.size() ? "\t" + std::string(kDigitAndLetterNames[i]) : " ";
        lines.push_back("define " + PaddedRight(c.name, 12) + "= " + PaddedLeft(c.code, 3) + "; /*¦¦" +
                        picture + "¦¦*/" + tail);
    }
    return lines;
}

void EmitCharacterNames(Script& out) {
    static const std::vector<std::string> kLines = CharacterNameLines();
    for (const std::string& line : kLines) out.add(line);
    out.blank();
}

// ---- Scroll tables -------------------------------------------------------------

void EmitHelpLine(Script& out) {
    out.lines<Block{
        "const uint8 Scroll[] = {/* ",
        " ¦¦> 0 < ¦¦  ¦¦> 1 < ¦¦  ¦¦> 2 < ¦¦  ¦¦> 3 < ¦¦  ¦¦> 4 < ¦¦  ¦¦> 5 < ¦¦  ¦¦> 6 < ¦¦  ¦¦> 7 < ¦¦  ¦¦> 8 < ¦¦  ¦¦> 9 < ¦¦ ¦¦> 10 < ¦¦ ¦¦> 11 < ¦¦ ¦¦> 12 < ¦¦ ¦¦> 13 < ¦¦ ¦¦> 14 < ¦¦ ¦¦> 15 < ¦¦ ¦¦> 16 < ¦¦*/",
        "    SPACE   ,  SPACE   ,  TRIANGLE ,   SPACE   ,     O     ,     r     ,   SPACE   ,     Y     ,   SPACE   ,     T     ,     o     ,   SPACE   ,     E     ,     x     ,     i     ,     t     ,   SPACE   , ",
        "    SPACE   ,  CROSS   ,   SPACE   ,     O     ,     r     ,   SPACE   ,     A     ,   SPACE   ,     T     ,     o     ,   SPACE   ,     N     ,     e     ,     x     ,     t     ,   SPACE   ,    MENU   , ",
        "    SPACE   ,   UP     ,   SPACE   ,     O     ,     r     ,   SPACE   ,   DOWN    ,   SPACE   ,     T     ,     o     ,   SPACE   ,     A     ,     d     ,     j     ,     u     ,     s     ,     t     , ",
        "    SPACE   ,  LEFT    ,   SPACE   ,     O     ,     r     ,   SPACE   ,   RIGHT   ,   SPACE   ,     N     ,     e     ,     x     ,     t     ,   SPACE   ,     M     ,     o     ,     d     ,   SPACE   };",
    }>();
}


void EmitSaverScroll(Script& out) {
    out.lines<Block{
        "",
        "const uint8 Saver_Scroll[][] = {/*",
        "    ¦¦ 0 ¦¦  1 ¦¦  2 ¦¦  3 ¦¦  4 ¦¦  5 ¦¦  6 ¦¦  7 ¦¦  8  ¦¦  9  ¦¦  10 ¦¦ */",
        "    {SPACE,  P  ,  S  ,SPACE,  v  ,SPACE,  X  ,  B  ,  O   ,  X   ,SPACE},",
        "    {SPACE,  Z  ,  E  ,  N  ,SPACE,  v  ,SPACE,  M  ,  A   ,  X   ,SPACE},",
        "    {  V  ,  A  ,  N  ,  T  ,  O  ,  R  ,  I  ,  X  , HASH , _1   ,SPACE},",
        "    {  C  ,  O  ,  D  ,SPACE,  v  ,SPACE,  A  ,  P  ,  E   ,  X   ,SPACE},",
        "    {  A  ,  B  ,  X  ,  Y  ,SPACE,  v  ,SPACE,CROSS,CIRCLE,SQUARE,TRIANGLE}};",
    }>();
}

// ---- Polar table -----------------------------------------------------------------

// Entries per line of the table; 360 in all.
constexpr std::array<int, 9> kPolarLineLengths = {45, 50, 36, 36, 33, 36, 40, 48, 36};

// Fixed entries of the table: the ends stay at full strength a little longer
// and a few entries sit one off the rounded cosine.
struct PolarPin {
    int first;
    int last;
    int value;
};
constexpr PolarPin kPolarPins[] = {
    {0, 7, 100},    {8, 11, 99},   {12, 12, 98},    {45, 45, 71},   {89, 89, 2},
    {90, 90, 0},    {91, 91, -1},  {135, 135, -70}, {179, 181, -100}, {225, 225, -71},
    {270, 270, 0},  {315, 315, 70}, {349, 352, 99}, {353, 359, 100},
};

// The cosine of a whole number of degrees, worked out while compiling, so that
// the program needs no maths library: brought to 0 to 45 degrees, then a
// Taylor series to the last bits of a double.
constexpr double CosineOfDegrees(int degrees) {
    degrees %= 360;
    if (degrees > 180) degrees = 360 - degrees;  // cos(360 - d) = cos(d)
    double sign = 1;
    if (degrees > 90) {                          // cos(180 - d) = -cos(d)
        degrees = 180 - degrees;
        sign = -1;
    }
    const bool sine = degrees > 45;              // cos(d) = sin(90 - d)
    const double x = (sine ? 90 - degrees : degrees) * std::numbers::pi / 180.0;
    double term = sine ? x : 1.0;
    double sum = term;
    for (int n = sine ? 1 : 0; n < 30; n += 2) {
        term *= -x * x / ((n + 1) * (n + 2));
        sum += term;
    }
    return sign * sum;
}

// Rounded half away from zero.
constexpr int Rounded(double value) { return static_cast<int>(value < 0 ? value - 0.5 : value + 0.5); }

// 100 times the cosine of each whole degree, rounded, with the pinned entries.
constexpr std::array<int, 360> kPolarTable = [] {
    std::array<int, 360> table{};
    for (int i = 0; i < 360; ++i) table[i] = Rounded(100.0 * CosineOfDegrees(i));
    for (const PolarPin& pin : kPolarPins)
        for (int i = pin.first; i <= pin.last; ++i) table[i] = pin.value;
    return table;
}();

// The rows of the table as the script writes them; computed once.
std::vector<std::string> PolarTableLines() {
    const std::array<int, 360>& table = kPolarTable;
    std::vector<std::string> lines;
    int index = 0;
    for (std::size_t line = 0; line < kPolarLineLengths.size(); ++line) {
        std::string text = "    ";
        for (int n = 0; n < kPolarLineLengths[line]; ++n, ++index) {
            if (n > 0) text += ",";
            text += std::to_string(table[index]);
        }
        text += line + 1 < kPolarLineLengths.size() ? "," : "};";
        lines.push_back(std::move(text));
    }
    return lines;
}

void EmitPolarTable(Script& out) {
    static const std::vector<std::string> kLines = PolarTableLines();
    out.blank();
    out.add("const int8 ZibPolar[]= {");
    for (const std::string& line : kLines) out.add(line);
}

}  // namespace

void EmitTables(const Settings& s, Script& out) {
    if (SectionWritten(s, Section::AsciiTable)) {
        Banner(out, Section::AsciiTable);
        EmitCharacterNames(out);
    }
    if (SectionWritten(s, Section::ScrollArray)) {
        Banner(out, Section::ScrollArray);
        EmitHelpLine(out);
        if (SaverChosen(s, "Text Scroll")) EmitSaverScroll(out);
    }
    if (s.ledZIBPolar) EmitPolarTable(out);
}

}  // namespace padwright
