#include "check/script_check.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "check/builtins.h"
#include "check/messages.h"
#include "check/scanner.h"

namespace padwright {
namespace {

// A name the script may declare or use: its own, or one of the adapter's.
bool Nameable(Word w) { return w == Word::Plain || IsBuiltin(w); }

// Every distinct name of a script gets a number, so that each is hashed
// once and looked up by position after that.
class NameTable {
public:
    explicit NameTable(std::size_t expected) {
        std::size_t size = 1024;
        while (size < expected * 2) size *= 2;
        slots_.assign(size, 0);
        names_.reserve(expected);
    }
    std::uint32_t Intern(std::string_view name) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = Hash(name) & mask;; i = (i + 1) & mask) {
            const std::uint32_t slot = slots_[i];
            if (slot == 0) {
                names_.push_back(name);
                slots_[i] = static_cast<std::uint32_t>(names_.size());
                if (names_.size() * 2 > slots_.size()) Grow();
                return static_cast<std::uint32_t>(names_.size() - 1);
            }
            if (Same(names_[slot - 1], name)) return slot - 1;
        }
    }
    std::string_view operator[](std::uint32_t id) const { return names_[id]; }

private:
    // Names are short: compared byte by byte without a call.
    static bool Same(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    // Names are short: hashed eight bytes at a time.
    static std::uint64_t Hash(std::string_view name) {
        std::uint64_t h = name.size() * 0x9E3779B97F4A7C15ull;
        std::size_t i = 0;
        for (; i + 8 <= name.size(); i += 8) {
            std::uint64_t word;
            std::memcpy(&word, name.data() + i, 8);
            h = (h ^ word) * 0xFF51AFD7ED558CCDull;
        }
        std::uint64_t rest = 0;
        std::memcpy(&rest, name.data() + i, name.size() - i);
        h = (h ^ rest) * 0xC4CEB9FE1A85EC53ull;
        return h ^ (h >> 32);
    }
    void Grow() {
        std::vector<std::uint32_t> old(slots_.size() * 2, 0);
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (std::uint32_t slot : old) {
            if (slot == 0) continue;
            std::size_t i = Hash(names_[slot - 1]) & mask;
            while (slots_[i] != 0) i = (i + 1) & mask;
            slots_[i] = slot;
        }
    }
    std::vector<std::uint32_t> slots_;
    std::vector<std::string_view> names_;
};

// The kinds a name can be defined as; one name may be one of each.
enum class Kind : std::uint8_t { Define, Variable, Combo, Function, Count };
constexpr std::array<std::string_view, 4> kKindNames = {"define", "variable", "combo", "function"};

enum class Role : std::uint8_t { Value, Call, ComboName };

// A token as the check keeps it, in eight bytes: where it starts and, for a
// name, the name's number. The check needs no other kind: a punctuation
// character starts no other token, so the first byte tells one.
struct CheckToken {
    std::uint32_t offset;
    std::uint32_t name;  // kNoName for a token other than a name
};
constexpr std::uint32_t kNoName = 0xFFFFFFFF;

// A name used: its role and its name's number follow from the token.
struct Use {
    std::uint32_t token;
    int function;  // the function whose body holds it, -1 outside
};

// What the check knows of one name.
struct NameFacts {
    Word word = Word::Plain;
    std::uint8_t kinds = 0;  // bit per Kind it is defined as
    std::array<std::uint32_t, 4> firstOffset{};  // where it is first defined, per Kind
};

// A problem as found: its message's number and arguments, worded only when
// it is listed.
struct Found {
    std::uint32_t offset;
    std::uint32_t order;  // the order found in, for problems at one place
    std::uint32_t name = kNoName;
    std::uint32_t extra = 0;  // NotACombo: the verb's number; DefinedTwice: the first definition's offset
    CheckMessage message;
    std::uint8_t detail = 0;  // the bracket, or the Kind defined twice
};

bool Earlier(const Found& a, const Found& b) { return a.offset != b.offset ? a.offset < b.offset : a.order < b.order; }

class Checker {
public:
    explicit Checker(std::string_view text) : text_(text), names_(1024) {}

    // Each rule is a pass over the tokens.
    CheckReport Run() {
        Read();
        CheckBrackets();
        ReadDeclarationsAndUses();
        CheckUses();
        return Listed();
    }

