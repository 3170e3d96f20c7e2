#include "check/script_check.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "check/builtins.h"
#include "check/scanner.h"

namespace padwright {
namespace {

// What a word means to the check.
enum class Word { Plain, Define, Int, Const, Combo, Function, Main, Init, Type, Keyword };

Word WordOf(std::string_view name) {
    if (!IsKeyword(name)) return Word::Plain;
    if (name == "define") return Word::Define;
    if (name == "int") return Word::Int;
    if (name == "const") return Word::Const;
    if (name == "combo") return Word::Combo;
    if (name == "function") return Word::Function;
    if (name == "main") return Word::Main;
    if (name == "init") return Word::Init;
    if (name == "int8" || name == "uint8" || name == "int16" || name == "uint16" || name == "int32" ||
        name == "uint32" || name == "fix32" || name == "string" || name == "image")
        return Word::Type;
    return Word::Keyword;
}

// Words that start a declaration of the whole script: none of them can stand
// inside a block, so an open bracket before one of them is never closed.
bool StartsTopLevel(Word w) {
    return w == Word::Define || w == Word::Const || w == Word::Combo || w == Word::Function || w == Word::Main ||
           w == Word::Init;
}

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

std::string Quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

// The kinds a name can be defined as; one name may be one of each.
enum class Kind { Define, Variable, Combo, Function, Count };
constexpr std::array<const char*, 4> kKindNames = {"define", "variable", "combo", "function"};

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

class Checker {
public:
    explicit Checker(std::string_view text) : text_(text), names_(1024) {}

    std::vector<CheckProblem> Run() {
        Read();
        uses_.reserve(tokens_.size() / 3);
        CheckBrackets();
        ReadDeclarationsAndUses();
        CheckUses();
        PlaceReported();
        std::stable_sort(problems_.begin(), problems_.end(), [](const CheckProblem& a, const CheckProblem& b) {
            return a.line != b.line ? a.line < b.line : a.column < b.column;
        });
        return std::move(problems_);
    }

private:
    // Reads the tokens, numbering every name as it comes; a name's facts
    // start with the word it is.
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
        for (scanning::OpenPart& open : scanner.open())
            reported_.push_back({static_cast<std::uint32_t>(open.offset), std::move(open.message)});
    }

    // The text of a name token.
    std::string_view TextOf(std::size_t i) const { return names_[tokens_[i].name]; }
    Word WordAt(std::size_t i) const {
        return tokens_[i].name == kNoName ? Word::Keyword : facts_[tokens_[i].name].word;
    }
    bool IsPunct(std::size_t i, char c) const {
        return i < tokens_.size() && FirstByte(tokens_[i]) == c;
    }
    bool IsName(std::size_t i) const { return i < tokens_.size() && tokens_[i].name != kNoName; }
    // Compared with a punctuation character, tells a punctuation token.
    char FirstByte(const CheckToken& t) const { return text_[t.offset]; }
    bool IsPlainName(std::size_t i) const { return IsName(i) && WordAt(i) == Word::Plain; }
    void Report(const CheckToken& t, std::string message) { reported_.push_back({t.offset, std::move(message)}); }

