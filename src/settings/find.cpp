#include "settings/find.h"

#include <algorithm>
#include <cctype>

namespace padwright {
namespace {

// Settings of this panel have no control on screen.
constexpr std::string_view kHiddenPanel = "HIDDEN";

std::string Lower(std::string_view text) {
    std::string out(text);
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
    std::string_view lastLabel, lastPanel;
    for (const SettingDescriptor& d : SettingDescriptors()) {
        if (d.panel == kHiddenPanel) continue;
        if (d.panel != lastPanel) lastLabel = {};
        lastPanel = d.panel;
        std::string label(d.label);
        // A small switch without a label belongs to the row before it.
        if (label.empty()) {
            if (!lastLabel.empty()) label = std::string(lastLabel) + " ";
            label += d.hint.empty() ? d.name : d.hint;
        } else {
            lastLabel = d.label;
        }
        all.push_back({{d.name, label, d.panel, d.page},
                       Lower(std::string(d.label) + "\n" + std::string(d.hint) + "\n" +
                             std::string(d.panel) + "\n" + std::string(d.name))});
    }
    for (const BindingDescriptor& b : BindingDescriptors()) {
        std::string label(b.label);
        if (b.position == Position::Hold) label += " (Hold)";
        if (b.position == Position::Press) label += " (Press)";
        all.push_back({{b.name, label, b.panel, b.page},
                       Lower(std::string(b.label) + "\n" + std::string(b.hint) + "\n" +
                             std::string(b.panel) + "\n" + std::string(b.name))});
    }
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
    byLabel.insert(byLabel.end(), others.begin(), others.end());
    return byLabel;
}

std::string DescribeFound(const FoundControl& found) {
    return found.label + " - " + std::string(found.panel) + " - " + std::string(PageCaption(found.page));
}

}  // namespace padwright