    CheckReport RunBrackets() {
        Read();
        found_.clear();  // what is left open is another part's to close
        found_total_ = 0;
        CheckBrackets();
        return Listed();
    }

private:
    // Reads the tokens, numbering every name as it comes; a name's facts
    // start with the word it is. Comments, strings and characters left open
    // are the first problems.
    void Read() {
        tokens_.reserve(text_.size() / 4);
        auto keep = [this](TokenKind kind, std::uint32_t offset, std::uint32_t length) {
            std::uint32_t name = kNoName;
            if (kind == TokenKind::Name) {
                name = names_.Intern(text_.substr(offset, length));
                if (name == facts_.size()) facts_.push_back({WordOf(names_[name]), 0, {}});
            }
            tokens_.push_back({offset, name});
        };
        scanning::Scanner scanner(text_, /*keepComments=*/false, keep);
        scanner.Run(/*insideComment=*/false);
        for (const scanning::OpenPart& open : scanner.open())
            Report(open.message, static_cast<std::uint32_t>(open.offset));
        uses_.reserve(tokens_.size() / 3);
    }

    // ---- Problems: the first kListedProblems kept, the rest counted --------

    void Report(CheckMessage message, std::uint32_t offset, std::uint32_t name = kNoName, std::uint32_t extra = 0,
                std::uint8_t detail = 0) {
        found_.push_back({offset, found_total_++, name, extra, message, detail});
        if (found_.size() >= 2 * kListedProblems) KeepFirst();
    }
    void ReportAt(CheckMessage message, std::size_t token) {
        Report(message, tokens_[token].offset, tokens_[token].name);
    }

    void KeepFirst() {
        if (found_.size() <= kListedProblems) return;
        std::nth_element(found_.begin(), found_.begin() + kListedProblems, found_.end(), Earlier);
        found_.resize(kListedProblems);
    }

    // The problems kept, worded, with lines and columns counted in one walk
    // over the text.
    CheckReport Listed() {
        KeepFirst();
        std::sort(found_.begin(), found_.end(), Earlier);
        std::vector<std::uint32_t> asked;
        for (const Found& f : found_) {
            asked.push_back(f.offset);
            if (f.message == CheckMessage::DefinedTwice) asked.push_back(f.extra);
        }
        std::sort(asked.begin(), asked.end());
        asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
        std::vector<Place> places(asked.size());
        PlacesOf<CheckToken> walk(text_, tokens_);  // where the tokenizer counts columns afresh
        for (std::size_t k = 0; k < asked.size(); ++k) places[k] = walk.At(asked[k]);
        const auto placeOf = [&](std::uint32_t offset) {
            return places[std::lower_bound(asked.begin(), asked.end(), offset) - asked.begin()];
        };

        CheckReport report;
        report.unlisted = found_total_ - found_.size();
        report.problems.reserve(found_.size());
        for (const Found& f : found_) {
            MessageArguments a;
            if (f.name != kNoName) a.name = names_[f.name];
            switch (f.message) {
                case CheckMessage::NeverClosed:
                case CheckMessage::ClosesNothing: a.bracket = static_cast<char>(f.detail); break;
                case CheckMessage::NotACombo: a.verb = names_[f.extra]; break;
                case CheckMessage::DefinedTwice:
                    a.kind = kKindNames[f.detail];
                    a.line = placeOf(f.extra).line;
                    break;
                default: break;
            }
            const Place p = placeOf(f.offset);
            report.problems.push_back({p.line, p.column, MessageText(f.message, a)});
        }
        return report;
    }

    // ---- Tokens ---------------------------------------------------------------

    Word WordAt(std::size_t i) const {
        return tokens_[i].name == kNoName ? Word::Statement : facts_[tokens_[i].name].word;
    }
    bool IsPunct(std::size_t i, char c) const {
        return i < tokens_.size() && FirstByte(tokens_[i]) == c;
    }
    bool IsName(std::size_t i) const { return i < tokens_.size() && tokens_[i].name != kNoName; }
    bool IsNameable(std::size_t i) const { return IsName(i) && Nameable(WordAt(i)); }
    // Compared with a punctuation character, tells a punctuation token.
    char FirstByte(const CheckToken& t) const { return text_[t.offset]; }

