// The Init section: what the script sets once when it starts.
#include "generator/emitters.h"

namespace padwright {

void EmitInit(const Settings& s, Script& out) {
    Banner(out, Section::Init);
    out.blank();
    out.lines<Block{
        "init {",
        "    combo_run(Boot);",
    }>();
    // The compiler accepts the first line without its semicolon.
    if (s.ledLEDFlow) {
        out.lines<Block{
            "    LedInc = 1",
            "    Colour = 150;",
        }>();
    }
    if (s.ledVurnAssist) out.add("    VurnVal = VurnAAMin;");
    out.add("}");
    out.blank();
}

}  // namespace padwright
