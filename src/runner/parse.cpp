// Reading a script: the check's tokenizer gives the words, a recursive
// descent reads them into nodes, and a second pass resolves every name,
// once all the script's declarations are known.
#include <algorithm>
#include <charconv>
#include <cstring>

#include "check/scanner.h"
#include "runner/program.h"

namespace padwright::runner {
namespace {

// A token as a place in the script, not a copy of it, so the script's text must outlive the words.
// Lines count from 1.
struct Word {
    TokenKind kind;
    std::uint32_t offset, length;
    int line;
};

// The words of the text with their lines; two-character operators joined.
std::vector<Word> Words(std::string_view text) {
    std::vector<Word> words;
    // A guess at one word for every five characters, which only saves reallocations.
    words.reserve(text.size() / 5);
    std::size_t counted = 0;
    int line = 1;
    // Called by the scanner once for each token. The line count only moves forward, so offsets
    // must come in rising order.
    auto keep = [&](TokenKind kind, std::uint32_t offset, std::uint32_t length) {
        // Counts the line ends between the last token and this one. In "\r\n" the '\r' is skipped
        // and the '\n' counts, so the pair is one line; a lone '\r' counts by itself.
        for (; counted < offset; ++counted) {
            const char c = text[counted];
            if (c == '\n' || (c == '\r' && (counted + 1 >= text.size() || text[counted + 1] != '\n'))) ++line;
        }
        // Joins two marks only when they touch and the earlier one is still single: "a<=b" gives
        // one "<=", while "< =" stays two words. A joined word has length 2 and takes no third
        // mark, so "===" becomes "==" and "=".
        if (kind == TokenKind::Punct && !words.empty() && words.back().kind == TokenKind::Punct &&
            words.back().length == 1 && words.back().offset + 1 == offset) {
            const char pair[3] = {text[offset - 1], text[offset], '\0'};
            static constexpr const char* kPairs[] = {"==", "!=", "<=", ">=", "&&", "||", "++", "--", "+=",
                                                     "-=", "*=", "/=", "%=", "<<", ">>", "|=", "&=", "^="};
            for (const char* p : kPairs)
                if (std::strcmp(p, pair) == 0) {
                    // The earlier word grows over this character, so its offset and line still
                    // name the operator's start.
                    words.back().length = 2;
                    return;
                }
        }
        words.push_back({kind, offset, length, line});
    };
    scanning::Scanner scanner(text, /*keepComments=*/false, keep);
    scanner.Run(false);
    return words;
}

// Thrown where reading cannot go on and caught in Program::Read. It carries the one problem that
// stopped the reading.
struct Failed {
    LoadProblem problem;
};

}  // namespace

// Fills a Program in two passes. TopLevel reads the words into nodes that still hold plain names;
// Finish then folds the defines and tables, resolves the names in place and lowers the combos.
// Nodes refer to each other by index into p.nodes, with -1 for a part that is left out. Syntax
// errors end the work by throwing Failed, while errors of meaning are collected in `problems` so
// that several can be reported at once.
struct Reader {
    Reader(Program& program, std::string_view script) : p(program), text(script), words(Words(script)) {}
    Program& p;
    std::string_view text;
    std::vector<Word> words;
    std::size_t at = 0;
    // Gives each distinct name one number, its index in p.names.
    std::unordered_map<std::string, int> nameIds;
    std::vector<LoadProblem> problems;

    // Declarations met while reading, resolved afterwards.
    struct DefineEntry {
        int expr;
        int line;
        int state = 0;  // 0 not folded, 1 folding, 2 folded
        std::int32_t value = 0;
    };
    // Kept as unread expressions, because a define may use another that stands further down. Fold
    // works them out when first asked and remembers the value.
    std::unordered_map<std::string, DefineEntry> defines;
    struct ConstEntry {
        int table;
        std::vector<int> items;  // expression nodes, row after row
        int line;
    };
    // The tables' entries wait here until Finish, for the same reason: they may name a define that
    // comes later.
    std::vector<ConstEntry> constItems;
    // Five separate kinds of names; a combo may share its name with a variable. Each map gives an
    // index into the matching list of the program.
    std::unordered_map<std::string, int> tableIndex, variableIndex, functionIndex, comboIndex;
    struct Body {
        int node;
        int function;  // -1 for main, init and combos
        int combo;     // -1 unless a combo
    };
    // Every block still to be resolved, in the order Finish takes them. The two numbers say whose
    // locals apply and which combo receives the lowered steps.
    std::vector<Body> bodies;
    std::unordered_map<std::string, int> locals;  // of the function being resolved
    Function* currentFunction = nullptr;

    // ---- words -------------------------------------------------------------
    bool AtEnd() const { return at >= words.size(); }
    // Past the last word this is an empty text, so looking ahead needs no check for the end.
    std::string_view TextAt(std::size_t i) const {
        return i < words.size() ? text.substr(words[i].offset, words[i].length) : std::string_view();
    }
    std::string_view Peek(std::size_t ahead = 0) const { return TextAt(at + ahead); }
    int LineHere() const { return AtEnd() ? (words.empty() ? 1 : words.back().line) : words[at].line; }
    // A string token never counts as a keyword or mark, whatever it contains.
    bool Is(std::string_view s) const { return !AtEnd() && Peek() == s && words[at].kind != TokenKind::String; }
    bool Accept(std::string_view s) {
        if (!Is(s)) return false;
        ++at;
        return true;
    }
    // Ends the whole reading, so use it only for errors after which the next words make no sense.
    // Where reading can go on, add to `problems` instead.
    [[noreturn]] void Fail(const std::string& message) { throw Failed{{LineHere(), message}}; }
    void Expect(std::string_view s) {
        if (!Accept(s))
            Fail("expected '" + std::string(s) + "'" +
                 (AtEnd() ? std::string(" at the end") : " before '" + std::string(Peek()) + "'"));
    }
    bool IsNameWord() const { return !AtEnd() && words[at].kind == TokenKind::Name; }
    std::string TakeName() {
        if (!IsNameWord()) Fail(AtEnd() ? "a name expected at the end" : "a name expected before '" + std::string(Peek()) + "'");
        return std::string(TextAt(at++));
    }
    int NameId(const std::string& name) {
        // emplace leaves an existing entry alone, so the name is stored only when it is new and
        // repeated uses share one number.
        auto [it, added] = nameIds.emplace(name, static_cast<int>(p.names.size()));
        if (added) p.names.push_back(name);
        return it->second;
    }

