// The frame of a script: its header, the section banners, generation as a
// whole and what it delivers (the sections' conditions are in conditions.h,
// the clock texts of the header in clock_texts.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "generator/clock_texts.h"
#include "generator/conditions.h"
#include "generator/script.h"
#include "settings/mod_groups.h"
#include "settings/settings.h"

namespace padwright {

// Appends the section's banner. The Menu Arrays banner has no opening line
// (it closes the header's comment); the Combos banner starts at its second
// line, since the first half of generation ends with its "/* ".
void Banner(Script& out, Section section);
// The "/* " that ends the first half of generation.
void CombosBannerOpening(Script& out);

void EmitHeader(const ClockTexts& clock, Script& out);

// A binding that the script uses but that has no selected entry.
struct MissingBinding {
    std::string name;   // the binding read by the generator
    std::string label;  // its caption
    std::string page;   // its page
};

struct GenerationResult {
    Script script;
    std::vector<MissingBinding> missing;  // non-empty: no script is delivered
    bool ok() const { return missing.empty(); }
    std::string_view delivered() const& { return script.delivered(); }
    std::string_view delivered() const&& = delete;
};

// Writes the whole script for the settings.
GenerationResult Generate(const Settings& s, const ClockTexts& clock);
// The same script, each line with the place in the code that wrote it
// (result.script.places()).
GenerationResult GenerateTraced(const Settings& s, const ClockTexts& clock);

}  // namespace padwright
