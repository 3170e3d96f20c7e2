#include "import/script_import.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_set>
#include <variant>

#include "generator/clock_texts.h"
#include "settings/model.h"
#include "settings/settings_file.h"
#include "text/line_diff.h"
#include "text/message_text.h"

namespace padwright {
namespace {

constexpr std::string_view kCreationStart = "******************** You Created This Script At ";
constexpr std::string_view kCreationMiddle = " On ";
constexpr std::string_view kCreationEnd = " Using Quorvanes Vantorix Padwright 8 ) ********************";
// The creation line stands this far down at most (after the lettering).
constexpr int kCreationLineWithin = 60;
// Stand-in clock texts for a script whose creation line is gone.
const ClockTexts kNoClock{"00:00:00", "01/01/2000"};

bool IsWordCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number of a line: digits (with a minus sign directly before them) that
// are not part of a name. Every line is read the same way, so a line and its
// regenerated form agree on where its numbers stand.
template <class OnText, class OnNumber>
void Tokens(std::string_view line, OnText onText, OnNumber onNumber) {
    std::size_t start = 0, i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        const bool afterWord = i > 0 && IsWordCharacter(line[i - 1]);
        std::size_t digits = i;
        if (!afterWord && line[i] == '-' && i + 1 < n && IsDigit(line[i + 1])) digits = i + 1;
        if (afterWord || !IsDigit(line[digits])) {
            ++i;
            continue;
        }
        std::size_t end = digits;
        long long value = 0;
        while (end < n && IsDigit(line[end]) && end - digits < 12) value = value * 10 + (line[end++] - '0');
        while (end < n && IsDigit(line[end])) ++end;
        // Blanks that pad a number to its column belong to the number.
        std::size_t textEnd = i;
        while (textEnd > start && line[textEnd - 1] == ' ') --textEnd;
        onText(line.substr(start, textEnd - start));
        onNumber(line[i] == '-' ? -value : value);
        start = i = end;
    }
    onText(line.substr(start));
}

std::vector<long long> NumbersOf(std::string_view line) {
    std::vector<long long> numbers;
    Tokens(line, [](std::string_view) {}, [&](long long v) { numbers.push_back(v); });
    return numbers;
}

std::uint64_t ShapeHash(std::string_view line) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](std::string_view text) {
        for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    };
    Tokens(line, mix, [&](long long) { mix("#"); });
    return h;
}

// The lines of a text, split at CR LF, LF or a lone CR; a line break at the
// very end ends the last line rather than starting another.
std::vector<std::string_view> SplitScript(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size() || lines.empty()) lines.push_back(text.substr(start));
    return lines;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }

// Where a comment after code starts: "//" outside double quotes and block
// comments, with something before it. npos when there is none.
std::size_t TrailingComment(std::string_view line) {
    if (line.find('/') == std::string_view::npos) return std::string_view::npos;
    bool quoted = false, code = false;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == '/' && line[i + 1] == '*') {
            const std::size_t close = line.find("*/", i + 2);
            if (close == std::string_view::npos) return std::string_view::npos;
            i = close + 1;
        } else if (!quoted && c == '/' && line[i + 1] == '/') {
            return code ? i : std::string_view::npos;
        }
        code = code || !IsBlank(c);
    }
    return std::string_view::npos;
}

std::string_view WithoutEndBlanks(std::string_view line) {
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
    return line;
}

// The line with what editors do to a script set aside: a comment after code
// left out, the blanks at its ends dropped and each run of blanks inside
// made one space.
void AppendComparable(std::string_view line, std::string& out) {
    if (const std::size_t comment = TrailingComment(line); comment != std::string_view::npos)
        line = line.substr(0, comment);
    line = WithoutEndBlanks(line);
    bool plain = true;
    for (std::size_t i = 0; i < line.size() && plain; ++i)
        plain = line[i] == ' ' ? line[i + 1] != ' ' : !IsBlank(line[i]);
    if (plain) {
        out.append(line);
        return;
    }
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (!IsBlank(line[i])) out += line[i];
        else if (!IsBlank(line[i - 1])) out += ' ';
    }
}