    // Returns the node's index. Appending may move the nodes, so keep indices across a call and
    // not references.
    int Add(Node node) {
        p.nodes.push_back(node);
        return static_cast<int>(p.nodes.size()) - 1;
    }
    // A list of nodes into p.lists; its place and size go into c and d.
    void SetList(int node, const std::vector<int>& items) {
        // The items must all have been read before this call. Reading them can itself append
        // lists, and gathering them in a vector first keeps this list in one unbroken stretch.
        p.nodes[node].c = static_cast<int>(p.lists.size());
        p.nodes[node].d = static_cast<int>(items.size());
        p.lists.insert(p.lists.end(), items.begin(), items.end());
    }

    // ---- expressions ---------------------------------------------------------
    static int Precedence(std::string_view op) {
        // A higher number binds tighter. Assignment is not in the table, as Expression handles it
        // above all of these.
        static constexpr std::pair<std::string_view, int> kTable[] = {
            {"||", 1}, {"&&", 2}, {"|", 3}, {"^", 4}, {"&", 5}, {"==", 6}, {"!=", 6}, {"<", 7}, {"<=", 7},
            {">", 7}, {">=", 7}, {"<<", 8}, {">>", 8}, {"+", 9}, {"-", 9}, {"*", 10}, {"/", 10}, {"%", 10}};
        for (auto& [text, level] : kTable)
            if (text == op) return level;
        // 0 marks a word that is no binary operator, such as ")" or ",", and ends the loop in
        // Binary.
        return 0;
    }
    // One character naming each operator in a node.
    static std::uint8_t OperatorCode(std::string_view op) {
        // Only operators whose first character would be ambiguous need a letter: "<" stays '<',
        // "<=" is 'l' and "<<" is 'L'. Fold switches on these codes.
        static constexpr std::pair<std::string_view, char> kCodes[] = {
            {"==", 'E'}, {"!=", 'N'}, {"<=", 'l'}, {">=", 'g'}, {"<<", 'L'}, {">>", 'R'}};
        for (auto& [text, code] : kCodes)
            if (text == op) return static_cast<std::uint8_t>(code);
        return static_cast<std::uint8_t>(op[0]);
    }

    int Expression() {
        // An assignment is an expression and groups to the right through the recursion: "a = b =
        // 3" assigns b first and then gives a its value. Whether the left side can be assigned at
        // all is checked later, in Resolve.
        const int line = LineHere();
        const int left = Binary(1);
        static constexpr std::string_view kAssign[] = {"=", "+=", "-=", "*=", "/=", "%=", "|=", "&=", "^="};
        for (std::string_view op : kAssign)
            if (!AtEnd() && words[at].kind == TokenKind::Punct && Peek() == op) {
                ++at;
                const int right = Expression();
                // The first character tells the kinds apart: '=' for a plain assignment, '+' for
                // "+=", '|' for "|=".
                return Add({Op::Assign, static_cast<std::uint8_t>(op[0]), line, left, right});
            }
        return left;
    }

    // Precedence climbing: takes operators of at least `level` and leaves weaker ones to the
    // caller. For "1 + 2 * 3" the right side of "+" is read at level 10, which takes "2 * 3"
    // whole.
    int Binary(int level) {
        int left = Unary();
        while (!AtEnd() && words[at].kind == TokenKind::Punct) {
            const std::string_view op = Peek();
            const int prec = Precedence(op);
            if (prec < level || prec == 0) break;
            const int line = LineHere();
            ++at;
            // One level higher, so an operator of equal rank is not swallowed on the right: "10 -
            // 3 - 2" groups as (10 - 3) - 2.
            const int right = Binary(prec + 1);
            // && and || get kinds of their own, separate from the operators that share Op::Binary.
            const Op kind = op == "&&" ? Op::And : op == "||" ? Op::Or : Op::Binary;
            left = Add({kind, OperatorCode(op), line, left, right});
        }
        return left;
    }

    int Unary() {
        const int line = LineHere();
        if (!AtEnd() && words[at].kind == TokenKind::Punct) {
            const std::string_view op = Peek();
            if (op == "!" || op == "-" || op == "+" || op == "~") {
                ++at;
                // Recursing here instead of into Binary makes a prefix bind tighter than any
                // binary operator: "-a * b" is (-a) * b. Stacked prefixes such as "!!a" work the
                // same way.
                const int operand = Unary();
                return Add({Op::Unary, static_cast<std::uint8_t>(op[0]), line, operand});
            }
            if (op == "++" || op == "--") {
                ++at;
                const int operand = Unary();
                return Add({op == "++" ? Op::PreInc : Op::PreDec, 0, line, operand});
            }
        }
        return Postfix();
    }

    int Postfix() {
        // Indices and trailing ++ or -- wrap the node read so far, so "t[1][2]" becomes an Index
        // whose base is another Index, the shape ResolveIndex looks for.
        int node = Primary();
        while (!AtEnd()) {
            const int line = LineHere();
            if (Accept("[")) {
                const int index = Expression();
                Expect("]");
                node = Add({Op::Index, 0, line, node, index});
            } else if (Is("++") || Is("--")) {
                const bool up = Peek() == "++";
                ++at;
                node = Add({up ? Op::PostInc : Op::PostDec, 0, line, node});
            } else {
                break;
            }
        }
        return node;
    }

    std::int32_t NumberValue(std::string_view digits) {
        std::int64_t value = 0;
        int base = 10;
        std::string_view rest = digits;
        // "0x" needs at least one digit after it. Alone it is read as decimal, stops at the x and
        // is refused below.
        if (rest.size() > 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) base = 16, rest.remove_prefix(2);
        // The whole word must be used up and fit 32 bits, so a number with letters behind it
        // fails.
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value, base);
        if (error != std::errc() || end != rest.data() + rest.size() || value > 0xFFFFFFFFll)
            Fail("'" + std::string(digits) + "' is not a number the runner reads");
        // Values above the signed range wrap round: 0xFFFFFFFF is accepted and becomes -1.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }

