#include "generator/script.h"

namespace padwright {

void Script::define(std::string_view prefix, const Settings& s, Binding Settings::*binding) {
    std::string_view entry = BindingText(s, s.*binding);
    if (entry.empty()) emptyDefines_.push_back(&DescribeBinding(binding));
    add(prefix, entry, ";");
}

std::string Script::delivered() const {
    std::size_t total = 0;
    for (const std::string& l : lines_) total += l.size() + 2;
    std::string text;
    text.reserve(total);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i) text.append("\r\n");
        text.append(lines_[i]);
    }
    return text;
}

}  // namespace padwright
