// Running a read script: the tree walked node by node, the combos step by
// step, the controller, screen, rumble and light as the built-ins leave them.
#include <algorithm>
#include <cmath>
#include <limits>

#include "runner/program.h"

namespace padwright::runner {
namespace {

// The count runs in Program::budget, which Step zeroes before main and again before the combos, so
// each of the two has its own allowance. RunCombo bounds its instruction steps by the same number.
constexpr long kBudget = 2'000'000;  // loop turns and calls one cycle may take
// Eval, Exec and CallFunction recurse on the native stack, so endless recursion in a script has to
// be cut off here before that stack runs out.
constexpr int kDepth = 64;           // calls nested

// Keeps the low 32 bits, so script arithmetic wraps: 2147483647 + 1 becomes -2147483648. Callers
// work in 64 bits first, because signed overflow in 32 bits is undefined in C++.
std::int32_t Wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

// Ten-thousandths of the cosine of each whole degree.
const std::array<int, 360>& Cosines() {
    // Built once, on the first call. Entry 60 holds 5000, for a cosine of 0.5.
    static const std::array<int, 360> table = [] {
        std::array<int, 360> t{};
        for (int d = 0; d < 360; ++d) t[d] = static_cast<int>(std::lround(std::cos(d * 3.14159265358979323846 / 180) * 10000));
        return t;
    }();
    return table;
}

// Thrown by Abort, caught in Start, Step and RunCombos. It carries nothing because the fault is
// already recorded when it is thrown; the destructors in CallFunction and RunCombo put their state
// back as it passes.
struct Aborted {};

}  // namespace

// The first match wins. The result is an index into variables, not a place in memory; callers go
// on through its slot.
int Program::FindVariable(std::string_view name) const {
    for (std::size_t i = 0; i < variables.size(); ++i)
        if (variables[i].name == name) return static_cast<int>(i);
    return -1;
}

int Program::FindCombo(std::string_view name) const {
    for (std::size_t i = 0; i < combos.size(); ++i)
        if (combos[i].name == name) return static_cast<int>(i);
    return -1;
}

// One entry is kept per kind and line: a division by zero met 1000 times on one line is a single
// fault with a count of 1000. The message comes as a function so that its text is built the first
// time only; the text and time therefore describe the first occurrence.
void Program::Report(FaultKind kind, int line, const std::function<std::string()>& message) {
    // The kind sits in the upper 32 bits and the line in the lower 32, so two different pairs
    // cannot share a key.
    const std::uint64_t key = (static_cast<std::uint64_t>(kind) << 32) | static_cast<std::uint32_t>(line);
    if (auto it = faultIndex.find(key); it != faultIndex.end()) {
        ++faults[it->second].count;
        return;
    }
    // The size before the push is the index the new entry is about to get.
    faultIndex.emplace(key, faults.size());
    faults.push_back({kind, line, message(), timeMs, 1});
}

// For faults the run cannot continue from. A plain Report lets the script go on with a substitute
// value; this one unwinds to the nearest catch and gives up the rest of main, of the start or of
// the combo.
void Program::Abort(FaultKind kind, int line, const std::function<std::string()>& message) {
    Report(kind, line, message);
    throw Aborted{};
}

// Loops pay one for each turn and CallFunction one for each call. The count rises before the test,
// so turn 2,000,001 is the one that aborts.
void Program::Spend(int line) {
    if (++budget > kBudget)
        Abort(FaultKind::NeverYields, line, [] {
            return "this loop does not end within the cycle (" + std::to_string(kBudget) + " turns)";
        });
}

// The slot of an input or key, or -1 (reported) for a number the controller lacks.
int Program::IoSlot(int id, int line) {
    // Controller inputs keep their own number as slot and the keys follow after them: key kKeyBase
    // + 3 lands in slot kControllerInputs + 3.
    if (IsControllerInput(id)) return id;
    if (IsKey(id)) return kControllerInputs + (id - kKeyBase);
    Report(FaultKind::NoSuchInput, line, [id] { return std::to_string(id) + " is not an input of the controller"; });
    return -1;
}

// With fromOutput the value is what the script has left so far in this cycle; without it, what the
// device sent. An unknown number is reported by IoSlot and reads as 0.
std::int32_t Program::ReadInput(int id, bool fromOutput, int line) {
    if (id >= kPolarBase && id < kPolarBase + 4) {
        const int axis = id == kPolarBase ? kRightX : id == kPolarBase + 1 ? kRightY : id == kPolarBase + 2 ? kLeftX : kLeftY;
        // The four polar numbers read a stick axis rescaled from percent to a range of 32767: 50
        // gives 50 * 32767 / 100 = 16383.
        return (fromOutput ? output[axis] : input[axis]) * 32767 / 100;
    }
    const int s = IoSlot(id, line);
    if (s < 0) return 0;
    return fromOutput ? output[s] : input[s];
}

// Values are clamped, not refused: 150 becomes 100, and -20 becomes 0 on anything but a stick
// axis.
void Program::WriteOutput(int id, std::int32_t value, int line) {
    const int s = IoSlot(id, line);
    if (s < 0) return;
    const int v = IsStickAxis(id) ? std::clamp(value, -100, 100) : std::clamp(value, 0, 100);
    output[s] = v;
    // Inside a combo's step the write is also noted in held, because Step resets output every
    // cycle and RunCombo has to repeat the write while the wait lasts. Functions called from the
    // step are covered too, as runningCombo stays set during them.
    if (runningCombo) {
        for (auto& held : runningCombo->held)
            if (held.first == s) {
                // One entry per slot, so the last value written in the step is the one held.
                held.second = v;
                return;
            }
        runningCombo->held.emplace_back(s, v);
    }
}

// Numbers and texts share one 32-bit type. With 3 texts, kTextBase to kTextBase + 2 give those
// texts, and every other value is printed as a decimal number.
std::string Program::TextOf(std::int32_t value) const {
    if (value >= kTextBase && value - kTextBase < static_cast<std::int32_t>(texts.size())) return texts[value - kTextBase];
    return std::to_string(value);
}

void Program::Record(RecordedCall call) {
    // At the limit the oldest quarter goes at once, so the shifting of the rest is paid for once
    // in many calls and not on each. Positions in calls change when this happens.
    if (calls.size() >= Runner::kRecordedCalls) calls.erase(calls.begin(), calls.begin() + Runner::kRecordedCalls / 4);
    calls.push_back(call);
}

// Paints the characters and lists the text with its box for later look-up. A text that does not
// fit is still drawn and listed; mustFit only decides whether that is reported. An unknown font
// draws nothing.
void Program::DrawText(int x, int y, int font, int colour, const std::string& text, bool mustFit, int line) {
    if (font < 0 || font >= fontCount) {
        Report(FaultKind::IndexOutOfRange, line, [font, this] {
            return "font " + std::to_string(font) + " is not one of the script's " + std::to_string(fontCount) + " fonts";
        });
        return;
    }
    const FontCell cell = fonts[font];
    // Both edges are exclusive. In a font 7 wide, 18 characters from x 0 end at 126 and fit a
    // width of 128; 19 end at 133 and do not.
    const long right = x + static_cast<long>(text.size()) * cell.width, bottom = static_cast<long>(y) + cell.height;
    if (mustFit && (x < 0 || y < 0 || right > kScreenWidth || bottom > kScreenHeight))
        Report(FaultKind::OffScreen, line, [&] {
            return "printf: \"" + text + "\" (" + std::to_string(text.size()) + " characters of font " + std::to_string(font) +
                   ") covers x " + std::to_string(x) + " to " + std::to_string(right - 1) + ", y " + std::to_string(y) +
                   " to " + std::to_string(bottom - 1) + ": past the screen's 128 by 64";
        });
    for (std::size_t i = 0; i < text.size(); ++i)
        screen.Character(x + static_cast<int>(i) * cell.width, y, cell, static_cast<unsigned char>(text[i]), colour);
    // A text drawn at the place of another replaces it.
    for (std::size_t i = 0; i < screenTexts.size(); ++i)
        if (screenTexts[i].x == x && screenTexts[i].y == y) {
            // screenTexts and textBoxes run in parallel, so each removal must hit the same index
            // in both. One match is enough, since every earlier draw has already removed its
            // predecessor at that place.
            screenTexts.erase(screenTexts.begin() + i);
            textBoxes.erase(textBoxes.begin() + i);
            break;
        }
    screenTexts.push_back({x, y, font, text});
    textBoxes.push_back({x, y, static_cast<int>(right), static_cast<int>(bottom)});
}

// Finds the place a read or write refers to. After a fault it hands out scratch, set to 0, so the
// caller needs no special case: a read gives 0 and a write touches no script variable. The pointer
// is into memory, which must not be resized while it is in use.
std::int32_t* Program::Address(int n) {
    const Node& node = nodes[n];
    switch (node.op) {
        // Here node.a is a place in memory; in IndexGlobal it is an index into variables.
        case Op::Global: case Op::Local: return &memory[node.a];
        case Op::IndexGlobal: {
            const Variable& v = variables[node.a];
            const std::int32_t i = Eval(node.b);
            // An array is limited to its own size, but a plain variable may be indexed on into the
            // globals after it. With slot 5 and 8 global slots, indices 0 to 2 are accepted, and
            // the message says 2 variables follow. The sum is made in 64 bits so that a huge index
            // cannot wrap back into range.
            if (v.array ? (i < 0 || i >= v.size) : (i < 0 || static_cast<std::int64_t>(v.slot) + i >= globalSlots)) {
                Report(FaultKind::IndexOutOfRange, node.line, [&] {
                    return v.array ? v.name + "[" + std::to_string(i) + "]: outside the array of " + std::to_string(v.size)
                                   : v.name + "[" + std::to_string(i) + "]: past the last variable (" +
                                         std::to_string(globalSlots - v.slot - 1) + " follow " + v.name + ")";
                });
                scratch = 0;
                return &scratch;
            }
            return &memory[v.slot + i];
        }
        case Op::IndexLocal: {
            const std::int32_t i = Eval(node.b);
            // Index 0 is the parameter itself, the one index that makes sense here.
            if (i != 0) {
                Report(FaultKind::IndexOutOfRange, node.line, [i] {
                    return "an index of " + std::to_string(i) + " on a parameter: a parameter has no variables after it";
                });
                scratch = 0;
                return &scratch;
            }
            return &memory[node.a];
        }
        default:  // undeclared
            Report(FaultKind::Undeclared, node.line, [&] { return "'" + names[node.a] + "' is not declared"; });
            scratch = 0;
            return &scratch;
    }
}

// Walks an expression recursively down to a 32-bit value; comparisons and logic give 0 or 1.
// Faults such as a bad index or an undeclared name are reported and stand for 0, so the script
// runs on.
std::int32_t Program::Eval(int n) {
    const Node& node = nodes[n];
    switch (node.op) {
        case Op::Number: return node.a;
        case Op::Global: case Op::Local: return memory[node.a];
        // Goes through Address so that reading and assigning obey the same bounds and report
        // alike.
        case Op::IndexGlobal: case Op::IndexLocal: return *Address(n);
        case Op::ConstIndex: case Op::ConstIndex2: {
            const ConstTable& t = tables[node.a];
            const std::int32_t row = Eval(node.b);
            // With a single index the column is 0, which also suits one-dimensional tables, whose
            // columns is 1.
            const std::int32_t column = node.op == Op::ConstIndex2 ? Eval(node.c) : 0;
            const bool rowOk = row >= 0 && row < (t.columns > 1 ? t.rows : t.rows);
            if (!rowOk || column < 0 || column >= t.columns) {
                Report(FaultKind::IndexOutOfRange, node.line, [&] {
                    return t.name + "[" + std::to_string(row) + "]" + (node.op == Op::ConstIndex2 ? "[" + std::to_string(column) + "]" : "") +
                           ": outside the table of " +
                           (t.columns > 1 ? std::to_string(t.rows) + " rows of " + std::to_string(t.columns) : std::to_string(t.rows)) +
                           (t.rows == 1 ? " entry" : " entries");
                });
                return 0;
            }
            // Values lie row by row: in a table of 3 columns, [2][1] is entry 2 * 3 + 1 = 7.
            return t.values[row * t.columns + column];
        }
        case Op::Unary: {
            const std::int32_t v = Eval(node.a);
            switch (node.sub) {
                case '!': return !v;
                // Widened first, because the negative of -2147483648 does not fit 32 bits; it
                // wraps to itself.
                case '-': return Wrap(-static_cast<std::int64_t>(v));
                case '~': return ~v;
                default: return v;
            }
        }
        // C++'s own short circuit serves the script: when the left side decides, the right is not
        // evaluated, and its calls, assignments and faults do not happen. The result is 0 or 1.
        case Op::And: return Eval(node.a) && Eval(node.b);
        case Op::Or: return Eval(node.a) || Eval(node.b);
        case Op::Binary: {
            // The left operand is evaluated before the right, which matters when both have
            // effects. In 64 bits no sum, difference or product of two 32-bit values can overflow
            // before Wrap cuts it.
            const std::int64_t l = Eval(node.a), r = Eval(node.b);
            switch (node.sub) {
                case '+': return Wrap(l + r);
                case '-': return Wrap(l - r);
                case '*': return Wrap(l * r);
                case '/': case '%':
                    if (r == 0) {
                        Report(FaultKind::DivisionByZero, node.line,
                               [&] { return std::string(node.sub == '/' ? "division" : "remainder") + " by zero"; });
                        return 0;
                    }
                    // Division truncates toward zero: -7 / 2 is -3 and -7 % 2 is -1. In 64 bits
                    // -2147483648 / -1 is defined, and wraps back to -2147483648.
                    return Wrap(node.sub == '/' ? l / r : l % r);
                case '<': return l < r;
                case '>': return l > r;
                // Operators of two characters are stored as one letter: l and g for <= and >=, E
                // and N for == and !=, L and R for the shifts.
                case 'l': return l <= r;
                case 'g': return l >= r;
                case 'E': return l == r;
                case 'N': return l != r;
                case '&': return Wrap(l & r);
                case '|': return Wrap(l | r);
                case '^': return Wrap(l ^ r);
                // Only the low five bits of the count are used, so 1 << 33 equals 1 << 1, which is
                // 2. Shifting as unsigned lets bits fall off the top.
                case 'L': return Wrap(static_cast<std::int64_t>(static_cast<std::uint32_t>(l) << (r & 31)));
                // Working on the signed value keeps the sign: -8 >> 1 is -4.
                case 'R': return static_cast<std::int32_t>(l) >> (r & 31);
                default: return 0;
            }
        }
        case Op::Assign: {
            // The place first, then the value: in ModDigit[ModIndex] = PrintMod(...)
            // the call moves ModIndex, and the value belongs to the entry it was read from.
            std::int32_t* target = Address(node.a);
            const std::int32_t value = Eval(node.b);
            // Read after the value is evaluated: in x += f(), a change f makes to x is kept and
            // added to.
            const std::int64_t old = *target;
            switch (node.sub) {
                case '=': *target = value; break;
                case '+': *target = Wrap(old + value); break;
                case '-': *target = Wrap(old - value); break;
                case '*': *target = Wrap(old * value); break;
                case '|': *target = Wrap(old | value); break;
                case '&': *target = Wrap(old & value); break;
                case '^': *target = Wrap(old ^ value); break;
                case '/': case '%':
                    // Unlike a division in an expression, this also changes the variable: it is
                    // left at 0.
                    if (value == 0) {
                        Report(FaultKind::DivisionByZero, node.line,
                               [&] { return std::string(node.sub == '/' ? "division" : "remainder") + " by zero"; });
                        *target = 0;
                    } else {
                        *target = Wrap(node.sub == '/' ? old / value : old % value);
                    }
                    break;
            }
            // The stored value is the result, so a = b = 3 sets both.
            return *target;
        }
        case Op::PreInc: case Op::PreDec: case Op::PostInc: case Op::PostDec: {
            std::int32_t* target = Address(node.a);
            const std::int32_t old = *target;
            const bool up = node.op == Op::PreInc || node.op == Op::PostInc;
            *target = Wrap(static_cast<std::int64_t>(old) + (up ? 1 : -1));
            // The prefix forms give the new value, the postfix forms the one from before the
            // change.
            return node.op == Op::PreInc || node.op == Op::PreDec ? *target : old;
        }
        case Op::CallFunction: return CallFunction(node);
        case Op::CallBuiltin: return CallBuiltin(node);
        case Op::ComboOp: return ComboOp(node);
        case Op::Undeclared:
            Report(FaultKind::Undeclared, node.line, [&] { return "'" + names[node.a] + "' is not declared"; });
            return 0;
        case Op::UndeclaredCall:
            // The arguments are still evaluated, so what they change and the faults they meet are
            // the same as if the function existed.
            for (int i = 0; i < node.d; ++i) Eval(lists[node.c + i]);
            Report(FaultKind::Undeclared, node.line, [&] { return "function '" + names[node.a] + "' is not written"; });
            return 0;
        case Op::UndeclaredCombo:
            Report(FaultKind::Undeclared, node.line, [&] { return "combo '" + names[node.a] + "' is not written"; });
            return 0;
        default: return 0;
    }
}

// A function's parameters live at fixed places in memory rather than in a fresh frame. The order
// here follows from that: evaluate all arguments, save the slots if the function is already under
// way, then write the parameters.
std::int32_t Program::CallFunction(const Node& node) {
    Function& f = functions[node.a];
    std::array<std::int32_t, 16> args{};
    const int count = std::min<int>(node.d, static_cast<int>(args.size()));
    for (int i = 0; i < node.d; ++i) {
        // Collected in args first. Written straight to the parameters, the outer values of f(1,
        // f(2, 3)) would be overwritten by the inner call. Arguments beyond the 16 that args holds
        // are evaluated for their effects alone.
        const std::int32_t v = Eval(lists[node.c + i]);
        if (i < count) args[i] = v;
    }
    // Tested before active and depth change, so an abort here leaves nothing to undo. With 64
    // calls under way, the next one aborts.
    if (depth >= kDepth)
        Abort(FaultKind::TooDeep, node.line, [&] { return "calls nested " + std::to_string(kDepth) + " deep at '" + f.name + "'"; });
    Spend(node.line);
    // A call of a function already under way keeps the outer call's values.
    std::vector<std::int32_t> saved;
    if (f.active) saved.assign(memory.begin() + f.firstSlot, memory.begin() + f.firstSlot + f.slotCount);
    for (int i = 0; i < count && i < static_cast<int>(f.parameters.size()); ++i) memory[f.parameters[i]] = args[i];
    ++f.active;
    ++depth;
    returned = 0;
    // A destructor does the undoing so that it also happens when Aborted passes through; otherwise
    // depth would keep growing from one cycle to the next. Saved slots go back only for a
    // recursive call.
    struct Leave {
        Program& p;
        Function& f;
        std::vector<std::int32_t>& saved;
        ~Leave() {
            --f.active;
            --p.depth;
            if (!saved.empty()) std::copy(saved.begin(), saved.end(), p.memory.begin() + f.firstSlot);
        }
    } leave{*this, f, saved};
    const Flow flow = Exec(f.body);
    // A body that ends without return gives 0. The value sits in returned, outside memory, so
    // restoring the saved slots does not disturb it.
    const std::int32_t result = flow == Flow::Return ? returned : 0;
    return result;
}

std::int32_t Program::ComboOp(const Node& node) {
    Combo& combo = combos[node.a];
    switch (static_cast<BuiltinId>(node.sub)) {
        case BuiltinId::ComboRun:
            // Running a combo that is already running does nothing; it is not restarted. To start
            // over, the script has to stop it first.
            if (!combo.running) {
                combo.running = true;
                combo.pc = 0;
                combo.waitLeft = 0;
                combo.held.clear();
            }
            return 0;
        case BuiltinId::ComboStop:
            // Enough even when a combo stops itself: the loop in RunCombo tests running before
            // each step. The position stays where it was, as the next run resets it.
            combo.running = false;
            combo.held.clear();
            return 0;
        default: return combo.running;
    }
}

std::int32_t Program::CallBuiltin(const Node& node) {
    std::array<std::int32_t, 6> v{};
    // Arguments not given stay 0, and those past the sixth are not evaluated.
    for (int i = 0; i < node.d && i < 6; ++i) v[i] = Eval(lists[node.c + i]);
    const int line = node.line;
    switch (static_cast<BuiltinId>(node.sub)) {
        // get_val sees what the script has already written this cycle, get_ival what the device
        // sent.
        case BuiltinId::GetVal: return ReadInput(v[0], true, line);
        case BuiltinId::GetIval: return ReadInput(v[0], false, line);
        case BuiltinId::SetVal: WriteOutput(v[0], v[1], line); return 0;
        // Edges compare this cycle's input with the last one's, so press and release are each true
        // for a single cycle. The time held is 0 in the cycle of the press, because Step notes
        // pressedAt just before main runs.
        case BuiltinId::EventPress: case BuiltinId::EventRelease: case BuiltinId::GetPtime: {
            const int s = IoSlot(v[0], line);
            if (s < 0) return 0;
            const bool now = input[s] != 0, before = previous[s] != 0;
            if (static_cast<BuiltinId>(node.sub) == BuiltinId::EventPress) return now && !before;
            if (static_cast<BuiltinId>(node.sub) == BuiltinId::EventRelease) return !now && before;
            return now ? static_cast<std::int32_t>(timeMs - pressedAt[s]) : 0;
        }
        case BuiltinId::GetRtime: return cycleMs;
        case BuiltinId::GetKeyboard:
            if (!IsKey(v[0])) {
                Report(FaultKind::NoSuchInput, line, [&] { return "get_keyboard(" + std::to_string(v[0]) + "): not a keyboard key"; });
                return 0;
            }
            return input[IoSlot(v[0], line)] != 0;
        case BuiltinId::SetPolar: {
            const int x = v[0] == 4 ? kLeftX : kRightX;
            if (v[0] != 2 && v[0] != 4)
                Report(FaultKind::NoSuchInput, line, [&] { return "set_polar(" + std::to_string(v[0]) + "): not POLAR_RS or POLAR_LS"; });
            // The remainder keeps the sign of the angle, hence the second turn: -90 becomes 270.
            const int degree = ((v[1] % 360) + 360) % 360;
            // The sine comes from the same table, since sin(d) = cos(d - 90) = cos(d + 270). For
            // 90 degrees this is entry 0, 10000.
            const std::int64_t cos = Cosines()[degree], sin = Cosines()[(degree + 270) % 360];
            const std::int64_t radius = v[2];
            // A radius of 32767 at 0 degrees gives 32767 * 10000 / 10000 * 100 / 32767 = 100. The
            // vertical axis is addressed as x + 1, so each stick's Y number must directly follow
            // its X.
            WriteOutput(x, Wrap(std::clamp<std::int64_t>(radius * cos / 10000 * 100 / 32767, -100, 100)), line);
            WriteOutput(x + 1, Wrap(std::clamp<std::int64_t>(radius * sin / 10000 * 100 / 32767, -100, 100)), line);
            return 0;
        }
        case BuiltinId::Stickize: {
            for (int i = 0; i < 2; ++i) {
                const std::int32_t current = ReadInput(v[i], true, line);
                WriteOutput(v[i], Wrap(static_cast<std::int64_t>(current) * v[2] / 100), line);
            }
            return 0;
        }
        case BuiltinId::GetSlot: return slot;
        case BuiltinId::Wait:
            // A combo's own waits are Wait instructions that RunCombo handles itself; one that
            // arrives here pauses nothing.
            Report(FaultKind::WaitOutsideCombo, line, [] { return "wait() stands outside a combo's own lines, where it ends no step"; });
            return 0;
        case BuiltinId::SetRumble:
            // Stays in force over the following cycles until reset_rumble puts back -1, which
            // stands for not set.
            if (v[0] == 0 || v[0] == 1) rumbleSet[v[0]] = std::clamp(v[1], 0, 100);
            else Report(FaultKind::NoSuchInput, line, [&] { return "set_rumble(" + std::to_string(v[0]) + "): no such motor"; });
            Record({RecordedCall::Kind::SetRumble, timeMs, v[0], v[1]});
            return 0;
        case BuiltinId::ResetRumble:
            rumbleSet = {-1, -1};
            Record({RecordedCall::Kind::ResetRumble, timeMs});
            return 0;
        // Holds for the current cycle only, as Step clears it; a script has to call it in each
        // cycle.
        case BuiltinId::BlockRumble: rumbleBlocked = true; return 0;
        case BuiltinId::GetRumble:
            if (v[0] == 0 || v[0] == 1) return gameRumble[v[0]];
            Report(FaultKind::NoSuchInput, line, [&] { return "get_rumble(" + std::to_string(v[0]) + "): no such motor"; });
            return 0;
        case BuiltinId::SetRgb:
            light = std::array<int, 3>{v[0], v[1], v[2]};
            Record({RecordedCall::Kind::SetRgb, timeMs, v[0], v[1], v[2]});
            return 0;
        case BuiltinId::ResetLeds:
            light.reset();
            Record({RecordedCall::Kind::ResetLeds, timeMs});
            return 0;
        case BuiltinId::ClsOled:
            screen.Clear(v[0]);
            screenTexts.clear();
            textBoxes.clear();
            return 0;
        case BuiltinId::PixelOled: screen.Pixel(v[0], v[1], v[2]); return 0;
        case BuiltinId::LineOled: screen.Line(v[0], v[1], v[2], v[3], v[4], v[5]); return 0;
        case BuiltinId::RectOled:
            screen.Rect(v[0], v[1], v[2], v[3], v[4] != 0, v[5]);
            if (v[4])  // a filled rectangle covers the texts inside it
                for (std::size_t i = screenTexts.size(); i-- > 0;) {
                    const auto& box = textBoxes[i];
                    if (box[0] >= v[0] && box[1] >= v[1] && box[2] <= static_cast<std::int64_t>(v[0]) + v[2] &&
                        box[3] <= static_cast<std::int64_t>(v[1]) + v[3]) {
                        screenTexts.erase(screenTexts.begin() + i);
                        textBoxes.erase(textBoxes.begin() + i);
                    }
                }
            return 0;
        case BuiltinId::Printf: DrawText(v[0], v[1], v[2], v[3], TextOf(v[4]), true, line); return 0;
        case BuiltinId::PutcOled:
            if (v[0] < 1 || v[0] > lineSlots) {
                Report(FaultKind::OffScreen, line, [&] {
                    return "putc_oled: place " + std::to_string(v[0]) + " is outside the screen's line (1 to " +
                           std::to_string(lineSlots) + ")";
                });
                return 0;
            }
            // Places count from 1, and what is put there stays until overwritten, also across
            // cycles and after puts_oled.
            textLine[v[0]] = v[1];
            return 0;
        case BuiltinId::PutsOled: {
            // Reads from place 1 up to the given length or the first 0. With 72, 73, 0 in the
            // first three places the text is "HI"; without that 0, letters left from a longer word
            // would follow.
            std::string text;
            for (int place = 1; place <= std::min(v[3], lineSlots) && textLine[place] != 0; ++place)
                text += static_cast<char>(textLine[place]);
            DrawText(v[0], v[1], v[2], v[4], text, false, line);
            return 0;
        }
        case BuiltinId::Random: {
            // A xorshift step: the same seed repeats the same sequence. It would stay at 0 forever
            // once there, which is why Start turns a seed of 0 into 1.
            random ^= random << 13;
            random ^= random >> 17;
            random ^= random << 5;
            // The bounds may come in either order and both are included: 1 and 6 give 1 + random %
            // 6. The full 32-bit range has 2^32 values, so its size needs 64 bits.
            const std::int64_t low = std::min(v[0], v[1]), high = std::max(v[0], v[1]);
            return Wrap(low + static_cast<std::int64_t>(random % static_cast<std::uint64_t>(high - low + 1)));
        }
        case BuiltinId::Abs: return v[0] < 0 ? Wrap(-static_cast<std::int64_t>(v[0])) : v[0];
        case BuiltinId::Clamp: return v[0] < v[1] ? v[1] : v[0] > v[2] ? v[2] : v[0];
        case BuiltinId::Isqrt: {
            if (v[0] <= 0) return 0;
            // The floating-point root is only a first guess; the loops settle it exactly in
            // integers. For 24 the result is 4, since 25 is already too large.
            std::int64_t r = static_cast<std::int64_t>(std::sqrt(static_cast<double>(v[0])));
            while (r * r > v[0]) --r;
            while ((r + 1) * (r + 1) <= v[0]) ++r;
            return static_cast<std::int32_t>(r);
        }
        case BuiltinId::Pow: {
            if (v[1] < 0) return 0;
            // An exponent of 0 gives 1. Unsigned multiplication wraps on overflow, so 2 to the
            // power 32 is 0.
            std::uint32_t result = 1;
            for (std::int32_t i = 0; i < v[1] && i < 64; ++i) result *= static_cast<std::uint32_t>(v[0]);
            return static_cast<std::int32_t>(result);
        }
        default: return 0;
    }
}

// Runs one statement and tells the enclosing one how to go on: a loop consumes Break and Continue,
// while Return travels up to CallFunction or RunCombo.
Program::Flow Program::Exec(int n) {
    const Node& node = nodes[n];
    switch (node.op) {
        case Op::ExprStmt: Eval(node.a); return Flow::Next;
        case Op::Block:
            for (int i = 0; i < node.d; ++i)
                if (const Flow f = Exec(lists[node.c + i]); f != Flow::Next) return f;
            return Flow::Next;
        case Op::If:
            if (Eval(node.a)) return Exec(node.b);
            return node.c >= 0 ? Exec(node.c) : Flow::Next;
        case Op::While:
            while (Eval(node.a)) {
                Spend(node.line);
                // Continue needs no case of its own: like Next it falls through to the next test
                // of the condition.
                const Flow f = Exec(node.b);
                if (f == Flow::Break) break;
                if (f == Flow::Return) return f;
            }
            return Flow::Next;
        case Op::DoWhile:
            do {
                Spend(node.line);
                const Flow f = Exec(node.b);
                if (f == Flow::Break) break;
                if (f == Flow::Return) return f;
            } while (Eval(node.a));
            return Flow::Next;
        case Op::For:
            // Each of the three parts may be missing, marked by -1; a missing condition counts as
            // true. The last part also runs after a continue.
            for (node.a >= 0 ? Eval(node.a) : 0; node.b < 0 || Eval(node.b); node.c >= 0 ? Eval(node.c) : 0) {
                Spend(node.line);
                const Flow f = Exec(node.d);
                if (f == Flow::Break) break;
                if (f == Flow::Return) return f;
            }
            return Flow::Next;
        case Op::Return:
            // Assigned after the expression is evaluated, because a call inside it uses returned
            // itself.
            returned = node.a >= 0 ? Eval(node.a) : 0;
            return Flow::Return;
        case Op::Break: return Flow::Break;
        case Op::Continue: return Flow::Continue;
        default: return Flow::Next;
    }
}

// Resumes a combo at pc and runs it up to its next wait or its end. During a wait pc stays on the
// Wait instruction, and each cycle only repeats the step's outputs.
void Program::RunCombo(Combo& combo) {
    if (combo.waitLeft > 0) {
        // With cycles of 10 ms, wait(25) counts 25, 15, 5, -5: the outputs are held for two more
        // cycles and the third moves on.
        combo.waitLeft -= cycleMs;
        if (combo.waitLeft > 0) {
            for (const auto& [s, value] : combo.held) output[s] = value;
            return;
        }
        ++combo.pc;  // past the wait that ended
    }
    // A new step starts with nothing held, so outputs of the step before are let go.
    combo.held.clear();
    runningCombo = &combo;
    // Clears the pointer on every way out, including an abort. Left set, it would make main's
    // writes next cycle count as this combo's.
    struct Done {
        Program& p;
        ~Done() { p.runningCombo = nullptr; }
    } done{*this};
    for (long steps = 0; combo.running; ++steps) {
        if (combo.pc >= static_cast<int>(combo.code.size())) {
            combo.running = false;
            return;
        }
        const Instruction& in = combo.code[combo.pc];
        // Loops that contain a wait are built from jumps and do not pass through Spend, so the
        // instructions are counted here as well.
        if (steps > kBudget)
            Abort(FaultKind::NeverYields, combo.line, [&] {
                return "combo " + combo.name + " does not reach a wait within the cycle";
            });
        switch (in.kind) {
            case Instruction::Exec:
                if (Exec(in.node) == Flow::Return) {  // "return" ends the combo
                    combo.running = false;
                    return;
                }
                ++combo.pc;
                break;
            case Instruction::Wait:
                // At least 1, since waitLeft > 0 is what marks a wait under way. With 0 the next
                // cycle would meet the same Wait again and never get past it; as it is, wait(0)
                // ends in the next cycle.
                combo.waitLeft = std::max<long>(Eval(in.node), 1);
                return;
            case Instruction::JumpIfFalse: combo.pc = Eval(in.node) ? combo.pc + 1 : in.target; break;
            case Instruction::JumpIfTrue: combo.pc = Eval(in.node) ? in.target : combo.pc + 1; break;
            case Instruction::Jump: combo.pc = in.target; break;
        }
    }
}

void Program::RunCombos() {
    // Runs in list order, and later combos overwrite outputs of earlier ones. A combo started by
    // another runs in the same cycle if it comes later in the list, otherwise in the next. An
    // abort ends only the combo it happened in.
    for (Combo& combo : combos) {
        if (!combo.running) continue;
        try {
            RunCombo(combo);
        } catch (const Aborted&) {
            combo.running = false;
            combo.held.clear();
        }
    }
}

void Program::Start() {
    // Set first, so a start that aborts is not tried again.
    started = true;
    random = seed ? seed : 1;
    std::fill(memory.begin(), memory.end(), 0);
    // Lets get_val read the device's values during the initialisers and init, before Step has done
    // its own copy.
    output = input;
    try {
        // In the order of the list, so an initialiser sees the values of earlier variables and 0
        // for later ones. An abort skips the remaining initialisers and init.
        for (const Variable& v : variables)
            if (v.init >= 0) memory[v.slot] = Eval(v.init);
        if (initBody >= 0) Exec(initBody);
    } catch (const Aborted&) {
    }
}

// One cycle: note new presses, pass the input through, run main, then the combos, settle the
// rumble and advance the time. Combos come after main, so they win where both write an output, and
// one started in main takes its first step in the same cycle.
void Program::Step() {
    if (!started) Start();
    for (int s = 0; s < kIoSlots; ++s)
        if (input[s] != 0 && previous[s] == 0) pressedAt[s] = static_cast<int>(timeMs);
    // What the script does not write passes through unchanged, and nothing written last cycle
    // survives unless it is written again.
    output = input;
    rumbleBlocked = false;
    budget = 0;
    try {
        // An abort costs only the rest of main in this cycle; the combos still run, and main
        // starts from its top next time.
        Exec(mainBody);
    } catch (const Aborted&) {
    }
    budget = 0;
    RunCombos();
    // The script's own setting comes first, even when rumble is blocked; then the block, which
    // gives 0; then the game's value.
    for (int m = 0; m < 2; ++m) rumbleOut[m] = rumbleSet[m] >= 0 ? rumbleSet[m] : rumbleBlocked ? 0 : gameRumble[m];
    // Must come after main and the combos, or press and release events would compare the input
    // with itself.
    previous = input;
    timeMs += cycleMs;
}

// ---- the runner's interface ----------------------------------------------------

std::string DescribeFault(const Fault& fault) {
    // Gives, for instance, "12: division by zero (3 times, first at 40 ms)".
    std::string text = std::to_string(fault.line) + ": " + fault.message;
    if (fault.count > 1)
        text += " (" + std::to_string(fault.count) + " times, first at " + std::to_string(fault.firstMs) + " ms)";
    else
        text += " (at " + std::to_string(fault.firstMs) + " ms)";
    return text;
}

Runner::Runner() = default;
Runner::~Runner() = default;
Runner::Runner(Runner&&) noexcept = default;
Runner& Runner::operator=(Runner&&) noexcept = default;

std::vector<LoadProblem> Runner::Load(std::string_view script) {
    auto program = std::make_unique<Program>();
    std::vector<LoadProblem> problems = program->Read(script);
    // A script with problems also drops the one loaded before. Seed, slot, cycle length and inputs
    // belong to the program, so a successful load returns them to their defaults.
    if (problems.empty()) program_ = std::move(program);
    else program_.reset();
    return problems;
}

bool Runner::loaded() const { return program_ != nullptr; }
// The calls from here on need a loaded script, as they reach straight through program_. A cycle
// lasts at least 1 ms, otherwise time would stand still and RunFor would not end.
void Runner::SetCycleMs(int ms) { program_->cycleMs = std::max(1, ms); }
// Read once, in the first Step; a later change has no effect on the run.
void Runner::SetSeed(std::uint32_t seed) { program_->seed = seed; }
void Runner::SetSlot(int slot) { program_->slot = slot; }

// The value stays until it is set again. Numbers that are neither input nor key are ignored
// without a fault, unlike in the script's own calls.
void Runner::SetInput(int id, int value) {
    const int s = IsControllerInput(id) ? id : IsKey(id) ? kControllerInputs + id - kKeyBase : -1;
    if (s < 0) return;
    program_->input[s] = IsStickAxis(id) ? std::clamp(value, -100, 100) : std::clamp(value, 0, 100);
}
void Runner::SetGameRumble(int motor, int value) {
    if (motor == 0 || motor == 1) program_->gameRumble[motor] = std::clamp(value, 0, 100);
}
int Runner::Input(int id) const {
    if (IsControllerInput(id)) return program_->input[id];
    if (IsKey(id)) return program_->input[kControllerInputs + id - kKeyBase];
    return 0;
}
int Runner::Output(int id) const {
    if (IsControllerInput(id)) return program_->output[id];
    if (IsKey(id)) return program_->output[kControllerInputs + id - kKeyBase];
    return 0;
}

void Runner::Step() { program_->Step(); }
void Runner::RunFor(long ms) {
    // Runs whole cycles: 25 ms in cycles of 10 take three and advance the time by 30.
    const long end = program_->timeMs + ms;
    while (program_->timeMs < end) program_->Step();
}
long Runner::timeMs() const { return program_->timeMs; }
int Runner::cycleMs() const { return program_->cycleMs; }
int Runner::Rumble(int motor) const { return motor == 0 || motor == 1 ? program_->rumbleOut[motor] : 0; }
std::optional<std::array<int, 3>> Runner::Light() const { return program_->light; }
// The references given out here point into the loaded program and end with it at the next Load.
const Screen& Runner::screen() const { return program_->screen; }
const std::vector<ScreenText>& Runner::texts() const { return program_->screenTexts; }
const std::vector<RecordedCall>& Runner::calls() const { return program_->calls; }
const std::vector<Fault>& Runner::faults() const { return program_->faults; }
Family Runner::family() const { return program_->family; }

std::optional<int> Runner::Variable(std::string_view name, int index) const {
    const int v = program_->FindVariable(name);
    if (v < 0) return std::nullopt;
    // The index may run past the named variable into the globals after it; only the end of the
    // global slots stops it, also for arrays.
    const long at = static_cast<long>(program_->variables[v].slot) + index;
    if (at < 0 || at >= program_->globalSlots) return std::nullopt;
    return program_->memory[at];
}

// Call it after the first Step: Start sets the whole memory to 0 and runs the initialisers, which
// wipes earlier values.
bool Runner::SetVariable(std::string_view name, int value, int index) {
    const int v = program_->FindVariable(name);
    if (v < 0) return false;
    const long at = static_cast<long>(program_->variables[v].slot) + index;
    if (at < 0 || at >= program_->globalSlots) return false;
    program_->memory[at] = value;
    return true;
}

std::optional<int> Runner::Constant(std::string_view name) const {
    // The script's own defines take precedence over the controller's names.
    if (auto it = program_->defines.find(std::string(name)); it != program_->defines.end()) return it->second;
    return ControllerConstant(name);
}

bool Runner::HasCombo(std::string_view name) const { return program_->FindCombo(name) >= 0; }
bool Runner::ComboRunning(std::string_view name) const {
    const int c = program_->FindCombo(name);
    return c >= 0 && program_->combos[c].running;
}

}  // namespace padwright::runner
