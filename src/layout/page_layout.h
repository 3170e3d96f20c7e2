// Where the panels stand on each page, and the texts the pages show besides
// the settings: notes, sub-headings, units, the credits and the controller
// pictures. The rows inside a panel come from the descriptor tables.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/labels.h"
#include "settings/model.h"
#include "settings/settings.h"

namespace padwright {

// Panels that hold no setting of the descriptor tables.
inline constexpr std::string_view kCreditsPanel = "CREDITS";
inline constexpr std::string_view kPictureButtonsPanel = "PICTURE BUTTONS";

struct PanelPlacement {
    std::string_view panel;
    bool heading = true;
    // Settings that start a further column inside the panel (mods side by
    // side). The panel's bindings are dealt one to each column when their
    // number matches the columns, else they follow in the last column.
    std::vector<std::string_view> columnBreaks = {};
};

// A column of panels stacked from the top.
struct LayoutColumn {
    std::vector<PanelPlacement> panels;
};

// A band of columns across the page; bands stack from the top, except a band
// that stands along the bottom of the page.
struct LayoutBand {
    std::vector<LayoutColumn> columns;
    bool atBottom = false;
};

struct PageLayout {
    std::vector<LayoutBand> bands;
};

const PageLayout& LayoutOf(Page page);

// Notes shown in a panel: lines above its rows, lines below them, and lines
// under each of its side-by-side columns.
struct PanelNotes {
    Page page;
    std::string_view panel;
    std::vector<std::string_view> top;
    std::vector<std::string_view> bottom;
    std::vector<std::vector<std::string_view>> perColumn = {};
};
const PanelNotes* NotesOf(Page page, std::string_view panel);

// The note lines along the bottom of a page (none on some pages).
std::span<const std::string_view> BottomNote(Page page);

// A sub-heading that stands above a control inside its panel.
struct SubHeading {
    std::string_view before;
    std::string_view text;
};
std::span<const SubHeading> SubHeadings();

// A heading that stands over a run of rows whose labels begin with it; the
// rows then show only the rest of their label ("RADIUS", then "MIN :").
struct RowHeading {
    std::string_view control;
    std::string_view heading;
};
const RowHeading* RowHeadingOf(std::string_view control);

// A unit shown after a number.
struct Unit {
    std::string_view control;
    std::string_view text;
};
std::span<const Unit> Units();

// The controller pictures that stand in place of their switch's label.
struct ControllerPicture {
    std::string_view switchName;
    std::string_view objectName;
    Logo logo;
    std::string_view hint;
};
std::span<const ControllerPicture> ControllerPictures();

// The credits panel: headings, each followed by names.
struct CreditGroup {
    std::string_view heading;
    std::vector<std::string_view> names;
};
std::span<const CreditGroup> Credits();

// One control of a panel row: a setting or a binding.
struct PanelRowItem {
    const SettingDescriptor* setting = nullptr;
    const BindingDescriptor* binding = nullptr;
};

// One line of a panel: a label (or a controller picture) and its controls.
struct PanelRow {
    std::string_view label;
    std::vector<PanelRowItem> items;
};

// The rows of a panel, split into its side-by-side columns. A switch without
// a label is the small switch right of the one before it; a "Hold" binding
// joins the switch of the same label (a quick toggle), and a "Press" binding
// joins its "Hold" binding.
std::vector<std::vector<PanelRow>> PanelRows(Page page, const PanelPlacement& placement);

// The controller picture that stands in place of a switch's label, or null.
const ControllerPicture* ControllerPictureOf(std::string_view switchName);

// On-by-default switches are drawn smaller.
bool IsSmallSwitch(const SettingDescriptor& d);

// What a screen reader calls a control shown on a page: its label
// (ControlLabel), or, when another control of its page has that label, the
// label after its group: the panel ("Drop Shot: On By Default"), or the mod
// switch above it when its own panel has the label twice ("Fall Off Assist:
// RX"). No two controls of a page have one name.
std::string SpokenName(std::string_view control);

// A hint that the model shows only after the pointer has moved over one of
// its switches; such a hint belongs to the switch, the others to the label.
bool IsModelGatedHint(std::string_view name, std::string_view hint);

}  // namespace padwright
