/*
 * Compares two sets of settings, describes their differences page by page, and takes chosen pages
 * from one into the other. The review leaves both inputs untouched; the taking step changes its
 * first argument and reports the bindings that could not be carried over. Both go through
 * StepToward with a filter on keys: the review uses it to put a copy of the work on the other
 * side's controller, the taking step to keep to the chosen pages. A caption can be turned back
 * into its page to form that choice.
 */
#include "document/review.h"

#include <algorithm>
#include <cctype>

#include "settings/labels.h"
#include "text/message_text.h"

namespace padwright {
namespace {

constexpr std::string_view kArrow = " \xe2\x86\x92 ";  // " → "

std::string ControllerName(const Settings& s) { return s.ledXbox ? "Xbox" : "PlayStation"; }

// Trailing spaces are cut so that they do not show in the sentence built around the entry.
std::string EntryWords(std::string_view entry) {
    if (entry.empty()) return "no button";
    while (entry.ends_with(' ')) entry.remove_suffix(1);
    return std::string(entry);
}

// `key` must name a setting or a binding: when no setting matches, the binding lookup is
// dereferenced without a check.
Page PageOf(std::string_view key) {
    if (const SettingDescriptor* d = FindSetting(key)) return d->page;
    return FindBinding(key)->page;
}

// A setting's change in words; empty when it is no change.
std::string SettingChange(const SettingDescriptor& d, const Settings& mine, const Settings& theirs) {
    const std::string label = ControlLabel(d.name);
    // `d.kind` must agree with the type held in `d.member`, or std::get throws. Text and Choice
    // both read strings, but free text is shown quoted and a choice bare.
    switch (d.kind) {
        case Kind::Switch: {
            const bool now = theirs.*std::get<bool Settings::*>(d.member);
            if (mine.*std::get<bool Settings::*>(d.member) == now) return {};
            return label + (now ? " on" : " off");
        }
        case Kind::Number: {
            const int from = (mine.*std::get<Number Settings::*>(d.member)).value;
            const int to = (theirs.*std::get<Number Settings::*>(d.member)).value;
            if (from == to) return {};
            return label + " " + std::to_string(from) + std::string(kArrow) + std::to_string(to);
        }
        case Kind::Text: {
            const std::string& from = mine.*std::get<std::string Settings::*>(d.member);
            const std::string& to = theirs.*std::get<std::string Settings::*>(d.member);
            if (from == to) return {};
            return label + " " + Quoted(from) + std::string(kArrow) + Quoted(to);
        }
        case Kind::Choice: {
            const std::string& from = mine.*std::get<std::string Settings::*>(d.member);
            const std::string& to = theirs.*std::get<std::string Settings::*>(d.member);
            if (from == to) return {};
            return label + " " + from + std::string(kArrow) + to;
        }
    }
    return {};
}

}  // namespace

std::vector<PageReview> ReviewChanges(const Settings& mine, const Settings& theirs) {
    std::vector<PageReview> pages;
    auto add = [&](Page page, std::string change) {
        if (change.empty()) return;
        // Looking at the last entry is enough to group changes, because the loops below finish one
        // page before starting the next. A page without changes gets no entry.
        if (pages.empty() || pages.back().page != page) pages.push_back({page, std::string(PageCaption(page)), {}});
        pages.back().changes.push_back(std::move(change));
    };
    // Their controller on my work: the bindings as it gives them.
    Settings onTheirController = mine;
    // With both sides on one controller, a switch from PlayStation to Xbox does not list each
    // binding whose button merely has another name there; the switch gets a line of its own below.
    StepToward(onTheirController, theirs,
               [](std::string_view key) { return key == "ledXbox" || key == "ledPS" || key == "ledKey"; });
    for (int p = 0; p < kPageCount; ++p) {
        const Page page = static_cast<Page>(p);
        for (const SettingDescriptor& d : SettingDescriptors()) {
            // ledXbox and ledPS both describe the controller, so the first is skipped and the pair
            // gives a single line.
            if (d.page != page || d.name == "ledXbox") continue;
            if (d.name == "ledPS") {
                if (mine.ledXbox != theirs.ledXbox)
                    add(page, "Controller " + ControllerName(mine) + std::string(kArrow) + ControllerName(theirs));
            } else if (d.name == "ledKey") {
                if (mine.ledKey != theirs.ledKey) add(page, std::string("Keyboard keys ") + (theirs.ledKey ? "on" : "off"));
            } else {
                add(page, SettingChange(d, mine, theirs));
            }
        }
        for (const BindingDescriptor& b : BindingDescriptors()) {
            if (b.page != page || !IsReadByGenerator(b)) continue;
            const std::string_view from = BindingText(onTheirController, onTheirController.*b.member);
            const std::string_view to = BindingText(theirs, theirs.*b.member);
            // Compares the texts the player would see, so bindings that read the same are no
            // change.
            if (from != to) add(page, ControlLabel(b.name) + " " + EntryWords(from) + std::string(kArrow) + EntryWords(to));
        }
    }
    return pages;
}

// Caption "AIM ASSIST" with the changes "A on" and "B off" gives "AIM ASSIST: A on; B off".
std::string ReviewLine(const PageReview& page) {
    std::string line = page.caption + ":";
    for (std::size_t i = 0; i < page.changes.size(); ++i) line += (i ? "; " : " ") + page.changes[i];
    return line;
}

std::optional<Page> PageNamed(std::string_view caption) {
    auto same = [](std::string_view a, std::string_view b) {
        // The sizes are compared first because this form of std::equal reads `b` as far as `a`
        // goes. The casts are needed since toupper is undefined for negative char values.
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
               });
    };
    for (int p = 0; p < kPageCount; ++p)
        if (same(caption, PageCaption(static_cast<Page>(p)))) return static_cast<Page>(p);
    return std::nullopt;
}

Taken TakePages(Settings& s, const Settings& theirs, std::span<const Page> pages) {
    Taken taken;
    // An empty `pages` takes everything, not nothing, so a caller offering a choice must deal with
    // an empty selection before calling.
    taken.steps = StepToward(s, theirs, [&](std::string_view key) {
        return pages.empty() || std::find(pages.begin(), pages.end(), PageOf(key)) != pages.end();
    });
    for (const std::string& key : taken.steps.notTaken) {
        // The keys left over must be bindings, as the lookup is dereferenced without a check.
        const BindingDescriptor& b = *FindBinding(key);
        const Binding& wanted = theirs.*b.member;
        const std::string entry = EntryWords(BindingText(theirs, wanted));
        // `s` has been stepped by now, so the controller named is the one the work ends up with,
        // while the entry is worded by `theirs`, where it came from.
        taken.notTaken.push_back(ControlLabel(key) + " (" + std::string(PageCaption(b.page)) + "): " +
                                 (IsKeyboardBinding(theirs, wanted) ? entry + " is a key, and keys are off"
                                                                    : entry + " has no " + ControllerName(s) +
                                                                          " button at its place") +
                                 "; left as it was");
    }
    return taken;
}

}  // namespace padwright