    // Token `t` starts on a later line than token `before` (no token holds a
    // line end).
    bool OnLaterLine(const CheckToken& t, const CheckToken& before) const {
        return text_.substr(before.offset, t.offset - before.offset).find_first_of("\r\n") != std::string_view::npos;
    }

    // ---- Brackets: every opening one closed by its own kind ----------------

    // Parentheses and square brackets never hold a block: a "{" ends those
    // open before it, so they stand above every open "{", and a closing one
    // finds its match, or that there is none, without a search.
    void CheckBrackets() {
        std::vector<std::uint32_t> open;  // token indices
        std::size_t braces = 0, parentheses = 0, squares = 0;
        const auto opener = [&](std::uint32_t k) { return FirstByte(tokens_[k]); };
        const auto pop = [&](bool unclosed) {
            const char c = opener(open.back());
            (c == '{' ? braces : c == '(' ? parentheses : squares) -= 1;
            if (unclosed) Report(CheckMessage::NeverClosed, tokens_[open.back()].offset, kNoName, 0, c);
            open.pop_back();
        };
        for (std::size_t i = 0; i < tokens_.size(); ++i) {
            const CheckToken& t = tokens_[i];
            if (t.name != kNoName) {
                // A declaration of the whole script: nothing before it is left open.
                if (StartsTopLevel(WordAt(i)))
                    while (!open.empty()) pop(true);
                continue;
            }
            const char c = FirstByte(t);
            switch (c) {
                case '{':
                    while (!open.empty() && opener(open.back()) != '{') pop(true);
                    open.push_back(static_cast<std::uint32_t>(i));
                    ++braces;
                    break;
                case '(':
                case '[':
                    open.push_back(static_cast<std::uint32_t>(i));
                    ++(c == '(' ? parentheses : squares);
                    break;
                case ')':
                case ']':
                case '}': {
                    const char want = c == ')' ? '(' : c == ']' ? '[' : '{';
                    if ((want == '(' ? parentheses : want == '[' ? squares : braces) == 0) {
                        Report(CheckMessage::ClosesNothing, t.offset, kNoName, 0, c);
                        break;
                    }
                    while (opener(open.back()) != want) pop(true);
                    pop(false);
                    break;
                }
                default:
                    break;
            }
        }
        // Reported from the innermost out, as they are found.
        while (!open.empty()) pop(true);
    }

    // ---- Declarations and uses -------------------------------------------

    void Declare(Kind kind, std::size_t i) {
        NameFacts& f = facts_[tokens_[i].name];
        const int k = static_cast<int>(kind);
        if (f.kinds & (1u << k)) {
            Report(CheckMessage::DefinedTwice, tokens_[i].offset, tokens_[i].name, f.firstOffset[k],
                   static_cast<std::uint8_t>(k));
            return;
        }
        f.kinds |= static_cast<std::uint8_t>(1u << k);
        f.firstOffset[k] = tokens_[i].offset;
    }

    void RecordUse(std::size_t i) { uses_.push_back({static_cast<std::uint32_t>(i), function_}); }

    Role RoleOf(std::size_t i) const {
        if (i >= 2 && IsPunct(i - 1, '(') && IsPunct(i + 1, ')') && IsName(i - 2)) {
            const std::string_view verb = names_[tokens_[i - 2].name];
            if (verb == "combo_run" || verb == "combo_stop" || verb == "combo_running") return Role::ComboName;
        }
        return IsPunct(i + 1, '(') ? Role::Call : Role::Value;
    }

    // A token after which a statement goes on on the next line.
    bool GoesOn(const CheckToken& t) const {
        if (t.name != kNoName) return false;
        switch (FirstByte(t)) {
            case ',': case '=': case '+': case '-': case '*': case '/': case '%': case '&': case '|':
            case '^': case '!': case '<': case '>': case '(': case '[': case '{': case '?': case ':': case '~':
                return true;
            default:
                return false;
        }
    }