    int TextHandle(std::string_view quoted) {
        // Takes off the quotes; the closing one may be absent. Escapes inside are left as written.
        std::string_view inner = quoted.substr(1);
        if (!inner.empty() && inner.back() == '"') inner.remove_suffix(1);
        p.texts.emplace_back(inner);
        // A text travels through the program as an ordinary number, kTextBase plus its place in
        // p.texts: the first is kTextBase itself. Equal texts are stored again each time and get
        // different numbers.
        return kTextBase + static_cast<int>(p.texts.size()) - 1;
    }

    int Primary() {
        if (AtEnd()) Fail("the script ends inside an expression");
        const Word& w = words[at];
        const int line = w.line;
        const std::string_view t = TextAt(at);
        switch (w.kind) {
            case TokenKind::Number:
                ++at;
                return Add({Op::Number, 0, line, NumberValue(t)});
            case TokenKind::String:
                ++at;
                return Add({Op::Number, 0, line, TextHandle(t)});
            case TokenKind::Character: {
                ++at;
                // t includes the quotes, so the character is at 1: 'A' is 65. After a backslash n,
                // t and 0 have their usual meanings and any other character stands for itself.
                // Anything shorter than three characters counts as 0.
                int value = t.size() >= 3 ? static_cast<unsigned char>(t[1]) : 0;
                if (t.size() >= 4 && t[1] == '\\') value = t[2] == 'n' ? '\n' : t[2] == 't' ? '\t' : t[2] == '0' ? 0 : t[2];
                return Add({Op::Number, 0, line, value});
            }
            case TokenKind::Name: {
                // The name is not looked up yet, as its declaration may come later. It stays a
                // number into p.names until Resolve.
                const int id = NameId(std::string(TextAt(at++)));
                // A name followed by "(" is a call, whether to one of the script's functions or to
                // a built-in; ResolveCall tells them apart.
                if (Accept("(")) {
                    std::vector<int> args;
                    if (!Accept(")")) {
                        do args.push_back(Expression());
                        while (Accept(","));
                        Expect(")");
                    }
                    const int call = Add({Op::Call, 0, line, id});
                    SetList(call, args);
                    return call;
                }
                return Add({Op::Name, 0, line, id});
            }
            default:
                break;
        }
        if (Accept("(")) {
            const int inner = Expression();
            Expect(")");
            return inner;
        }
        Fail("'" + std::string(t) + "' cannot start an expression");
    }

    // ---- statements ----------------------------------------------------------
    void EndStatement() { Accept(";"); }  // the adapter's compiler accepts a missing semicolon

    // The keyword decides the form, and whatever matches none is read as an expression. Every
    // branch returns the index of one node, so a body without braces and a block look the same to
    // the callers.
    int Statement() {
        const int line = LineHere();
        if (AtEnd()) Fail("the script ends inside a block");
        if (Accept(";")) return Add({Op::Empty, 0, line});
        if (Is("{")) return BlockStatement();
        if (Accept("if")) {
            Expect("(");
            const int condition = Expression();
            Expect(")");
            const int then = Statement();
            // Trying for the "else" straight after the inner statement ties it to the nearest
            // "if".
            const int otherwise = Accept("else") ? Statement() : -1;
            return Add({Op::If, 0, line, condition, then, otherwise});
        }
        if (Accept("while")) {
            Expect("(");
            const int condition = Expression();
            Expect(")");
            return Add({Op::While, 0, line, condition, Statement()});
        }
        if (Accept("do")) {
            const int body = Statement();
            Expect("while");
            Expect("(");
            const int condition = Expression();
            Expect(")");
            EndStatement();
            return Add({Op::DoWhile, 0, line, condition, body});
        }
        if (Accept("for")) {
            Expect("(");
            // Each of the three parts may be missing and is then -1.
            const int init = Is(";") ? -1 : Expression();
            Expect(";");
            const int condition = Is(";") ? -1 : Expression();
            Expect(";");
            const int step = Is(")") ? -1 : Expression();
            Expect(")");
            return Add({Op::For, 0, line, init, condition, step, Statement()});
        }
        if (Accept("return")) {
            // A "}" ends a bare return too, since the semicolon may be left out.
            const int value = (Is(";") || Is("}")) ? -1 : Expression();
            EndStatement();
            return Add({Op::Return, 0, line, value});
        }
        if (Accept("break")) {
            EndStatement();
            return Add({Op::Break, 0, line});
        }
        if (Accept("continue")) {
            EndStatement();
            return Add({Op::Continue, 0, line});
        }
        if (Is("int")) return LocalInts();
        const int expr = Expression();
        EndStatement();
        return Add({Op::ExprStmt, 0, line, expr});
    }

    // The end of the script inside the block is caught by Statement, so the loop cannot run past
    // the last word.
    int BlockStatement() {
        const int line = LineHere();
        Expect("{");
        std::vector<int> statements;
        while (!Accept("}")) statements.push_back(Statement());
        const int block = Add({Op::Block, 0, line});
        SetList(block, statements);
        return block;
    }

