// The Menu Arrays section: the on-screen menu's names and bounds of the
// present switch and value rows.
#include "generator/declarations/mod_lists.h"
#include "generator/emitters.h"

namespace padwright {
namespace {

// One name entry: " , "label" ", or ", "label" " for a short row.
void AppendEntry(Script& out, std::string_view label, MenuLead lead) {
    if (lead == MenuLead::Short)
        out.append(", \"", label, "\" ");
    else
        out.append(" , \"", label, "\" ");
}

// The bound array of the present value rows: " , <bound> " per row.
void BoundArray(const Settings& s, std::string_view opening, const RowList& rows, int Number::*bound,
                Script& out) {
    out.add(opening);
    for (int row : rows) out.append(" , ", (s.*ModValueRowAt(row).number).*bound, " ");
    out.append("};");
}

}  // namespace

void EmitMenuArrays(const Settings& s, const PresentRows& present, Script& out) {
    if (!SectionWritten(s, Section::MenuArrays)) return;

    Banner(out, Section::MenuArrays);
    out.lines<Block{
        "const uint8 FontSize [][] = {{ 7, 10, 18 },{ 11, 18, 11 },{ 16, 26, 7 }};",
        "const uint8 FontDigits [] = {48,49,50,51,52,53,54,55,56,57};",
    }>();
    out.add("const string MiscString [] = {\"MOD\",\"ON\",\"OFF\",\"", s.edtLine1, "\",\"", s.edtLine2,
            "\",\"GPC Slot:\",\"Enabled\",\"Disabled\",\"Mod Toggle On/Off\"};");

    out.add("const string ModToggle [] = {\"\" ");
    for (int row : present.toggleRows) {
        const ModToggleRow& r = ModToggleRowAt(row);
        AppendEntry(out, r.label, r.lead);
    }
    out.append("};");

    out.add("const string ModValue [] = {\"\" ");
    for (int row : present.valueRows) {
        const ModValueRow& r = ModValueRowAt(row);
        AppendEntry(out, r.label, r.lead);
    }
    out.append("};");

    BoundArray(s, "const int16 ModDigitMin [] = {  0 ", present.valueRows, &Number::min, out);
    BoundArray(s, "const int16 ModDigitMax [] = {  0 ", present.valueRows, &Number::max, out);
    out.blank();
}

}  // namespace padwright