    // A define or variable list from token `i` (its first name) to its ";"
    // or the end of its line. Returns the index of the first token after it.
    std::size_t ReadList(std::size_t i, Kind kind) {
        int depth = 0;
        bool expectName = true;
        const CheckToken* last = i > 0 ? &tokens_[i - 1] : nullptr;
        while (i < tokens_.size()) {
            const CheckToken& t = tokens_[i];
            if (depth == 0 && last && OnLaterLine(t, *last) && !GoesOn(*last)) return i;
            if (t.name != kNoName) {
                const Word w = WordAt(i);
                if (StartsTopLevel(w) || w == Word::Int) return i;
                if (expectName && Nameable(w)) {
                    Declare(kind, i);
                    expectName = false;
                    if (kind == Kind::Define && !DefineHasValue(i)) ReportAt(CheckMessage::DefineHasNoValue, i);
                } else if (Nameable(w)) {
                    RecordUse(i);
                }
            } else {
                const char c = FirstByte(t);
                if (depth == 0 && c == ';') return i + 1;
                if (c == '(' || c == '[' || c == '{') ++depth;
                if (c == ')' || c == ']' || c == '}') {
                    if (depth == 0) return i;
                    --depth;
                }
                if (depth == 0 && c == ',') expectName = true;
            }
            last = &t;
            ++i;
        }
        return i;
    }

    // The define's name at `i` is followed by "=" and a value on the same line.
    bool DefineHasValue(std::size_t i) const {
        if (!IsPunct(i + 1, '=')) return false;
        const std::size_t value = i + 2;
        if (value >= tokens_.size() || IsPunct(value, ';') || IsPunct(value, ',')) return false;
        if (OnLaterLine(tokens_[value], tokens_[i + 1])) return false;
        return !(IsName(value) && StartsTopLevel(WordAt(value)));
    }

    void ReadDeclarationsAndUses() {
        int depth = 0;
        int scopeDepth = -1;  // depth of the open function body
        bool pendingScope = false;
        std::size_t i = 0;
        while (i < tokens_.size()) {
            const CheckToken& t = tokens_[i];
            if (t.name == kNoName) {
                const char c = FirstByte(t);
                if (c == '{') {
                    if (pendingScope && depth == 0) {
                        scopeDepth = 0;
                        pendingScope = false;
                    }
                    ++depth;
                } else if (c == '}' && depth > 0) {
                    if (--depth == scopeDepth) {
                        scopeDepth = -1;
                        function_ = -1;
                    }
                }
                ++i;
                continue;
            }
            const Word w = WordAt(i);
            if (StartsTopLevel(w)) {
                // A new declaration of the script: any block left open ends here.
                depth = 0;
                scopeDepth = -1;
                pendingScope = false;
                function_ = -1;
            }
            switch (w) {
                case Word::Define:
                    i = ReadList(i + 1, Kind::Define);
                    break;
                case Word::Int:
                    i = ReadList(i + 1, Kind::Variable);
                    break;
                case Word::Const:
                    ++i;
                    while (IsName(i) && WordAt(i) == Word::Type) ++i;
                    i = ReadList(i, Kind::Variable);
                    break;
                case Word::Combo:
                    ++i;
                    if (IsNameable(i)) Declare(Kind::Combo, i++);
                    break;
                case Word::Function:
                    ++i;
                    if (IsNameable(i)) {
                        Declare(Kind::Function, i++);
                        function_ = static_cast<int>(parameters_.size());
                        parameters_.emplace_back();
                        pendingScope = true;
                        if (IsPunct(i, '(')) i = ReadParameters(i + 1);
                    }
                    break;
                case Word::Plain:
                case Word::BuiltinFunction:
                case Word::BuiltinConstant:
                    RecordUse(i++);
                    break;
                default:
                    ++i;
            }
        }
    }

    // The parameter names up to ")"; returns the index after it. A name
    // given twice is known by the function it was last a parameter of.
    std::size_t ReadParameters(std::size_t i) {
        auto& names = parameters_.back();
        const std::uint32_t stamp = static_cast<std::uint32_t>(parameters_.size());
        if (parameterOf_.size() < facts_.size()) parameterOf_.resize(facts_.size(), 0);
        while (i < tokens_.size() && !IsPunct(i, ')') && !IsPunct(i, '{')) {
            if (IsName(i)) {
                std::uint32_t& of = parameterOf_[tokens_[i].name];
                if (of == stamp) {
                    ReportAt(CheckMessage::ParameterNamedTwice, i);
                } else {
                    of = stamp;
                    names.push_back(tokens_[i].name);
                }
            }
            ++i;
        }
        std::sort(names.begin(), names.end());
        return IsPunct(i, ')') ? i + 1 : i;
    }