    // "int a, b = 2;" inside a function: its own slots, set where it stands.
    int LocalInts() {
        const int line = LineHere();
        Expect("int");
        // currentFunction is set only while TopLevel reads the functions' blocks, so locals are
        // refused everywhere else.
        if (!currentFunction) Fail("'int' inside main, init or a combo: declare the variable at the top of the script");
        std::vector<int> statements;
        do {
            const int nameLine = LineHere();
            const std::string name = TakeName();
            int size = 1;
            if (Accept("[")) {
                size = NumberValue(TextAt(at++));
                Expect("]");
            }
            // An array takes `size` slots in a row and its name stands for the first. With
            // nextSlot at 7, "int a, b[3], c" puts a at 7, b at 8 to 10 and c at 11.
            const int slot = nextSlot;
            for (int i = 0; i < size; ++i) localSlots.push_back(nextSlot++);
            locals[name] = slot;
            if (Accept("=")) {
                // An initial value becomes an ordinary assignment statement at this place, so it
                // runs each time the line is reached. The target is written as a resolved Local
                // already, as its slot is known here.
                const int target = Add({Op::Local, 0, nameLine, slot});
                const int value = Expression();
                const int assign = Add({Op::Assign, '=', nameLine, target, value});
                statements.push_back(Add({Op::ExprStmt, 0, nameLine, assign}));
            }
        } while (Accept(","));
        EndStatement();
        // Declarations without a value leave nothing to run, so the block may be empty.
        const int block = Add({Op::Block, 0, line});
        SetList(block, statements);
        return block;
    }
    std::vector<int> localSlots;  // of the function being read
    int nextSlot = 0;             // each function's slots follow the last one's

    // ---- declarations ----------------------------------------------------------
    void Define() {
        do {
            const int line = LineHere();
            const std::string name = TakeName();
            Expect("=");
            const int expr = Expression();
            // On a second definition emplace keeps the first; the problem is noted and reading
            // goes on.
            if (!defines.emplace(name, DefineEntry{expr, line}).second) problems.push_back({line, "'" + name + "' is defined twice"});
        } while (Accept(","));
        EndStatement();
    }

    void Const() {
        const int line = LineHere();
        const std::string type = TakeName();
        const std::string name = TakeName();
        int dimensions = 0;
        while (Accept("[")) {
            // Steps over one word without looking at it, so the size may be a number or one name,
            // not a longer expression.
            if (!Is("]")) ++at;  // a size given is taken from the entries
            Expect("]");
            ++dimensions;
        }
        Expect("=");
        // Starts as a table of one row and one column, which is right for a single value without
        // braces.
        ConstTable table{name, 1, 1, type == "string", {}};
        ConstEntry entry{static_cast<int>(p.tables.size()), {}, line};
        // Entries go into one flat list, row after row: {{1,2},{3,4},{5,6}} gives 3 rows, 2
        // columns and the items 1 to 6, with row r, column c at r * 2 + c.
        auto item = [&]() { entry.items.push_back(Expression()); };
        if (Accept("{")) {
            int rows = 0, columns = 0;
            if (!Is("}")) do {
                    if (Accept("{")) {
                        int count = 0;
                        if (!Is("}")) do item(), ++count;
                            while (Accept(","));
                        Expect("}");
                        columns = std::max(columns, count);
                        if (count != columns && rows > 0) Fail("the rows of '" + name + "' differ in length");
                        ++rows;
                    } else {
                        item();
                        ++rows;
                    }
                } while (Accept(","));
            Expect("}");
            table.rows = rows;
            // A plain list has counted no columns and gets one, so {4, 5, 6} is 3 rows by 1 column
            // and rows * columns is still the number of entries.
            table.columns = columns == 0 ? 1 : columns;
            if (dimensions < 2 && columns > 0) Fail("'" + name + "' has rows but one dimension");
        } else {
            item();  // a const string, or one number
        }
        EndStatement();
        if (!tableIndex.emplace(name, entry.table).second) problems.push_back({line, "'" + name + "' is declared twice"});
        p.tables.push_back(std::move(table));
        constItems.push_back(std::move(entry));
    }

    void GlobalInts() {
        do {
            const int line = LineHere();
            const std::string name = TakeName();
            // The slot is the next free one. For "int a, b[3], c" a has slot 0, b has 1 to 3 and c
            // has 4, which leaves p.globalSlots at 5.
            Variable v{name, p.globalSlots, 1, false, -1, line};
            if (Accept("[")) {
                const int sizeLine = LineHere();
                const int sizeExpr = Expression();
                Expect("]");
                // Folded at once, because the next variable's slot depends on it. The size can
                // therefore use only the adapter's constants and defines that stand above this
                // line.
                const auto size = Fold(sizeExpr);
                if (!size || *size < 1 || *size > 65536) throw Failed{{sizeLine, "the size of '" + name + "' is not a number from 1 to 65536"}};
                v.size = *size;
                v.array = true;
            }
            if (Accept("=")) v.init = Expression();
            p.globalSlots += v.size;
            if (!variableIndex.emplace(name, static_cast<int>(p.variables.size())).second)
                problems.push_back({line, "'" + name + "' is declared twice"});
            p.variables.push_back(std::move(v));
        } while (Accept(","));
        EndStatement();
    }

    void FunctionDeclaration() {
        const int line = LineHere();
        Function f;
        f.name = TakeName();
        f.line = line;
        Expect("(");
        std::vector<std::string> parameters;
        if (!Accept(")")) {
            do {
                // The type in front of a parameter is optional.
                Accept("int");
                parameters.push_back(TakeName());
            } while (Accept(","));
            Expect(")");
        }
        // Parameters and locals take slots after the variables; they are
        // numbered when the variables are all known (Resolve).
        const int index = static_cast<int>(p.functions.size());
        if (!functionIndex.emplace(f.name, index).second) problems.push_back({line, "function '" + f.name + "' is written twice"});
        p.functions.push_back(std::move(f));
        pendingParameters.push_back(std::move(parameters));
        // Remembers the place of the opening brace; TopLevel comes back to it after all
        // declarations have been read.
        functionStarts.push_back(at);
        SkipBlock();
    }
    std::vector<std::vector<std::string>> pendingParameters;
    std::vector<std::size_t> functionStarts;

    // Functions are read once the variables are all known, since their
    // locals follow the variables; until then their blocks are skipped.
    void SkipBlock() {
        // Counts braces until the first one is closed.
        Expect("{");
        for (int depth = 1; depth > 0;) {
            if (AtEnd()) Fail("the script ends inside a block");
            // Only marks count, so a brace inside a text or a character does not upset the depth.
            if (words[at].kind == TokenKind::Punct) {
                if (Peek() == "{") ++depth;
                if (Peek() == "}") --depth;
            }
            ++at;
        }
    }

