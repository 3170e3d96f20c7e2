// Settings back from a script this program wrote: the state that generates
// it again, read by regenerating. Candidate settings are recovered from the
// script's lines (bindings from their defines, switches from the blocks
// present, numbers and texts where probing the generator shows they stand),
// generated, compared with the script and refined until they match or no
// change brings them closer.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/script_check.h"
#include "generator/frame.h"
#include "settings/settings.h"

namespace padwright {

// The largest input read as a script: the check's, far above any script written.
inline constexpr std::size_t kScriptImportLimit = kScriptInputLimit;

struct ScriptImport {
    enum class Verdict {
        Exact,       // the settings and clock generate the script byte for byte
        Closest,     // a script of this program, edited: the nearest state
        NotAScript,  // not a script of this program at all
    };
    Verdict verdict = Verdict::NotAScript;
    Settings settings;
    ClockTexts clock;
    // Lines of the input (from 1) that the nearest state does not write.
    std::vector<int> unaccounted;
    // Where the nearest state writes lines the input does not have: the
    // input line they would stand before (from 1; one past the last line at
    // the end), and how many.
    struct Gap {
        int beforeLine;
        int count;
    };
    std::vector<Gap> missing;
    // Edits set aside in comparing the lines: the settings are read as from
    // the lines Padwright wrote.
    struct SetAside {
        bool blanks = false;    // indentation, blanks inside or at the end of a line, tabs for spaces
        bool lineEnds = false;  // line breaks other than CR LF, or one at the end
        bool comments = false;  // a "//" comment after the code of a line
    };
    SetAside setAside;
    // The creation line was found and `clock` holds its texts (otherwise
    // stand-ins).
    bool clockRead = false;
    // Clock texts of the creation line that no clock text given to generate
    // may be: which, escaped, and why (empty when both may be).
    std::string clockProblem;
    // NotAScript: why, in one sentence.
    std::string why;
};

ScriptImport ImportScript(std::string_view text);

// The input's lines, split at CR LF, LF or a lone CR (what `unaccounted`
// counts); a line break at the very end starts no line.
std::vector<std::string_view> ImportedLines(std::string_view text);

// The edits set aside, in one sentence without its subject: "the blanks
// differ from Padwright's; the settings were read". Empty when none.
std::string SetAsideInWords(const ScriptImport::SetAside& edits);

// The clock texts of a script's creation line, or nothing when it has none.
std::optional<ClockTexts> CreationClock(std::string_view script);

}  // namespace padwright