    void CheckUses() {
        constexpr std::uint8_t kCombo = 1u << static_cast<int>(Kind::Combo);
        constexpr std::uint8_t kFunction = 1u << static_cast<int>(Kind::Function);
        for (const Use& u : uses_) {
            const std::uint32_t id = tokens_[u.token].name;
            const NameFacts& f = facts_[id];
            switch (RoleOf(u.token)) {
                case Role::ComboName:
                    if (!(f.kinds & kCombo))
                        Report(CheckMessage::NotACombo, tokens_[u.token].offset, id, tokens_[u.token - 2].name);
                    break;
                case Role::Call:
                    if ((f.kinds & kFunction) || f.word == Word::BuiltinFunction) break;
                    if (IsParameter(u) || f.kinds || f.word == Word::BuiltinConstant)
                        ReportAt(CheckMessage::CalledNotFunction, u.token);
                    else
                        ReportAt(CheckMessage::UnknownCall, u.token);
                    break;
                case Role::Value:
                    if (!f.kinds && !IsBuiltin(f.word) && !IsParameter(u)) ReportAt(CheckMessage::NotDeclared, u.token);
                    break;
            }
        }
    }

    bool IsParameter(const Use& u) const {
        if (u.function < 0) return false;
        const auto& names = parameters_[u.function];
        return std::binary_search(names.begin(), names.end(), tokens_[u.token].name);
    }

    std::string_view text_;
    std::vector<CheckToken> tokens_;
    NameTable names_;
    std::vector<NameFacts> facts_;  // per name number
    std::vector<Found> found_;      // at most 2 * kListedProblems
    std::uint32_t found_total_ = 0;
    std::vector<std::vector<std::uint32_t>> parameters_;  // per function, sorted
    std::vector<std::uint32_t> parameterOf_;  // per name number: the function it is a parameter of, from 1
    std::vector<Use> uses_;
    int function_ = -1;
};

}  // namespace

CheckReport CheckScriptReport(std::string_view text) { return Checker(text).Run(); }

std::vector<CheckProblem> CheckScript(std::string_view text) { return CheckScriptReport(text).problems; }

namespace {
// A script is text: control characters other than tab, the line ends, form
// feed, bell, backspace and escape (which colour codes in comments may
// hold) mean a binary file.
bool IsText(std::string_view text) {
    for (const char c : text) {
        const unsigned char b = static_cast<unsigned char>(c);
        if ((b < 0x20 && !(b >= '\a' && b <= '\r' && b != '\v') && b != 0x1B) || b == 0x7F) return false;
    }
    return true;
}
}  // namespace

CheckOutput CheckForOutput(std::string_view name, std::string_view text) {
    const std::string file(name);
    if (text.size() > kScriptInputLimit)
        return {file + ": larger than " + std::to_string(kScriptInputLimit >> 20) + " MiB, more than a script can be", {}};
    if (!IsText(text)) return {file + ": not a text file", {}};
    const CheckReport checked = CheckScriptReport(text);
    CheckOutput out;
    for (const CheckProblem& p : checked.problems) out.lines.push_back(file + ":" + FormatProblem(p));
    if (checked.unlisted > 0) out.lines.push_back(file + ": and " + std::to_string(checked.unlisted) + " more problems");
    return out;
}

std::vector<CheckProblem> CheckBrackets(std::string_view text) { return Checker(text).RunBrackets().problems; }

std::string FormatProblem(const CheckProblem& problem) {
    return std::to_string(problem.line) + ":" + std::to_string(problem.column) + ": " + problem.message;
}

std::string DescribeProblems(const std::vector<CheckProblem>& problems, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < problems.size() && i < count; ++i) out += FormatProblem(problems[i]) + "\n";
    if (problems.size() > count)
        out += "and " + std::to_string(problems.size() - count) + " more\n";
    return out;
}

}  // namespace padwright