    // Reads the declarations in the script's order, then goes back for the functions' blocks.
    // Main, init and the combos can be read on the spot since they have no locals.
    void TopLevel() {
        while (!AtEnd()) {
            const int line = LineHere();
            if (Accept(";")) continue;
            if (Accept("define")) Define();
            else if (Accept("const")) Const();
            else if (Accept("int")) GlobalInts();
            else if (Accept("init")) {
                if (p.initBody >= 0) Fail("a second init block");
                p.initBody = BlockStatement();
                bodies.push_back({p.initBody, -1, -1});
            } else if (Accept("main")) {
                if (p.mainBody >= 0) Fail("a second main block");
                p.mainBody = BlockStatement();
                bodies.push_back({p.mainBody, -1, -1});
            } else if (Accept("combo")) {
                Combo combo;
                combo.name = TakeName();
                combo.line = line;
                const int body = BlockStatement();
                const int index = static_cast<int>(p.combos.size());
                if (!comboIndex.emplace(combo.name, index).second) problems.push_back({line, "combo '" + combo.name + "' is written twice"});
                p.combos.push_back(std::move(combo));
                bodies.push_back({body, -1, index});
            } else if (Accept("function")) {
                FunctionDeclaration();
            } else {
                Fail("'" + std::string(Peek()) + "' cannot start a declaration");
            }
        }
        // The functions' own blocks, now that the variables are known.
        const std::size_t end = at;
        // Function slots begin after the last variable and follow each other. With 5 variable
        // slots, f(a, b) with one local c takes 5 to 7 and the next function starts at 8.
        nextSlot = p.globalSlots;
        for (std::size_t i = 0; i < p.functions.size(); ++i) {
            Function& f = p.functions[i];
            at = functionStarts[i];
            // Names and slots start afresh for each function. They hold for the whole function and
            // not for a single block.
            locals.clear();
            localSlots.clear();
            currentFunction = &f;
            f.firstSlot = nextSlot;
            // Parameters get their slots before the body is read, so they come first in the
            // function's range, in the order they are written.
            for (const std::string& name : pendingParameters[i]) {
                const int s = nextSlot++;
                localSlots.push_back(s);
                locals[name] = s;
                f.parameters.push_back(s);
            }
            f.body = BlockStatement();
            f.slotCount = static_cast<int>(localSlots.size());
            // A copy is kept for the resolving, which runs after `locals` has been reused. Its
            // index matches the one in p.functions.
            functionLocals.push_back(locals);
            bodies.push_back({f.body, static_cast<int>(i), -1});
            currentFunction = nullptr;
        }
        at = end;
    }
    std::vector<std::unordered_map<std::string, int>> functionLocals;

    // ---- names -------------------------------------------------------------------
    // A define's value: numbers, other defines and the adapter's constants.
    std::optional<std::int32_t> Fold(int n) {
        // Works on nodes whose names are not resolved yet. Anything that depends on running the
        // script, such as a variable or a call, gives nullopt.
        const Node node = p.nodes[n];
        switch (node.op) {
            case Op::Number: return node.a;
            case Op::Name: {
                const std::string& name = p.names[node.a];
                if (auto it = defines.find(name); it != defines.end()) {
                    DefineEntry& d = it->second;
                    // Meeting a define that is still being folded means a circle. For "define A =
                    // B, B = A" folding A enters B, finds A in state 1 and gives up, and Finish
                    // reports both.
                    if (d.state == 1) return std::nullopt;  // defined through itself
                    if (d.state == 0) {
                        d.state = 1;
                        const auto value = Fold(d.expr);
                        if (!value) {
                            // Back to not folded, so that state 1 only ever means folding is under
                            // way and a later call fails in the same way.
                            d.state = 0;
                            return std::nullopt;
                        }
                        d.value = *value;
                        d.state = 2;
                    }
                    return d.value;
                }
                // The script's own defines were searched first, so they win over an adapter
                // constant of the same name.
                return ControllerConstant(name);
            }
            case Op::Unary: {
                const auto v = Fold(node.a);
                if (!v) return std::nullopt;
                switch (node.sub) {
                    // The unsigned subtraction keeps the smallest number defined: it stays as it
                    // is instead of overflowing.
                    case '-': return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(*v));
                    case '!': return *v ? 0 : 1;
                    case '~': return ~*v;
                    default: return *v;
                }
            }
            case Op::Binary: {
                const auto l = Fold(node.a), r = Fold(node.b);
                if (!l || !r) return std::nullopt;
                switch (node.sub) {
                    case '+': return static_cast<std::int32_t>(static_cast<std::uint32_t>(*l) + static_cast<std::uint32_t>(*r));
                    case '-': return static_cast<std::int32_t>(static_cast<std::uint32_t>(*l) - static_cast<std::uint32_t>(*r));
                    // The product of two 32-bit numbers fits 64 bits; the cut back to 32 makes it
                    // wrap as the sums above do.
                    case '*': return static_cast<std::int32_t>(static_cast<std::int64_t>(*l) * *r);
                    case '|': return *l | *r;
                    case '&': return *l & *r;
                    // The count is taken modulo 32, as a larger shift would be undefined: 1 << 33
                    // gives 2.
                    case 'L': return static_cast<std::int32_t>(static_cast<std::uint32_t>(*l) << (*r & 31));
                    // Division, comparisons and right shifts are not folded, so a define that uses
                    // one is reported as not being a number.
                    default: return std::nullopt;
                }
            }
            default: return std::nullopt;
        }
    }

