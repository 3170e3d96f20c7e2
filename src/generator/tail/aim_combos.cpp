// The Combos banner and the combos of the aim assists and aim abuses.
#include "generator/emitters.h"

namespace padwright {
namespace {

// An aim-abuse combo: press aim, hold, release, pause.
struct AbuseCombo {
    // A pointer to member, so one loop can test a different switch for each row.
    bool Settings::*enabled;
    const char* name;
    // Kept as text because it is pasted into the script: the "70" row yields set_val(Ads,70).
    const char* pressure;  // how far aim is pressed
    const char* hold;
    const char* pause;
};

constexpr AbuseCombo kAbuseCombos[] = {
    {&Settings::ledDynamicAA, "DynamicAbuse", "100", "DynamicAbuse", "DynamicAAWait"},
    {&Settings::ledAdaptiveAA, "AdaptiveAbuse", "100", "AdaptAbuse", "AdaptiveWait"},
    {&Settings::ledVurnAA, "VurnAbuse", "70", "VurnAbuseHold", "VurnAbuseWait"},
    {&Settings::ledLegacyAA, "LegacyAbuse", "100", "LegacyAAHold", "LegacyAAWait"},
};

// The last wait keeps aim released for a while, so a combo that is run again gives separate
// presses instead of one long hold.
void EmitAbuseCombo(const AbuseCombo& c, Script& out) {
    out.add("combo ", c.name, " {");
    out.blank();
    out.add("    set_val(Ads,", c.pressure, ");");
    out.add("    wait(", c.hold, ");");
    out.add("    set_val(Ads,0);");
    out.add("    wait(", c.pause, ");");
    out.add("}");
    out.blank();
}

}  // namespace

// The Combos banner (its "/* " closed the first half), then the combos of the
// combo-driven aim assists and of the aim abuses.
void EmitAimCombos(const Settings& s, Script& out) {
    // Comes before the first test, so the banner is there even when no aim combo is included.
    Banner(out, Section::Combos);
    out.blank();

    // Pushes down one axis at a time, Y, X, then both reversed, so the offsets circle the stick's
    // position in four steps and a lap lasts 4 * AngleFlow. Set_Val is the script's own helper, so
    // UsesSetVal has to hold for this mod.
    if (s.ledProgAssist) {
        out.lines<Block{
            "combo Progression {",
            "\t",
            "\tSet_Val(RY,RadiusFlow);",
            "\twait(AngleFlow);",
            "\tSet_Val(RX,RadiusFlow);",
            "\twait(AngleFlow);",
            "\tSet_Val(RY,RadiusFlow * -1);",
            "\twait(AngleFlow);",
            "\tSet_Val(RX,RadiusFlow * -1);",
            "\twait(AngleFlow);",
            "}",
            "",
        }>();
    }
    // Both axes move in the same step, so the offset jumps between two opposite corners and a lap
    // takes only two waits.
    if (s.ledFalloffAssist) {
        out.lines<Block{
            "combo FallOff {",
            "",
            "    Set_Val(RY,FalloffAARY);",
            "    Set_Val(RX,FalloffAARX);",
            "    wait(FalloffAAWait);",
            "    Set_Val(RY,FalloffAARY * -1);",
            "    Set_Val(RX,FalloffAARX * -1);",
            "    wait(FalloffAAWait);",
            "}",
            "",
        }>();
    }
    // Each if governs just the one Set_Val after it: the left stick is nudged only while the
    // player keeps it within 20 of the centre, but the waits and right-stick steps run regardless,
    // four waits a lap.
    if (s.ledVelkoAssist) {
        out.lines<Block{
            "combo Sticky {",
            "    ",
            "    Set_Val(RY,VelkoAARY);",
            "    wait(VelkoAAWait);",
            "    Set_Val(RX,VelkoAARX);",
            "    ",
            "    if (abs(get_ival(LX)) < 20)",
            "        Set_Val(LX,VelkoAARX);",
            "        wait(VelkoAAWait);",
            "        Set_Val(RY,VelkoAARY * -1);",
            "        wait(VelkoAAWait);",
            "        Set_Val(RX,VelkoAARX * -1);",
            "        ",
            "        if (abs(get_ival(LX)) < 20)",
            "            Set_Val(LX,VelkoAARX * -1);",
            "            wait(VelkoAAWait);",
            "}",
            "",
        }>();
    }
    // Uses the built-in set_val, not Set_Val, so each step replaces the axis value instead of
    // adding to the player's input.
    if (s.ledLegacyAssist) {
        out.lines<Block{
            "combo Legacy {",
            "    ",
            "    set_val(RY,LegacyAARY * -1);",
            "    wait(LegacyAASWait);",
            "    set_val(RX,LegacyAARX);",
            "    wait(LegacyAASWait);",
            "    set_val(RY,LegacyAARY);",
            "    wait(LegacyAASWait);",
            "    set_val(RX,LegacyAARX * -1);",
            "    wait(LegacyAASWait);",
            "}",
            "",
        }>();
    }

    // Rows do not exclude each other; every enabled one is written, in table order.
    for (const AbuseCombo& c : kAbuseCombos)
        if (s.*c.enabled) EmitAbuseCombo(c, out);
}

}  // namespace padwright
