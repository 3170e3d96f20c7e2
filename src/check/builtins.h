// What a name means before the script says anything about it: a word of the
// language itself, a name the adapter provides (its functions and constants,
// the controller buttons and keyboard keys, the truth values), or nothing,
// in one table.
#pragma once

#include <cstdint>
#include <string_view>

namespace padwright {

enum class Word : std::uint8_t {
    Plain,  // a name of the script's own
    // Words of the language; the first six start a declaration of the whole
    // script and so never stand inside a block.
    Define, Const, Combo, Function, Main, Init,
    Int,        // declares variables, also inside a block
    Type,       // a type after "const"
    Statement,  // any other word of the language
    // Names the adapter provides.
    BuiltinFunction, BuiltinConstant,
};

// What the name means to the language and the adapter.
Word WordOf(std::string_view name);

inline bool IsKeyword(Word w) { return w >= Word::Define && w <= Word::Statement; }
inline bool IsBuiltin(Word w) { return w == Word::BuiltinFunction || w == Word::BuiltinConstant; }
inline bool StartsTopLevel(Word w) { return w >= Word::Define && w <= Word::Init; }

// For colouring: a word of the language, a name of the adapter.
inline bool IsKeyword(std::string_view name) { return IsKeyword(WordOf(name)); }
enum class BuiltinKind { None, Function, Constant };
BuiltinKind BuiltinOf(std::string_view name);

}  // namespace padwright