    // Rewrites the node and its children with every name resolved.
    void Resolve(int n) {
        // -1 is a part the script left out, such as an absent else or loop condition.
        if (n < 0) return;
        Node& node = p.nodes[n];
        switch (node.op) {
            case Op::Name: ResolveName(n); return;
            case Op::Index: ResolveIndex(n); return;
            case Op::Call: ResolveCall(n); return;
            case Op::Assign:
            case Op::PreInc: case Op::PreDec: case Op::PostInc: case Op::PostDec: {
                Resolve(node.b);
                // Looked up again by index, since resolving the right side may have appended nodes
                // and moved them.
                const int target = p.nodes[n].a;
                Resolve(target);
                const Op t = p.nodes[target].op;
                // A const table's entry or a define has become ConstIndex or Number by now and is
                // reported. An undeclared name passes here, so it is not also called unassignable.
                if (t != Op::Global && t != Op::Local && t != Op::IndexGlobal && t != Op::IndexLocal && t != Op::Undeclared)
                    problems.push_back({p.nodes[n].line, "only a variable can be assigned here"});
                return;
            }
            case Op::Block:
                for (int i = 0; i < node.d; ++i) Resolve(p.lists[node.c + i]);
                return;
            case Op::For:
                Resolve(node.a), Resolve(node.b), Resolve(node.c), Resolve(node.d);
                return;
            case Op::Unary: case Op::ExprStmt: case Op::Return:
                Resolve(node.a);
                return;
            case Op::Binary: case Op::And: case Op::Or: case Op::While: case Op::DoWhile:
                Resolve(node.a), Resolve(node.b);
                return;
            case Op::If:
                Resolve(node.a), Resolve(node.b), Resolve(node.c);
                return;
            default: return;
        }
    }

    // The order of the searches is the rule for equal names: locals hide variables, variables hide
    // tables, and tables hide defines and constants.
    void ResolveName(int n) {
        Node& node = p.nodes[n];
        const std::string& name = p.names[node.a];
        if (currentLocals)
            if (auto it = currentLocals->find(name); it != currentLocals->end()) {
                node = {Op::Local, 0, node.line, it->second};
                return;
            }
        if (auto it = variableIndex.find(name); it != variableIndex.end()) {
            node = {Op::Global, 0, node.line, p.variables[it->second].slot};  // an array's name is its first entry
            return;
        }
        if (auto it = tableIndex.find(name); it != tableIndex.end()) {
            // A table's bare name means its first entry, so it needs a node for the index 0.
            const int zero = Add({Op::Number, 0, node.line, 0});
            // Add has just appended a node, so this one is reached through its index and no longer
            // through the reference.
            p.nodes[n] = {Op::ConstIndex, 0, p.nodes[n].line, it->second, zero};
            return;
        }
        if (defines.count(name) || ControllerConstant(name)) {
            const int line = node.line;
            // The node is still a Name here, so folding it follows the define, or the constant,
            // down to its number. The result replaces the name and nothing is looked up while the
            // script runs.
            const auto value = Fold(n);
            if (!value) {
                problems.push_back({line, "'" + name + "' is not defined as a number"});
                return;
            }
            p.nodes[n] = {Op::Number, 0, line, *value};
            return;
        }
        // No problem is recorded for an unknown name. The node keeps the name's number, so the
        // name can still be told later.
        node = {Op::Undeclared, 0, node.line, node.a};
    }

    void ResolveIndex(int n) {
        // Copies are used because resolving the index may move the nodes. Only the index is
        // resolved at first; the base stays a plain name, which ResolveName would otherwise turn
        // into the first entry.
        const Node node = p.nodes[n];
        Resolve(node.b);
        const Node base = p.nodes[node.a];
        // For "t[r][c]" the outer node holds c and its base holds r. Both end up in one
        // ConstIndex2 node, the row first. The row is resolved only here, once t is known to be a
        // table.
        if (base.op == Op::Index) {  // a table's row and column
            const Node inner = p.nodes[base.a];
            if (inner.op == Op::Name) {
                if (auto it = tableIndex.find(p.names[inner.a]); it != tableIndex.end()) {
                    Resolve(base.b);
                    p.nodes[n] = {Op::ConstIndex2, 0, node.line, it->second, base.b, node.b};
                    return;
                }
            }
            problems.push_back({node.line, "two indices stand only on a const table"});
            return;
        }
        if (base.op != Op::Name) {
            problems.push_back({node.line, "an index stands only on a name"});
            return;
        }
        const std::string& name = p.names[base.a];
        if (currentLocals)
            if (auto it = currentLocals->find(name); it != currentLocals->end()) {
                // A local array is given by its first slot.
                p.nodes[n] = {Op::IndexLocal, 0, node.line, it->second, node.b};
                return;
            }
        if (auto it = variableIndex.find(name); it != variableIndex.end()) {
            // Unlike Global, which holds a slot, this holds the variable's index in p.variables,
            // where its size is found too.
            p.nodes[n] = {Op::IndexGlobal, 0, node.line, it->second, node.b};
            return;
        }
        if (auto it = tableIndex.find(name); it != tableIndex.end()) {
            p.nodes[n] = {Op::ConstIndex, 0, node.line, it->second, node.b};
            return;
        }
        p.nodes[n] = {Op::Undeclared, 0, node.line, base.a};
    }