    // Lines and columns of the problems found, counted in one walk over the
    // text; appended in the order they were found.
    void PlaceReported() {
        if (reported_.empty()) return;
        std::vector<std::size_t> order(reported_.size());
        for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return reported_[a].offset < reported_[b].offset; });
        std::vector<Place> places(reported_.size());
        const Tokens counted = Tokenize(text_);  // where the tokenizer counts columns afresh
        TokenPlaces walk(text_, counted.tokens);
        for (std::size_t k : order) places[k] = walk.At(reported_[k].offset);
        for (std::size_t k = 0; k < reported_.size(); ++k)
            problems_.push_back({places[k].line, places[k].column, std::move(reported_[k].message)});
    }

    // The line of an offset; the line starts are found when first asked for.
    int LineOf(std::size_t offset) {
        if (lineStarts_.empty()) {
            lineStarts_.push_back(0);
            for (std::size_t i = 0; i < text_.size(); ++i)
                if (text_[i] == '\n') lineStarts_.push_back(i + 1);
        }
        return static_cast<int>(std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset) - lineStarts_.begin());
    }

    // Token `t` starts on a later line than token `before` (no token holds a
    // line feed).
    bool OnLaterLine(const CheckToken& t, const CheckToken& before) const {
        return text_.substr(before.offset, t.offset - before.offset).find('\n') != std::string_view::npos;
    }

    // ---- Brackets: every opening one closed by its own kind ----------------

    void CheckBrackets() {
        std::vector<std::size_t> open;  // token indices
        auto opener = [&](std::size_t k) { return text_[tokens_[k].offset]; };
        auto unclosed = [&](std::size_t k) {
            Report(tokens_[k], std::string("'") + opener(k) + "' is never closed");
        };
        for (std::size_t i = 0; i < tokens_.size(); ++i) {
            const CheckToken& t = tokens_[i];
            if (t.name != kNoName) {
                if (!open.empty() && StartsTopLevel(WordAt(i))) {
                    for (std::size_t k : open) unclosed(k);
                    open.clear();
                }
                continue;
            }
            const char c = FirstByte(t);
            switch (c) {
                case '{':
                    // A block never opens inside parentheses or brackets.
                    while (!open.empty() && opener(open.back()) != '{') {
                        unclosed(open.back());
                        open.pop_back();
                    }
                    open.push_back(i);
                    break;
                case '(':
                case '[':
                    open.push_back(i);
                    break;
                case ')':
                case ']': {
                    const char want = c == ')' ? '(' : '[';
                    // The nearest match within the current block.
                    std::size_t k = open.size();
                    while (k > 0 && opener(open[k - 1]) != '{' && opener(open[k - 1]) != want) --k;
                    if (k == 0 || opener(open[k - 1]) != want) {
                        Report(t, std::string("'") + c + "' closes nothing");
                        break;
                    }
                    for (std::size_t j = k; j < open.size(); ++j) unclosed(open[j]);
                    open.resize(k - 1);
                    break;
                }
                case '}': {
                    std::size_t k = open.size();
                    while (k > 0 && opener(open[k - 1]) != '{') --k;
                    if (k == 0) {
                        Report(t, "'}' closes nothing");
                        break;
                    }
                    for (std::size_t j = k; j < open.size(); ++j) unclosed(open[j]);
                    open.resize(k - 1);
                    break;
                }
                default:
                    break;
            }
        }
        for (std::size_t k : open) unclosed(k);
    }

    // ---- Declarations and uses -------------------------------------------

    void Declare(Kind kind, std::size_t i) {
        NameFacts& f = facts_[tokens_[i].name];
        const int k = static_cast<int>(kind);
        if (f.kinds & (1u << k)) {
            Report(tokens_[i], Quoted(TextOf(i)) + " is defined twice as a " + kKindNames[k] + " (first at line " +
                                   std::to_string(LineOf(f.firstOffset[k])) + ")");
            return;
        }
        f.kinds |= static_cast<std::uint8_t>(1u << k);
        f.firstOffset[k] = tokens_[i].offset;
    }

    void RecordUse(std::size_t i) { uses_.push_back({static_cast<std::uint32_t>(i), function_}); }

    Role RoleOf(std::size_t i) const {
        if (i >= 2 && IsPunct(i - 1, '(') && IsPunct(i + 1, ')') && IsName(i - 2)) {
            const std::string_view verb = TextOf(i - 2);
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
                if (expectName && w == Word::Plain) {
                    Declare(kind, i);
                    expectName = false;
                    if (kind == Kind::Define && !DefineHasValue(i)) Report(t, "define " + Quoted(TextOf(i)) + " has no value");
                } else if (w == Word::Plain) {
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
                    if (IsPlainName(i)) Declare(Kind::Combo, i++);
                    break;
                case Word::Function:
                    ++i;
                    if (IsPlainName(i)) {
                        Declare(Kind::Function, i++);
                        function_ = static_cast<int>(parameters_.size());
                        parameters_.emplace_back();
                        pendingScope = true;
                        if (IsPunct(i, '(')) i = ReadParameters(i + 1);
                    }
                    break;
                case Word::Plain:
                    RecordUse(i++);
                    break;
                default:
                    ++i;
            }
        }
    }

    // The parameter names up to ")"; returns the index after it.
    std::size_t ReadParameters(std::size_t i) {
        auto& names = parameters_.back();
        while (i < tokens_.size() && !IsPunct(i, ')') && !IsPunct(i, '{')) {
            if (IsName(i)) {
                if (std::find(names.begin(), names.end(), tokens_[i].name) != names.end())
                    Report(tokens_[i], "parameter " + Quoted(TextOf(i)) + " is named twice");
                else
                    names.push_back(tokens_[i].name);
            }
            ++i;
        }
        return IsPunct(i, ')') ? i + 1 : i;
    }

    void CheckUses() {
        constexpr std::uint8_t kCombo = 1u << static_cast<int>(Kind::Combo);
        constexpr std::uint8_t kFunction = 1u << static_cast<int>(Kind::Function);
        std::vector<std::int8_t> builtin(facts_.size(), -1);  // BuiltinKind, looked up once per name
        auto builtinOf = [&](std::uint32_t id) {
            if (builtin[id] < 0) builtin[id] = static_cast<std::int8_t>(BuiltinOf(names_[id]));
            return static_cast<BuiltinKind>(builtin[id]);
        };
        for (const Use& u : uses_) {
            const std::uint32_t id = tokens_[u.token].name;
            const NameFacts& f = facts_[id];
            const CheckToken& t = tokens_[u.token];
            const std::string_view name = names_[id];
            switch (RoleOf(u.token)) {
                case Role::ComboName:
                    if (!(f.kinds & kCombo))
                        Report(t, std::string(TextOf(u.token - 2)) + " names " + Quoted(name) +
                                      ", which is not a combo written in the script");
                    break;
                case Role::Call:
                    if ((f.kinds & kFunction) || builtinOf(id) == BuiltinKind::Function) break;
                    if (IsParameter(u) || f.kinds || builtinOf(id) != BuiltinKind::None)
                        Report(t, Quoted(name) + " is called but is not a function");
                    else
                        Report(t, "call of " + Quoted(name) +
                                      ", which is neither a function written in the script nor a built-in");
                    break;
                case Role::Value:
                    if (!f.kinds && builtinOf(id) == BuiltinKind::None && !IsParameter(u))
                        Report(t, Quoted(name) + " is not declared");
                    break;
            }
        }
    }

    bool IsParameter(const Use& u) const {
        if (u.function < 0) return false;
        const auto& names = parameters_[u.function];
        return std::find(names.begin(), names.end(), tokens_[u.token].name) != names.end();
    }

    std::string_view text_;
    std::vector<CheckToken> tokens_;
    NameTable names_;
    std::vector<NameFacts> facts_;    // per name number
    std::vector<CheckProblem> problems_;
    // Found by the check, placed at the end.
    struct Reported {
        std::uint32_t offset;
        std::string message;
    };
    std::vector<Reported> reported_;
    std::vector<std::uint32_t> lineStarts_;  // offsets, when asked for
    std::vector<std::vector<std::uint32_t>> parameters_;
    std::vector<Use> uses_;
    int function_ = -1;
};

}  // namespace

std::vector<CheckProblem> CheckScript(std::string_view text) { return Checker(text).Run(); }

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
