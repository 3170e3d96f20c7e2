/*
 * Searches the controls by plain substring matching. The first call of FindControls() builds one
 * lower-case search text per control and keeps the list for the life of the program; each call
 * then splits its query into words and tests them against that list. The kept entries hold views
 * of the descriptors' names and panels, so those texts must stay alive and unchanged.
 */
#include "settings/find.h"

#include <algorithm>
#include <cctype>

#include "settings/labels.h"

namespace padwright {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // tolower() is undefined for negative values, hence the cast to unsigned char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::vector<std::string> Words(std::string_view query) {
    std::vector<std::string> words;
    std::string word;
    for (char c : query) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!word.empty()) words.push_back(Lower(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(Lower(word));
    return words;
}

// A word may match inside a longer one, and an empty list matches everything, so FindControls()
// turns a blank query away beforehand.
bool HoldsAll(const std::string& text, const std::vector<std::string>& words) {
    return std::all_of(words.begin(), words.end(),
                       [&](const std::string& w) { return text.find(w) != std::string::npos; });
}

struct Candidate {
    FoundControl found;
    std::string searched;  // every text of the control, lower case
};

std::vector<Candidate> BuildCandidates() {
    std::vector<Candidate> all;
    const auto add = [&](std::string_view name, std::string_view label, std::string_view hint,
                         std::string_view panel, Page page) {
        std::string shown = ControlLabel(name);
        // Query words hold no whitespace, so the line breaks keep a word from matching across the
        // end of one text and the start of the next.
        std::string searched = Lower(shown + "\n" + std::string(label) + "\n" + std::string(hint) + "\n" +
                                     std::string(panel) + "\n" + std::string(name));
        all.push_back({{name, std::move(shown), panel, page}, std::move(searched)});
    };
    for (const SettingDescriptor& d : SettingDescriptors())
        if (d.panel != kHiddenPanel) add(d.name, d.label, d.hint, d.panel, d.page);
    for (const BindingDescriptor& b : BindingDescriptors()) add(b.name, b.label, b.hint, b.panel, b.page);
    // Stable, so that within a page the settings stay before the bindings, both in table order.
    std::stable_sort(all.begin(), all.end(),
                     [](const Candidate& a, const Candidate& b) { return a.found.page < b.found.page; });
    return all;
}

}  // namespace

std::vector<FoundControl> FindControls(std::string_view query) {
    static const std::vector<Candidate> kCandidates = BuildCandidates();
    const std::vector<std::string> words = Words(query);
    if (words.empty()) return {};
    std::vector<FoundControl> byLabel, others;
    for (const Candidate& c : kCandidates) {
        if (!HoldsAll(c.searched, words)) continue;
        (HoldsAll(Lower(c.found.label), words) ? byLabel : others).push_back(c.found);
    }
    // Both lists are already in page order. "PING hold" puts a control labelled "Ping (Hold)" in
    // the first list; one with "hold" just in its hint goes to the second.
    byLabel.insert(byLabel.end(), others.begin(), others.end());
    return byLabel;
}

std::string DescribeFound(const FoundControl& found) {
    return found.label + " - " + std::string(found.panel) + " - " + std::string(PageCaption(found.page));
}

}  // namespace padwright