    // The script's own functions are searched first, then the built-ins. A name in neither list
    // becomes UndeclaredCall without a problem being recorded.
    void ResolveCall(int n) {
        const Node node = p.nodes[n];
        const std::string& name = p.names[node.a];
        if (auto it = functionIndex.find(name); it != functionIndex.end()) {
            for (int i = 0; i < node.d; ++i) Resolve(p.lists[node.c + i]);
            const Function& f = p.functions[it->second];
            // The call is still turned into CallFunction, so the rest of the script goes on being
            // checked.
            if (static_cast<int>(f.parameters.size()) != node.d)
                problems.push_back({node.line, "'" + name + "' takes " + std::to_string(f.parameters.size()) +
                                                   " arguments, not " + std::to_string(node.d)});
            p.nodes[n].op = Op::CallFunction;
            p.nodes[n].a = it->second;
            return;
        }
        struct Known {
            std::string_view name;
            BuiltinId id;
            int least, most;
        };
        // builtins.def is included with BUILTIN making a row of this table and CONSTANT making
        // nothing, so the names, ids and argument counts come from that one list.
        static constexpr Known kBuiltins[] = {
#define BUILTIN(id, text, least, most, reading) {text, BuiltinId::id, least, most},
#define CONSTANT(...)
#include "runner/builtins.def"
#undef BUILTIN
#undef CONSTANT
        };
        for (const Known& k : kBuiltins) {
            if (k.name != name) continue;
            if (node.d < k.least || node.d > k.most) {
                problems.push_back({node.line, std::string(name) + " takes " + std::to_string(k.least) +
                                                   (k.most != k.least ? " to " + std::to_string(k.most) : "") +
                                                   " arguments, not " + std::to_string(node.d)});
                return;
            }
            // The argument is a combo's name and must not be resolved, as combos are not found
            // among the names ResolveName searches and it would come out as undeclared.
            if (k.id == BuiltinId::ComboRun || k.id == BuiltinId::ComboStop || k.id == BuiltinId::ComboRunning) {
                const Node arg = p.nodes[p.lists[node.c]];
                if (arg.op != Op::Name) {
                    problems.push_back({node.line, std::string(name) + " takes the name of a combo"});
                    return;
                }
                const auto it = comboIndex.find(p.names[arg.a]);
                // `sub` tells which of the three operations is meant. A known combo is stored by
                // its index, an unknown one by the number of its name.
                p.nodes[n] = it == comboIndex.end()
                                 ? Node{Op::UndeclaredCombo, static_cast<std::uint8_t>(k.id), node.line, arg.a}
                                 : Node{Op::ComboOp, static_cast<std::uint8_t>(k.id), node.line, it->second};
                return;
            }
            if (k.id == BuiltinId::Sizeof) {
                // Looks at the argument before resolving, which would turn a table or array into
                // its first entry. The result is a plain number of entries, not bytes: a table of
                // 3 rows and 2 columns gives 6.
                const Node arg = p.nodes[p.lists[node.c]];
                int size = 1;
                if (arg.op == Op::Name) {
                    const std::string& of = p.names[arg.a];
                    if (auto t = tableIndex.find(of); t != tableIndex.end())
                        size = p.tables[t->second].rows * p.tables[t->second].columns;
                    else if (auto v = variableIndex.find(of); v != variableIndex.end())
                        size = p.variables[v->second].size;
                    else if (!(currentLocals && currentLocals->count(of))) {
                        p.nodes[n] = {Op::Undeclared, 0, node.line, arg.a};
                        return;
                    }
                }
                p.nodes[n] = {Op::Number, 0, node.line, size};
                return;
            }
            for (int i = 0; i < node.d; ++i) Resolve(p.lists[node.c + i]);
            // Only the kind and the id change. The argument list in c and d stays, and its nodes
            // were resolved in place, so their indices still hold.
            p.nodes[n].op = Op::CallBuiltin;
            p.nodes[n].sub = static_cast<std::uint8_t>(k.id);
            return;
        }
        for (int i = 0; i < node.d; ++i) Resolve(p.lists[node.c + i]);
        p.nodes[n].op = Op::UndeclaredCall;
    }
    // The locals of the function being resolved, null for everything else. It points into
    // functionLocals, which no longer grows once TopLevel is done.
    const std::unordered_map<std::string, int>* currentLocals = nullptr;

    // ---- combos as steps -------------------------------------------------------------
    bool IsWait(int n) const {
        // Recognises a wait by its built-in id, which ResolveCall puts there, so this works only
        // on resolved nodes. The call must be the whole statement.
        const Node& node = p.nodes[n];
        return node.op == Op::ExprStmt && p.nodes[node.a].op == Op::CallBuiltin &&
               p.nodes[node.a].sub == static_cast<std::uint8_t>(BuiltinId::Wait);
    }
    // Tells whether a statement can pause its combo. Only such statements have to be taken apart
    // by Lower; one without a wait can run in one go.
    bool HoldsWait(int n) const {
        if (n < 0) return false;
        const Node& node = p.nodes[n];
        switch (node.op) {
            case Op::ExprStmt: return IsWait(n);
            case Op::Block:
                for (int i = 0; i < node.d; ++i)
                    if (HoldsWait(p.lists[node.c + i])) return true;
                return false;
            case Op::If: return HoldsWait(node.b) || HoldsWait(node.c);
            case Op::While: case Op::DoWhile: return HoldsWait(node.b);
            case Op::For: return HoldsWait(node.d);
            default: return false;
        }
    }

    // Places of jumps whose target is not known when they are written: breaks need the loop's end,
    // continues the point where its next round begins.
    struct Loop {
        std::vector<std::size_t> breaks, continues;
    };
    // The innermost loop is last, and break and continue belong to it. Only loops that hold a wait
    // get here, as others stay whole inside one Exec.
    std::vector<Loop> loops;

