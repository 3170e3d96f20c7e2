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
    // NotAScript: why, in one sentence.
    std::string why;
};

ScriptImport ImportScript(std::string_view text);

// The input's lines, split at CR LF or LF (what `unaccounted` counts).
std::vector<std::string_view> ImportedLines(std::string_view text);

// The clock texts of a script's creation line, or nothing when it has none.
std::optional<ClockTexts> CreationClock(std::string_view script);

}  // namespace padwright
