// Every message of the script check, in one table. A message is kept as its
// number and its arguments until it is shown, so a script with many problems
// costs a few bytes for each.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace padwright {

enum class CheckMessage : std::uint8_t {
    NeverClosed,          // a bracket
    ClosesNothing,        // a bracket
    CommentNeverClosed,
    StringNotClosed,
    CharacterNotClosed,
    DefinedTwice,         // a name, what it is defined as, the line of the first
    DefineHasNoValue,     // a name
    ParameterNamedTwice,  // a name
    NotACombo,            // the verb, a name
    CalledNotFunction,    // a name
    UnknownCall,          // a name
    NotDeclared,          // a name
};

// What a message says of its place. Names are quoted and cut to the length
// other messages quote.
struct MessageArguments {
    char bracket = 0;
    std::string_view name;
    std::string_view verb;  // the function that names a combo
    std::string_view kind;  // what a name was defined as
    int line = 0;           // where a name was first defined
};

std::string MessageText(CheckMessage message, const MessageArguments& arguments = {});

}  // namespace padwright