    // Turns a resolved statement into flat steps, so that a combo can stop at a wait and go on
    // from the next step. "while (a) { wait(10); b(); }" becomes 0: JumpIfFalse a to 4, 1: Wait
    // 10, 2: Exec b(), 3: Jump to 0, with 4 as the end.
    void Lower(int n, std::vector<Instruction>& code) {
        if (!HoldsWait(n)) {
            const Op op = p.nodes[n].op;
            // A break or continue standing as a statement of its own becomes a jump, with -1 as
            // its target until the loop's end fills it in.
            if ((op == Op::Break || op == Op::Continue) && !loops.empty()) {
                (op == Op::Break ? loops.back().breaks : loops.back().continues).push_back(code.size());
                code.push_back({Instruction::Jump, -1, -1});
                return;
            }
            code.push_back({Instruction::Exec, n, -1});
            return;
        }
        // A copy, because the loop part below appends nodes while this one is still in use.
        const Node node = p.nodes[n];
        auto here = [&] { return static_cast<int>(code.size()); };
        switch (node.op) {
            // HoldsWait lets an expression through only when it is a wait, so the call's first
            // argument is the time.
            case Op::ExprStmt: code.push_back({Instruction::Wait, p.lists[p.nodes[node.a].c], -1}); return;
            case Op::Block:
                for (int i = 0; i < node.d; ++i) Lower(p.lists[node.c + i], code);
                return;
            case Op::If: {
                // The test's target is unknown until the branch has been written, so its place is
                // kept and filled in. With an else a second jump leads from the end of the first
                // branch over the other.
                const std::size_t skip = code.size();
                code.push_back({Instruction::JumpIfFalse, node.a, -1});
                Lower(node.b, code);
                if (node.c >= 0) {
                    const std::size_t over = code.size();
                    code.push_back({Instruction::Jump, -1, -1});
                    code[skip].target = here();
                    Lower(node.c, code);
                    code[over].target = here();
                } else {
                    code[skip].target = here();
                }
                return;
            }
            case Op::While: case Op::For: case Op::DoWhile: {
                const bool isFor = node.op == Op::For;
                // The bare expression is wrapped in a statement node, the form the other Exec
                // steps have. Its parts are resolved already, so the new node needs no pass of its
                // own.
                if (isFor && node.a >= 0) code.push_back({Instruction::Exec, Add({Op::ExprStmt, 0, node.line, node.a}), -1});
                const int top = here();
                const int condition = isFor ? node.b : node.a;
                std::size_t exit = SIZE_MAX;
                // A do loop has no test at the top, and a for loop without a condition none at
                // all. `exit` then stays SIZE_MAX, and the target is not filled in.
                if (node.op != Op::DoWhile && condition >= 0) {
                    exit = code.size();
                    code.push_back({Instruction::JumpIfFalse, condition, -1});
                }
                loops.push_back({});
                Lower(isFor ? node.d : node.b, code);
                // Where a continue lands: the step of a for loop, the test of a do loop, or the
                // jump back to the top in a while loop. Landing any later would skip the step or
                // the test.
                const int next = here();
                if (isFor && node.c >= 0) code.push_back({Instruction::Exec, Add({Op::ExprStmt, 0, node.line, node.c}), -1});
                if (node.op == Op::DoWhile) code.push_back({Instruction::JumpIfTrue, condition, top});
                else code.push_back({Instruction::Jump, -1, top});
                const int end = here();
                if (exit != SIZE_MAX) code[exit].target = end;
                // Only now are all places in the loop known, so the waiting jumps are completed
                // before the loop leaves the stack.
                for (std::size_t b : loops.back().breaks) code[b].target = end;
                for (std::size_t c : loops.back().continues) code[c].target = next;
                loops.pop_back();
                return;
            }
            default: code.push_back({Instruction::Exec, n, -1});
        }
    }

    // The second pass, run once every declaration is known. Tables and defines are folded before
    // the blocks are resolved, and each combo is lowered straight after its own block is resolved,
    // as HoldsWait needs resolved calls.
    void Finish() {
        // The fonts' cells, from the script's own FontSize table.
        for (const ConstEntry& entry : constItems) {
            ConstTable& table = p.tables[entry.table];
            for (std::size_t i = 0; i < entry.items.size(); ++i) {
                const int item = entry.items[i];
                // A text folds as well, since its node is the number TextHandle gave it. One
                // problem for each table is enough, so the first bad entry ends the loop.
                const auto value = Fold(item);
                if (!value) {
                    problems.push_back({p.nodes[item].line, "the entries of '" + table.name + "' are not all numbers or texts"});
                    break;
                }
                table.values.push_back(*value);
            }
            if (table.name == "FontSize" && table.columns >= 2 && table.rows >= 1) {
                p.fontCount = std::min(table.rows, 3);
                for (int r = 0; r < p.fontCount; ++r)
                    p.fonts[r] = {table.values[r * table.columns], table.values[r * table.columns + 1]};
            }
        }
        int narrowest = 1000;
        // A width below 1 counts as 1, which keeps the division below from dividing by zero.
        for (int f = 0; f < p.fontCount; ++f) narrowest = std::min(narrowest, std::max(1, p.fonts[f].width));
        // The narrowest font fits the most characters across the screen, so it sets the slots of a
        // line. The result stays between 1 and one less than the size of p.textLine.
        p.lineSlots = std::clamp(kScreenWidth / narrowest, 1, static_cast<int>(p.textLine.size()) - 1);
        for (auto& [name, d] : defines) {
            // Every define is folded, used or not, so a faulty one is reported even if nothing
            // names it.
            if (const auto value = Fold(d.expr)) p.defines[name] = *value;
            else problems.push_back({d.line, "'" + name + "' is not defined as a number"});
        }
        // currentLocals is still null, so a variable's initial value cannot see any function's
        // locals.
        for (Variable& v : p.variables) Resolve(v.init);
        for (const Body& body : bodies) {
            currentLocals = body.function >= 0 ? &functionLocals[body.function] : nullptr;
            Resolve(body.node);
            if (body.combo >= 0) Lower(body.node, p.combos[body.combo].code);
        }
        currentLocals = nullptr;
        int ps = 0, xb = 0;
        // p.names holds each name once, so this counts different names and not how often they are
        // used. On a tie, or with neither kind, the family is PlayStation.
        for (const std::string& name : p.names) {
            if (name.rfind("PS4_", 0) == 0) ++ps;
            if (name.rfind("XB1_", 0) == 0) ++xb;
        }
        p.family = xb > ps ? Family::Xbox : Family::PlayStation;
        // Variables and the slots of all functions share one zeroed memory, sized to the highest
        // slot in use: 5 variable slots and a function at 5 to 7 make 8.
        int slots = p.globalSlots;
        for (const Function& f : p.functions) slots = std::max(slots, f.firstSlot + f.slotCount);
        p.memory.assign(static_cast<std::size_t>(slots), 0);
    }
};

// Returns every problem found, in the order of lines; an empty list means the script was read
// whole. After a syntax error Finish has not run, so the program is without its memory and its
// names are unresolved.
std::vector<LoadProblem> Program::Read(std::string_view text) {
    Reader reader(*this, text);
    try {
        reader.TopLevel();
        // Noted and not thrown, so Finish still runs and its problems come along.
        if (mainBody < 0) reader.problems.push_back({1, "the script has no main block"});
        reader.Finish();
    } catch (const Failed& failed) {
        // Put in front so that the stable sort keeps it first among the problems of its line.
        reader.problems.insert(reader.problems.begin(), failed.problem);
    }
    std::stable_sort(reader.problems.begin(), reader.problems.end(),
                     [](const LoadProblem& a, const LoadProblem& b) { return a.line < b.line; });
    return reader.problems;
}

}  // namespace padwright::runner