// Every line of a text as import compares it, in one block of text.
struct ComparableLines {
    std::string text;
    std::vector<std::string_view> lines;
    explicit ComparableLines(const std::vector<std::string_view>& raw) {
        std::size_t size = 0;
        for (std::string_view l : raw) size += l.size();
        text.reserve(size);  // a line as compared is never longer
        std::vector<std::size_t> ends;
        ends.reserve(raw.size());
        for (std::string_view l : raw) {
            AppendComparable(l, text);
            ends.push_back(text.size());
        }
        lines.reserve(raw.size());
        std::size_t start = 0;
        for (std::size_t end : ends) {
            lines.push_back(std::string_view(text).substr(start, end - start));
            start = end;
        }
    }
    ComparableLines(const ComparableLines&) = delete;
};

std::vector<std::uint64_t> SortedShapes(const std::vector<std::string_view>& lines) {
    std::vector<std::uint64_t> hashes;
    hashes.reserve(lines.size());
    for (std::string_view l : lines) hashes.push_back(ShapeHash(l));
    std::sort(hashes.begin(), hashes.end());
    return hashes;
}

// Lines in one sorted list and not the other, counted with repeats; in
// time that grows with the shorter list's lines, not the longer's.
int SymmetricDifference(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
    if (a.size() > b.size()) return SymmetricDifference(b, a);
    std::size_t common = 0;
    auto from = b.begin();
    for (std::size_t i = 0; i < a.size();) {
        std::size_t run = 1;
        while (i + run < a.size() && a[i + run] == a[i]) ++run;
        from = std::lower_bound(from, b.end(), a[i]);
        const auto past = std::upper_bound(from, b.end(), a[i]);
        common += std::min(run, static_cast<std::size_t>(past - from));
        from = past;
        i += run;
    }
    return static_cast<int>(a.size() + b.size() - 2 * common);
}

std::string GeneratedText(const Settings& s, const ClockTexts& clock) {
    const GenerationResult result = Generate(s, clock);
    return std::string(result.delivered());
}

// A generated script, kept with its lines.
struct Generated {
    std::string text;
    std::vector<std::string_view> lines;
    ComparableLines comparable;
    explicit Generated(const Settings& s, const ClockTexts& clock)
        : text(GeneratedText(s, clock)), lines(SplitScript(text)), comparable(lines) {}
    Generated(const Generated&) = delete;
};

// ---- What probing the generator tells once -------------------------------------

// The switches a player sets that the script can show: not the controller
// pair, not the switch that never changes, not the switches that only drive
// others.
bool Searched(const SettingDescriptor& d) {
    return d.kind == Kind::Switch && d.name != "ledPS" && d.name != "ledXbox" && d.name != "ledOledMenu" &&
           !IsDrivingSwitch(d.name);
}

// Lines that appear only while a switch is on, and only while it is off,
// with every other switch on.
struct Signature {
    const SettingDescriptor* setting;
    std::vector<std::uint64_t> on, off;
};

struct Knowledge {
    std::vector<Signature> alone;       // from the defaults with the switch changed
    std::vector<Signature> signatures;  // from every switch on
    std::unordered_set<std::uint64_t> knownShapes;  // every shape some state writes
};

