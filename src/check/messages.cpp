/*
 * Words a check message by using its number as the index of a template and filling the template's
 * % codes from the arguments.
 */
#include "check/messages.h"

#include <iterator>

#include "text/message_text.h"

namespace padwright {
namespace {

// %b a bracket, %n a quoted name, %v a verb, %k a kind, %l a line.
constexpr std::string_view kMessages[] = {
    "'%b' is never closed",
    "'%b' closes nothing",
    "comment '/*' is never closed",
    "string is not closed on its line",
    "character literal is not closed on its line",
    "%n is defined twice as a %k (first at line %l)",
    "define %n has no value",
    "parameter %n is named twice",
    "%v names %n, which is not a combo written in the script",
    "%n is called but is not a function",
    "call of %n, which is neither a function written in the script nor a built-in",
    "%n is not declared",
};
// Catches an entry added to only one of the two lists, as long as NotDeclared stays last; it can't
// see a changed order, which must match the enum's.
static_assert(std::size(kMessages) == static_cast<std::size_t>(CheckMessage::NotDeclared) + 1);

}  // namespace

std::string MessageText(CheckMessage message, const MessageArguments& a) {
    const std::string_view form = kMessages[static_cast<std::size_t>(message)];
    std::string out;
    for (std::size_t i = 0; i < form.size(); ++i) {
        // A '%' ending the form is copied as it is, so the read of the code letter below stays in
        // range.
        if (form[i] != '%' || i + 1 == form.size()) {
            out += form[i];
            continue;
        }
        // Arguments go straight to the output and are not scanned again, so a '%' inside a name
        // starts no code.
        switch (form[++i]) {
            case 'b': out += a.bracket; break;
            case 'n': out += "'" + Printable(a.name) + "'"; break;
            case 'v': out += a.verb; break;
            case 'k': out += a.kind; break;
            case 'l': out += std::to_string(a.line); break;
            default: out += form[i - 1]; out += form[i];
        }
    }
    return out;
}

}  // namespace padwright
