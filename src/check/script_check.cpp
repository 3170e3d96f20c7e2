#include "check/script_check.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>

#include "check/builtins.h"

namespace padwright {
namespace {

// What a word means to the check.
enum class Word { Plain, Define, Int, Const, Combo, Function, Main, Init, Type, Keyword };

Word WordOf(std::string_view name) {
    // Keywords are short and lower case; most names are neither.
    if (name.size() > 8 || name[0] < 'c' || name[0] > 'w') return Word::Plain;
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

// The kinds a name can be defined as; one name may be one of each.
enum class Kind { Define, Variable, Combo, Function, Count };
constexpr std::array<const char*, 4> kKindNames = {"define", "variable", "combo", "function"};

struct Place {
    int line;
    int column;
};

enum class Role { Value, Call, ComboName };

struct Use {
    std::string_view name;
    Place at;
    Role role;
    int function;           // the function whose body holds it, -1 outside
    std::string_view verb;  // for a combo name: combo_run, combo_stop or combo_running
};

std::string Quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

class Checker {
public:
    explicit Checker(std::string_view text) : text_(text) {}

    std::vector<CheckProblem> Run() {
        Tokens t = Tokenize(text_);
        tokens_ = std::move(t.tokens);
        problems_ = std::move(t.problems);
        for (auto& d : declared_) d.reserve(1024);
        uses_.reserve(tokens_.size() / 3);
        CheckBrackets();
        ReadDeclarationsAndUses();
        CheckUses();
        std::stable_sort(problems_.begin(), problems_.end(), [](const CheckProblem& a, const CheckProblem& b) {
            return a.line != b.line ? a.line < b.line : a.column < b.column;
        });
        return std::move(problems_);
    }

private:
    std::string_view TextOf(const Token& t) const { return t.in(text_); }
    bool IsPunct(std::size_t i, char c) const {
        return i < tokens_.size() && tokens_[i].kind == TokenKind::Punct && text_[tokens_[i].offset] == c;
    }
    bool IsName(std::size_t i) const { return i < tokens_.size() && tokens_[i].kind == TokenKind::Name; }
    void Report(const Token& t, std::string message) { problems_.push_back({t.line, t.column, std::move(message)}); }

    // ---- Brackets: every opening one closed by its own kind ----------------

    void CheckBrackets() {
        std::vector<std::size_t> open;  // token indices
        auto opener = [&](std::size_t k) { return text_[tokens_[k].offset]; };
        auto unclosed = [&](std::size_t k) {
            Report(tokens_[k], std::string("'") + opener(k) + "' is never closed");
        };
        for (std::size_t i = 0; i < tokens_.size(); ++i) {
            const Token& t = tokens_[i];
            if (t.kind == TokenKind::Name) {
                if (!open.empty() && StartsTopLevel(WordOf(TextOf(t)))) {
                    for (std::size_t k : open) unclosed(k);
                    open.clear();
                }
                continue;
            }
            if (t.kind != TokenKind::Punct) continue;
            const char c = text_[t.offset];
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

    void Declare(Kind kind, const Token& t) {
        auto& table = declared_[static_cast<int>(kind)];
        const auto [it, added] = table.emplace(TextOf(t), Place{t.line, t.column});
        if (!added)
            Report(t, Quoted(TextOf(t)) + " is defined twice as a " + kKindNames[static_cast<int>(kind)] +
                          " (first at line " + std::to_string(it->second.line) + ")");
    }

    void RecordUse(std::size_t i) {
        const Token& t = tokens_[i];
        Use use{TextOf(t), {t.line, t.column}, Role::Value, function_, {}};
        if (IsPunct(i + 1, '(')) use.role = Role::Call;
        if (i >= 2 && IsPunct(i - 1, '(') && IsPunct(i + 1, ')') && IsName(i - 2)) {
            const std::string_view verb = TextOf(tokens_[i - 2]);
            if (verb == "combo_run" || verb == "combo_stop" || verb == "combo_running") {
                use.role = Role::ComboName;
                use.verb = verb;
            }
        }
        uses_.push_back(use);
    }

    // A token after which a statement goes on on the next line.
    bool GoesOn(const Token& t) const {
        if (t.kind != TokenKind::Punct) return false;
        switch (text_[t.offset]) {
            case ',': case '=': case '+': case '-': case '*': case '/': case '%': case '&': case '|':
            case '^': case '!': case '<': case '>': case '(': case '[': case '{': case '?': case ':': case '~':
                return true;
            default:
                return false;
        }
    }

    // A define or variable list from token `i` (the first name, or the token
    // after it when `expectName` is false) to its ";" or the end of its line.
    // Returns the index of the first token after it.
    std::size_t ReadList(std::size_t i, Kind kind, bool expectName) {
        int depth = 0;
        const Token* last = i > 0 ? &tokens_[i - 1] : nullptr;
        while (i < tokens_.size()) {
            const Token& t = tokens_[i];
            if (depth == 0 && last && t.line > last->line && !GoesOn(*last)) return i;
            if (t.kind == TokenKind::Name) {
                const Word w = WordOf(TextOf(t));
                if (StartsTopLevel(w) || w == Word::Int) return i;
                if (expectName && w == Word::Plain) {
                    Declare(kind, t);
                    expectName = false;
                    if (kind == Kind::Define) {
                        const bool hasEquals = IsPunct(i + 1, '=');
                        const std::size_t value = i + (hasEquals ? 2 : 1);
                        const Token& end = hasEquals ? tokens_[i + 1] : t;
                        if (!hasEquals || value >= tokens_.size() || IsPunct(value, ';') || IsPunct(value, ',') ||
                            tokens_[value].line > end.line ||
                            (IsName(value) && StartsTopLevel(WordOf(TextOf(tokens_[value])))))
                            Report(t, "define " + Quoted(TextOf(t)) + " has no value");
                    }
                } else if (w == Word::Plain) {
                    RecordUse(i);
                }
            } else if (t.kind == TokenKind::Punct) {
                const char c = text_[t.offset];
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

    void ReadDeclarationsAndUses() {
        int depth = 0;
        int scopeDepth = -1;  // depth of the open function body
        bool pendingScope = false;
        std::size_t i = 0;
        while (i < tokens_.size()) {
            const Token& t = tokens_[i];
            if (t.kind == TokenKind::Punct) {
                const char c = text_[t.offset];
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
            if (t.kind != TokenKind::Name) {
                ++i;
                continue;
            }
            const Word w = WordOf(TextOf(t));
            if (StartsTopLevel(w)) {
                // A new declaration of the script: any block left open ends here.
                depth = 0;
                scopeDepth = -1;
                pendingScope = false;
                function_ = -1;
            }
            switch (w) {
                case Word::Define:
                    i = ReadList(i + 1, Kind::Define, true);
                    break;
                case Word::Int:
                    i = ReadList(i + 1, Kind::Variable, true);
                    break;
                case Word::Const: {
                    ++i;
                    while (IsName(i) && WordOf(TextOf(tokens_[i])) == Word::Type) ++i;
                    i = ReadList(i, Kind::Variable, true);
                    break;
                }
                case Word::Combo:
                    ++i;
                    if (IsName(i) && WordOf(TextOf(tokens_[i])) == Word::Plain) Declare(Kind::Combo, tokens_[i++]);
                    break;
                case Word::Function:
                    ++i;
                    if (IsName(i) && WordOf(TextOf(tokens_[i])) == Word::Plain) {
                        Declare(Kind::Function, tokens_[i++]);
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
                const Token& t = tokens_[i];
                if (!names.emplace(TextOf(t)).second)
                    Report(t, "parameter " + Quoted(TextOf(t)) + " is named twice");
            }
            ++i;
        }
        return IsPunct(i, ')') ? i + 1 : i;
    }

    bool Declared(Kind kind, std::string_view name) const {
        return declared_[static_cast<int>(kind)].count(name) != 0;
    }
    bool DeclaredAnyKind(std::string_view name) const {
        for (const auto& table : declared_)
            if (table.count(name)) return true;
        return false;
    }

    void CheckUses() {
        for (const Use& u : uses_) {
            const bool parameter = u.function >= 0 && parameters_[u.function].count(u.name) != 0;
            switch (u.role) {
                case Role::ComboName:
                    if (!Declared(Kind::Combo, u.name))
                        problems_.push_back({u.at.line, u.at.column,
                                             std::string(u.verb) + " names " + Quoted(u.name) +
                                                 ", which is not a combo written in the script"});
                    break;
                case Role::Call:
                    if (Declared(Kind::Function, u.name) || BuiltinOf(u.name) == BuiltinKind::Function) break;
                    if (parameter || DeclaredAnyKind(u.name) || BuiltinOf(u.name) != BuiltinKind::None)
                        problems_.push_back({u.at.line, u.at.column,
                                             Quoted(u.name) + " is called but is not a function"});
                    else
                        problems_.push_back({u.at.line, u.at.column,
                                             "call of " + Quoted(u.name) +
                                                 ", which is neither a function written in the script nor a "
                                                 "built-in"});
                    break;
                case Role::Value:
                    if (!parameter && !DeclaredAnyKind(u.name) && BuiltinOf(u.name) == BuiltinKind::None)
                        problems_.push_back({u.at.line, u.at.column, Quoted(u.name) + " is not declared"});
                    break;
            }
        }
    }

    std::string_view text_;
    std::vector<Token> tokens_;
    std::vector<CheckProblem> problems_;
    std::array<std::unordered_map<std::string_view, Place>, static_cast<int>(Kind::Count)> declared_;
    std::vector<std::unordered_set<std::string_view>> parameters_;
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
