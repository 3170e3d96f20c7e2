// libFuzzer target: settings files and --set options. The loader must answer
// every input with problems or a state that generates a script.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "generator/frame.h"
#include "settings/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    padwright::Settings s;
    padwright::Problems problems = (data[0] & 1) ? padwright::ApplySetOption(s, text)
                                                 : padwright::ApplySettingsText(s, text);
    for (const std::string& p : problems)
        if (p.empty()) std::abort();  // every problem names what is wrong
    padwright::GenerationResult r = padwright::Generate(s, {"1:02:03", "4/5/2026"});
    if (r.ok() && r.delivered().empty()) std::abort();
    return 0;
}
