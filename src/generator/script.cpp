#include "generator/script.h"

namespace padwright {

void Script::define(std::string_view prefix, const Settings& s, Binding Settings::*binding) {
    std::string_view entry = BindingText(s, s.*binding);
    if (entry.empty()) emptyDefines_.push_back(&DescribeBinding(binding));
    add(prefix, entry, ";");
}

const std::vector<std::string>& Script::all() const {
    if (cacheValid_) return cache_;
    cache_.clear();
    if (lineCount_) {
        std::string_view rest = text_;
        for (;;) {
            const auto end = rest.find("\r\n");
            cache_.emplace_back(rest.substr(0, end));
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 2);
        }
    }
    cacheValid_ = true;
    return cache_;
}

}  // namespace padwright
