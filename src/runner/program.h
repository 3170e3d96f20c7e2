// The runner's inside: a script read into a tree of nodes with every name
// resolved, and the state of its run. Not part of the runner's interface.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runner/runner.h"

namespace padwright::runner {

enum class BuiltinId : std::uint8_t {
#define BUILTIN(id, ...) id,
#define CONSTANT(...)
#include "runner/builtins.def"
#undef BUILTIN
#undef CONSTANT
};

enum class Op : std::uint8_t {
    // Expressions as read, before names are resolved.
    Name, Call, Index,
    // Expressions.
    Number, Global, Local, IndexGlobal, IndexLocal, ConstIndex, ConstIndex2,
    Unary, Binary, And, Or, Assign, PreInc, PreDec, PostInc, PostDec,
    CallFunction, CallBuiltin, ComboOp, Undeclared, UndeclaredCall, UndeclaredCombo,
    // Statements.
    ExprStmt, Block, If, While, DoWhile, For, Return, Break, Continue, Empty,
};

// Twenty bytes; children and lists are indices into the program's vectors.
struct Node {
    Op op;
    std::uint8_t sub = 0;  // the operator's character, or the builtin's id
    std::int32_t line = 0;
    std::int32_t a = -1, b = -1, c = -1, d = -1;
};

struct Variable {
    std::string name;
    int slot;
    int size;    // 1 for a plain variable
    bool array;  // declared with [n]
    int init;    // the initialising expression's node, or -1
    int line;
};

// A const array, table or string (a string is a table of one text).
struct ConstTable {
    std::string name;
    int rows, columns;  // columns is 1 for one dimension
    bool texts;
    std::vector<std::int32_t> values;  // texts as text handles
};

struct Function {
    std::string name;
    std::vector<int> parameters;  // slots
    int firstSlot = 0, slotCount = 0;
    int body = -1;
    int line = 0;
    int active = 0;  // calls under way
};

// A combo's lines as steps: runs of statements ended by a wait, with jumps
// where a wait stands inside an if or a loop.
struct Instruction {
    enum Kind : std::uint8_t { Exec, Wait, JumpIfFalse, JumpIfTrue, Jump } kind;
    int node;    // statement, wait duration or condition
    int target;  // for jumps
};

struct Combo {
    std::string name;
    std::vector<Instruction> code;
    int line = 0;
    // Its run.
    bool running = false;
    int pc = 0;
    long waitLeft = 0;
    std::vector<std::pair<int, int>> held;  // the step's outputs, held through its wait
};

// A text's handle: an index into the program's texts, set apart from numbers.
inline constexpr std::int32_t kTextBase = 0x40000000;

class Program {
public:
    // Reading (parse.cpp).
    std::vector<LoadProblem> Read(std::string_view text);

    // Running (run.cpp).
    void Step();

    // The script.
    std::vector<Node> nodes;
    std::vector<std::int32_t> lists;  // argument and statement lists
    std::vector<std::string> names;   // names as written, for faults
    std::vector<std::string> texts;   // string literals and const strings
    std::vector<Variable> variables;
    int globalSlots = 0;
    std::vector<ConstTable> tables;
    std::vector<Function> functions;
    std::vector<Combo> combos;
    std::unordered_map<std::string, int> defines;
    int initBody = -1, mainBody = -1;
    std::array<FontCell, 3> fonts{{{7, 10}, {11, 18}, {16, 26}}};
    int fontCount = 3;
    int lineSlots = 18;
    Family family = Family::PlayStation;

    // The run.
    int cycleMs = 10;
    std::uint32_t seed = 1;
    int slot = 1;
    bool started = false;
    long timeMs = 0;
    std::vector<std::int32_t> memory;
    static constexpr int kIoSlots = kControllerInputs + kKeyCount;
    std::array<int, kIoSlots> input{}, output{}, previous{}, pressedAt{};
    std::array<int, 2> gameRumble{}, rumbleOut{};
    std::array<int, 2> rumbleSet{-1, -1};
    bool rumbleBlocked = false;
    std::optional<std::array<int, 3>> light;
    Screen screen;
    std::vector<ScreenText> screenTexts;
    std::vector<std::array<int, 4>> textBoxes;  // x, y, right, bottom of each screen text
    std::array<int, 64> textLine{};             // putc_oled's places
    std::vector<RecordedCall> calls;
    std::vector<Fault> faults;
    std::unordered_map<std::uint64_t, std::size_t> faultIndex;
    std::uint32_t random = 1;
    long budget = 0;
    int depth = 0;
    Combo* runningCombo = nullptr;  // the combo whose step runs now
    std::int32_t returned = 0;
    std::int32_t scratch = 0;

    int FindVariable(std::string_view name) const;
    int FindCombo(std::string_view name) const;

private:
    friend struct Reader;
    // run.cpp
    enum class Flow { Next, Break, Continue, Return };
    void Start();
    Flow Exec(int n);
    std::int32_t Eval(int n);
    std::int32_t* Address(int n);
    std::int32_t CallFunction(const Node& node);
    std::int32_t CallBuiltin(const Node& node);
    std::int32_t ComboOp(const Node& node);
    void RunCombo(Combo& combo);
    void RunCombos();
    void Report(FaultKind kind, int line, const std::function<std::string()>& message);
    [[noreturn]] void Abort(FaultKind kind, int line, const std::function<std::string()>& message);
    void Spend(int line);
    int IoSlot(int id, int line);
    std::int32_t ReadInput(int id, bool output, int line);
    void WriteOutput(int id, std::int32_t value, int line);
    std::string TextOf(std::int32_t value) const;
    void DrawText(int x, int y, int font, int colour, const std::string& text, bool mustFit, int line);
    void Record(RecordedCall call);
};

}  // namespace padwright::runner
