// Names the adapter itself provides: its functions and constants, the
// controller buttons and keyboard keys, and the truth values.
#pragma once

#include <string_view>

namespace padwright {

enum class BuiltinKind { None, Function, Constant };

// What the adapter provides under this name (None when nothing).
BuiltinKind BuiltinOf(std::string_view name);

// Words of the language itself (statements, declarations, types).
bool IsKeyword(std::string_view name);

}  // namespace padwright