std::vector<std::uint64_t> Unique(std::vector<std::uint64_t> v) {
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

const Knowledge& Learned() {
    static const Knowledge knowledge = [] {
        Knowledge k;
        Settings all;
        for (const SettingDescriptor& d : SettingDescriptors())
            if (Searched(d) && d.name != "ledKey") all.*std::get<bool Settings::*>(d.member) = true;
        const ClockTexts clock = kNoClock;
        const Generated base(all, clock);
        const std::vector<std::uint64_t> baseShapes = Unique(SortedShapes(base.comparable.lines));
        for (const Settings& s : {Settings{}, all}) {
            const Generated g(s, clock);
            for (std::string_view l : g.comparable.lines) k.knownShapes.insert(ShapeHash(l));
        }
        for (const SettingDescriptor& d : SettingDescriptors()) {
            if (!Searched(d) || d.name == "ledKey") continue;
            Settings without = all;
            without.*std::get<bool Settings::*>(d.member) = false;
            const Generated g(without, clock);
            const std::vector<std::uint64_t> shapes = Unique(SortedShapes(g.comparable.lines));
            for (std::string_view l : g.comparable.lines) k.knownShapes.insert(ShapeHash(l));
            Signature sig{&d, {}, {}};
            std::set_difference(baseShapes.begin(), baseShapes.end(), shapes.begin(), shapes.end(),
                                std::back_inserter(sig.on));
            std::set_difference(shapes.begin(), shapes.end(), baseShapes.begin(), baseShapes.end(),
                                std::back_inserter(sig.off));
            k.signatures.push_back(std::move(sig));
        }
        // Each switch changed alone; lines that another switch's change
        // brings too say nothing of either.
        const Settings defaults;
        const Generated plain(defaults, clock);
        const std::vector<std::uint64_t> plainShapes = Unique(SortedShapes(plain.comparable.lines));
        std::map<std::uint64_t, int> owners;
        for (const SettingDescriptor& d : SettingDescriptors()) {
            if (!Searched(d) || d.name == "ledKey") continue;
            Settings flipped = defaults;
            bool& value = flipped.*std::get<bool Settings::*>(d.member);
            value = !value;
            const Generated g(flipped, clock);
            const std::vector<std::uint64_t> shapes = Unique(SortedShapes(g.comparable.lines));
            const std::vector<std::uint64_t>& on = value ? shapes : plainShapes;
            const std::vector<std::uint64_t>& off = value ? plainShapes : shapes;
            Signature sig{&d, {}, {}};
            std::set_difference(on.begin(), on.end(), off.begin(), off.end(), std::back_inserter(sig.on));
            std::set_difference(off.begin(), off.end(), on.begin(), on.end(), std::back_inserter(sig.off));
            for (std::uint64_t h : sig.on) ++owners[h];
            for (std::uint64_t h : sig.off) ++owners[h];
            k.alone.push_back(std::move(sig));
        }
        for (Signature& sig : k.alone)
            for (std::vector<std::uint64_t>* shapes : {&sig.on, &sig.off})
                std::erase_if(*shapes, [&](std::uint64_t h) { return owners[h] > 1; });
        return k;
    }();
    return knowledge;
}

// ---- The search ------------------------------------------------------------------

// The script read: its lines as they stand and as compared, and the shape
// of each compared line.
struct Target {
    std::string_view text;
    std::vector<std::string_view> lines;
    ComparableLines comparable;
    std::vector<std::uint64_t> shapes;
    std::vector<std::uint64_t> sortedShapes;

    explicit Target(std::string_view script) : text(script), lines(SplitScript(script)), comparable(lines) {
        shapes.reserve(lines.size());
        for (std::string_view l : comparable.lines) shapes.push_back(ShapeHash(l));
        sortedShapes = shapes;
        std::sort(sortedShapes.begin(), sortedShapes.end());
    }
    bool holds(std::uint64_t shape) const { return std::binary_search(sortedShapes.begin(), sortedShapes.end(), shape); }
};

int Distance(const Settings& s, const ClockTexts& clock, const Target& t) {
    const Generated g(s, clock);
    return SymmetricDifference(SortedShapes(g.comparable.lines), t.sortedShapes);
}

// For each generated line, the input line it stands for (-1 when none),
// pairing lines of the same shape in order.
std::vector<int> Align(const Generated& generated, const Target& t) {
    std::vector<std::uint64_t> a;
    a.reserve(generated.lines.size());
    for (std::string_view l : generated.comparable.lines) a.push_back(ShapeHash(l));
    const std::vector<std::uint64_t>& b = t.shapes;
    std::vector<int> to(a.size(), -1);
    int i = 0, j = 0;
    auto pairUpTo = [&](int oldStart) {
        while (i < oldStart) to[i++] = j++;
    };
    for (const LineHunk& h : DiffHashes(a, b, 4000)) {
        pairUpTo(h.oldStart);
        // Inside a hunk, lines of the same shape at the same offset still
        // stand for each other (a changed value keeps its line's shape).
        for (int k = 0; k < std::min(h.oldCount, h.newCount); ++k)
            if (a[h.oldStart + k] == b[h.newStart + k]) to[h.oldStart + k] = h.newStart + k;
        i = h.oldStart + h.oldCount;
        j = h.newStart + h.newCount;
    }
    pairUpTo(static_cast<int>(a.size()));
    return to;
}

// Lines that differ between two generations, by index into the first.
std::vector<std::pair<int, int>> ChangedLines(const Generated& a, const Generated& b) {
    std::vector<std::pair<int, int>> changed;
    if (a.lines.size() == b.lines.size()) {
        for (std::size_t i = 0; i < a.lines.size(); ++i)
            if (a.lines[i] != b.lines[i]) changed.emplace_back(static_cast<int>(i), static_cast<int>(i));
        return changed;
    }
    for (const LineHunk& h : DiffLines(a.lines, b.lines, 4000))
        for (int k = 0; k < std::min(h.oldCount, h.newCount); ++k) changed.emplace_back(h.oldStart + k, h.newStart + k);
    return changed;
}

// Reads each number where the generator writes it: one probe with the value
// moved a step shows which numbers of which lines follow it, and how. Every
// probe starts from the same state, so that a value already read does not
// count as the probe's.
bool ReadNumbers(Settings& s, const ClockTexts& clock, const Target& t) {
    const Settings probed = s;
    const Generated base(probed, clock);
    const std::vector<int> align = Align(base, t);
    bool changed = false;
    for (const SettingDescriptor& d : SettingDescriptors()) {
        if (d.kind != Kind::Number) continue;
        const auto member = std::get<Number Settings::*>(d.member);
        const int v = (probed.*member).value;
        const int probe = v + d.step <= d.max ? v + d.step : v - d.step;
        Settings moving = probed;
        (moving.*member).value = probe;
        const Generated moved(moving, clock);
        std::map<long long, int> votes;
        for (auto [i, k] : ChangedLines(base, moved)) {
            const int j = align[i];
            if (j < 0) continue;
            // Each value where it stands in the line as compared.
            const std::vector<long long> before = NumbersOf(base.comparable.lines[i]);
            const std::vector<long long> after = NumbersOf(moved.comparable.lines[k]);
            const std::vector<long long> input = NumbersOf(t.comparable.lines[j]);
            if (before.size() != after.size() || before.size() != input.size()) continue;
            for (std::size_t slot = 0; slot < before.size(); ++slot) {
                const long long rise = after[slot] - before[slot];
                if (rise == 0 || rise % (probe - v) != 0) continue;
                const long long scale = rise / (probe - v), offset = before[slot] - scale * v;
                const long long read = input[slot] - offset;
                if (read % scale != 0) continue;
                const long long value = read / scale;
                if (value >= d.min && value <= d.max) ++votes[value];
            }
        }
        if (votes.empty()) continue;
        const auto best = std::max_element(votes.begin(), votes.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        if (best->first != (s.*member).value) {
            (s.*member).value = static_cast<int>(best->first);
            changed = true;
        }
    }
    return changed;
}

// Reads the texts where markers put in their places show up: a line that
// holds markers is a pattern of fixed pieces with the texts between them.
bool ReadTexts(Settings& s, const ClockTexts& clock, const Target& t) {
    std::vector<const SettingDescriptor*> texts;
    for (const SettingDescriptor& d : SettingDescriptors())
        if (d.kind == Kind::Text) texts.push_back(&d);
    auto markerOf = [](std::size_t i) { return "QzXvJk" + std::string(1, static_cast<char>('A' + i)) + "q"; };
    Settings marked = s;
    for (std::size_t i = 0; i < texts.size(); ++i)
        marked.*std::get<std::string Settings::*>(texts[i]->member) = markerOf(i);
    const Generated base(s, clock), withMarkers(marked, clock);
    std::vector<std::optional<std::string>> found(texts.size());
    // The lines as they stand first; as compared when an editor changed them.
    auto readFrom = [&](const std::vector<std::string_view>& markedLines, const std::vector<std::string_view>& input) {
        for (auto [i, k] : ChangedLines(base, withMarkers)) {
            // The line as fixed pieces and the texts between them, in order.
            std::string_view line = markedLines[k];
            std::vector<std::string_view> pieces;
            std::vector<std::size_t> which;
            for (;;) {
                std::size_t at = std::string_view::npos, index = 0;
                for (std::size_t m = 0; m < texts.size(); ++m)
                    if (const std::size_t p = line.find(markerOf(m)); p < at) at = p, index = m;
                if (at == std::string_view::npos) break;
                pieces.push_back(line.substr(0, at));
                which.push_back(index);
                line.remove_prefix(at + markerOf(index).size());
            }
            if (which.empty()) continue;
            pieces.push_back(line);
            // The input line nearest to where the generator writes it that fits.
            int bestDistance = INT_MAX;
            for (int j = 0; j < static_cast<int>(input.size()); ++j) {
                std::string_view l = input[j];
                if (!l.starts_with(pieces.front()) || std::abs(j - i) >= bestDistance) continue;
                l.remove_prefix(pieces.front().size());
                std::vector<std::string_view> read;
                bool fits = true;
                for (std::size_t p = 1; p < pieces.size() && fits; ++p) {
                    const bool last = p + 1 == pieces.size();
                    const std::size_t at = last ? (l.ends_with(pieces[p]) ? l.size() - pieces[p].size() : std::string_view::npos)
                                                : l.find(pieces[p]);
                    if (at == std::string_view::npos) fits = false;
                    else {
                        read.push_back(l.substr(0, at));
                        l.remove_prefix(at + pieces[p].size());
                    }
                }
                if (!fits) continue;
                Settings trial = s;
                for (std::size_t r = 0; r < read.size() && fits; ++r) fits = static_cast<bool>(SetText(trial, texts[which[r]]->name, read[r]));
                if (!fits) continue;
                bestDistance = std::abs(j - i);
                for (std::size_t r = 0; r < read.size(); ++r) found[which[r]] = std::string(read[r]);
            }
            if (bestDistance != INT_MAX) return true;
        }
        return false;
    };
    if (!readFrom(withMarkers.lines, t.lines)) readFrom(withMarkers.comparable.lines, t.comparable.lines);
    bool changed = false;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::string& text = s.*std::get<std::string Settings::*>(texts[i]->member);
        if (found[i] && *found[i] != text) {
            text = *found[i];
            changed = true;
        }
    }
    return changed;
}

// Each binding the script defines, from its define line as compared. The
// controller is the one most entries name: an entry of the other's edited
// in is one line not accounted for, not a change of controller.
void ReadBindings(Settings& s, const Target& t) {
    std::map<std::string_view, std::string_view, std::less<>> defined;
    for (std::string_view l : t.comparable.lines) {
        if (!l.starts_with("define ") || !l.ends_with(";")) continue;
        const std::size_t equals = l.find(" = ");
        if (equals == std::string_view::npos) continue;
        std::string_view name = l.substr(7, equals - 7);
        std::string_view entry = l.substr(equals + 3, l.size() - equals - 4);
        defined.emplace(WithoutEndBlanks(name), WithoutEndBlanks(entry));
    }
    int xbox = 0, playStation = 0;
    bool keys = false;
    for (const BindingDescriptor& b : BindingDescriptors()) {
        if (!IsReadByGenerator(b)) continue;
        const auto it = defined.find(b.scriptName);
        if (it == defined.end()) continue;
        xbox += it->second.starts_with("XB1_") ? 1 : 0;
        playStation += it->second.starts_with("PS4_") ? 1 : 0;
        keys = keys || it->second.starts_with("KEY_");
    }
    if (xbox > playStation) ClickLogo(s, Logo::Xbox);
    if (keys && !s.ledKey) ClickLogo(s, Logo::Keyboard);
    for (const BindingDescriptor& b : BindingDescriptors()) {
        if (!IsReadByGenerator(b)) continue;
        if (const auto it = defined.find(b.scriptName); it != defined.end()) PickBindingEntry(s, b.name, it->second);
    }
}

// The first guess of the switches: each as its lines say. A mod's lines
// depend on the mods around it, so a third of the lines it brings alone, or
// half of those it brings among all others, count as its being on.
void GuessSwitches(Settings& s, const Target& t) {
    auto share = [&](const std::vector<std::uint64_t>& shapes) {
        int found = 0;
        for (std::uint64_t h : shapes) found += t.holds(h) ? 1 : 0;
        return static_cast<double>(found) / static_cast<double>(shapes.size());
    };
    const Knowledge& k = Learned();
    for (std::size_t i = 0; i < k.signatures.size(); ++i) {
        const Signature& alone = k.alone[i];
        const Signature& among = k.signatures[i];
        if (!alone.on.empty() || !among.on.empty()) {
            const bool on = (!alone.on.empty() && share(alone.on) >= 0.3) || (!among.on.empty() && share(among.on) >= 0.5);
            SetSwitch(s, alone.setting->name, on);
        } else if (!alone.off.empty() || !among.off.empty()) {
            const bool off = (!alone.off.empty() && share(alone.off) >= 0.5) || (!among.off.empty() && share(among.off) >= 0.5);
            SetSwitch(s, alone.setting->name, !off);
        }
    }
}

// Single changes, each kept when it brings the script's lines closer.
bool Refine(Settings& s, const ClockTexts& clock, const Target& t, const Settings& bindingsFrom) {
    int best = Distance(s, clock, t);
    bool changed = false;
    for (int pass = 0; pass < 6 && best > 0; ++pass) {
        bool improved = false;
        auto tryState = [&](const Settings& next) {
            const int d = Distance(next, clock, t);
            if (d >= best) return;
            best = d;
            s = next;
            improved = changed = true;
        };
        for (const SettingDescriptor& d : SettingDescriptors()) {
            if (best == 0) break;
            if (d.kind == Kind::Choice) {
                for (std::string_view entry : d.entries) {
                    if (s.*std::get<std::string Settings::*>(d.member) == entry) continue;
                    Settings next = s;
                    SetChoice(next, d.name, entry);
                    tryState(next);
                }
                continue;
            }
            if (!Searched(d)) continue;
            Settings next = s;
            ClickSwitch(next, d.name);
            if (d.name == "ledKey")
                for (const BindingDescriptor& b : BindingDescriptors())
                    if (IsReadByGenerator(b)) PickBindingEntry(next, b.name, BindingText(bindingsFrom, bindingsFrom.*b.member));
            tryState(next);
        }
        if (improved) continue;
        // Two changes on one page that only bring the script closer
        // together: one mod in place of another, a switch with the choice
        // its lines depend on.
        const auto all = SettingDescriptors();
        for (std::size_t a = 0; a < all.size() && best > 0; ++a) {
            if (!Searched(all[a]) || all[a].name == "ledKey") continue;
            for (std::size_t b = 0; b < all.size() && best > 0; ++b) {
                if (b == a || all[b].page != all[a].page) continue;
                if (all[b].kind == Kind::Choice) {
                    for (std::string_view entry : all[b].entries) {
                        if (s.*std::get<std::string Settings::*>(all[b].member) == entry) continue;
                        Settings next = s;
                        ClickSwitch(next, all[a].name);
                        SetChoice(next, all[b].name, entry);
                        tryState(next);
                    }
                    continue;
                }
                if (b < a || !Searched(all[b])) continue;
                Settings next = s;
                ClickSwitch(next, all[a].name);
                ClickSwitch(next, all[b].name);
                tryState(next);
            }
        }
        if (!improved) break;
    }
    return changed;
}

// Settings the script does not show go back to their defaults: each is set
// to its default and kept there while the script stays the same.
void BackToDefaults(Settings& s, const ClockTexts& clock) {
    const std::string script = Generated(s, clock).text;
    const Settings defaults;
    for (const SettingDescriptor& d : SettingDescriptors()) {
        if (d.name == "ledPS" || d.name == "ledXbox") continue;  // the controller pair moves together
        std::visit(
            [&](auto member) {
                if (s.*member == defaults.*member) return;
                auto kept = s.*member;
                s.*member = defaults.*member;
                if (Generated(s, clock).text != script) s.*member = std::move(kept);
            },
            d.member);
    }
}

// The clock texts of the creation line, or nothing: from the line as it
// stands (its blanks at the ends aside), or else as compared.
std::optional<ClockTexts> ReadClock(const Target& t) {
    const int within = std::min(static_cast<int>(t.lines.size()), kCreationLineWithin);
    for (const std::vector<std::string_view>* lines : {&t.lines, &t.comparable.lines}) {
        for (int i = 0; i < within; ++i) {
            std::string_view l = WithoutEndBlanks((*lines)[i]);
            if (!l.starts_with(kCreationStart) || !l.ends_with(kCreationEnd)) continue;
            l = l.substr(kCreationStart.size(), l.size() - kCreationStart.size() - kCreationEnd.size());
            const std::size_t on = l.find(kCreationMiddle);
            if (on == std::string_view::npos) continue;
            return ClockTexts{std::string(l.substr(0, on)), std::string(l.substr(on + kCreationMiddle.size()))};
        }
    }
    return std::nullopt;
}

bool IsCreationLine(std::string_view comparable) {
    return comparable.starts_with(kCreationStart.substr(0, kCreationStart.size() - 1)) &&
           comparable.ends_with(kCreationEnd.substr(1));
}

// The text up to where a second creation line shows a second copy of the
// script beginning, as far below it as the first stands below the start;
// the whole text when there is none.
std::string_view FirstCopy(const Target& t) {
    int first = -1;
    for (int i = 0; i < static_cast<int>(t.lines.size()); ++i) {
        if (!IsCreationLine(t.comparable.lines[i])) continue;
        if (first < 0) {
            first = i;
            continue;
        }
        const int start = i - first;
        if (start <= first) return t.text;
        return t.text.substr(0, static_cast<std::size_t>(t.lines[start].data() - t.text.data()));
    }
    return t.text;
}

// What differs between the lines the nearest state writes and the input's
// lines that compare equal to them.
ScriptImport::SetAside EditsSetAside(const Generated& g, const Target& t) {
    ScriptImport::SetAside edits;
    for (std::size_t i = 0; i < t.text.size(); ++i)
        if ((t.text[i] == '\n' && (i == 0 || t.text[i - 1] != '\r')) ||
            (t.text[i] == '\r' && (i + 1 == t.text.size() || t.text[i + 1] != '\n')))
            edits.lineEnds = true;
    if (!t.text.empty() && (t.text.back() == '\n' || t.text.back() == '\r')) edits.lineEnds = true;
    auto compare = [&](int i, int j) {
        std::string_view ours = g.lines[i], theirs = t.lines[j];
        if (ours == theirs) return;
        if (const std::size_t comment = TrailingComment(theirs); comment != std::string_view::npos) {
            edits.comments = true;
            theirs = theirs.substr(0, comment);
            while (!theirs.empty() && IsBlank(theirs.back())) theirs.remove_suffix(1);
            while (!ours.empty() && IsBlank(ours.back())) ours.remove_suffix(1);
        }
        if (ours != theirs) edits.blanks = true;
    };
    int i = 0, j = 0;
    for (const LineHunk& h : DiffLines(g.comparable.lines, t.comparable.lines, 100000)) {
        while (i < h.oldStart) compare(i++, j++);
        i = h.oldStart + h.oldCount;
        j = h.newStart + h.newCount;
    }
    while (i < static_cast<int>(g.lines.size()) && j < static_cast<int>(t.lines.size())) compare(i++, j++);
    return edits;
}

}  // namespace

std::vector<std::string_view> ImportedLines(std::string_view text) { return SplitScript(text); }

std::string SetAsideInWords(const ScriptImport::SetAside& edits) {
    std::vector<std::string_view> what;
    if (edits.blanks) what.push_back("the blanks");
    if (edits.lineEnds) what.push_back("the line ends");
    if (edits.comments) what.push_back("the comments");
    if (what.empty()) return {};
    std::string words;
    for (std::size_t i = 0; i < what.size(); ++i)
        words += std::string(i == 0 ? "" : i + 1 == what.size() ? " and " : ", ") + std::string(what[i]);
    return words + " differ from Padwright's; the settings were read";
}

std::optional<ClockTexts> CreationClock(std::string_view script) { return ReadClock(Target(script)); }

ScriptImport ImportScript(std::string_view text) {
    ScriptImport result;
    if (text.size() > kScriptImportLimit) {
        result.why = "it is larger than 4 MiB, far more than any script Padwright writes";
        return result;
    }
    if (text.find('\0') != std::string_view::npos) {
        result.why = "it holds binary data, not the text of a script";
        return result;
    }
    const Target t(text);

    const std::optional<ClockTexts> clockLine = ReadClock(t);
    if (!clockLine) {
        // Without its creation line, a script still shows mostly lines that
        // some state writes.
        int known = 0, nonEmpty = 0;
        for (std::size_t i = 0; i < t.lines.size(); ++i) {
            if (t.comparable.lines[i].empty()) continue;
            ++nonEmpty;
            known += Learned().knownShapes.count(t.shapes[i]) ? 1 : 0;
        }
        if (nonEmpty < 20 || 2 * known < nonEmpty) {
            result.why = "it is not a script that Padwright wrote: it has no creation line and few of its lines are Padwright's";
            return result;
        }
    }
    result.clock = clockLine.value_or(kNoClock);
    result.clockRead = clockLine.has_value();
    // Clock texts that no typed one could be: named, never suggested.
    for (const auto& [which, clockText] : {std::pair{"time", &result.clock.time}, std::pair{"date", &result.clock.date}})
        if (const std::string why = ClockTextProblem(*clockText); !why.empty() && result.clockProblem.empty())
            result.clockProblem = "the creation line's " + std::string(which) + " " + Quoted(*clockText) + " " + why;

    // A script pasted twice over is read from its first copy: the second
    // would lend every line a spare to match.
    std::optional<Target> firstCopy;
    if (const std::string_view copy = FirstCopy(t); copy.size() < text.size()) firstCopy.emplace(copy);
    const Target& read = firstCopy ? *firstCopy : t;

    Settings& s = result.settings;
    ReadBindings(s, read);
    const Settings bindingsFrom = s;
    GuessSwitches(s, read);
    ReadTexts(s, result.clock, read);
    ReadNumbers(s, result.clock, read);
    auto settled = [&] { return Generated(s, result.clock).comparable.lines == read.comparable.lines; };
    for (int round = 0; round < 4 && !settled(); ++round) {
        bool changed = Refine(s, result.clock, read, bindingsFrom);
        changed = ReadTexts(s, result.clock, read) || changed;
        changed = ReadNumbers(s, result.clock, read) || changed;
        if (!changed) break;
    }
    firstCopy.reset();

    BackToDefaults(s, result.clock);
    // The state as its settings file reads back: a switch that drives others
    // is set by the linked rules on reading.
    if (Settings reread; LoadSettingsText(WriteSettingsText(s), reread).empty()) s = reread;
    const Generated final(s, result.clock);
    if (final.text == text && result.clockRead && result.clockProblem.empty()) {
        result.verdict = ScriptImport::Verdict::Exact;
        return result;
    }
    result.verdict = ScriptImport::Verdict::Closest;
    result.setAside = EditsSetAside(final, t);
    for (const LineHunk& h : DiffLines(final.comparable.lines, t.comparable.lines, 100000)) {
        for (int k = 0; k < h.newCount; ++k) result.unaccounted.push_back(h.newStart + k + 1);
        if (h.newCount == 0) result.missing.push_back({h.newStart + 1, h.oldCount});
    }
    return result;
}

}  // namespace padwright
