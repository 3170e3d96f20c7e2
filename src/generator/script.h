// The script buffer: generated lines, appended in order, never rewritten.
#pragma once

#include <charconv>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "settings/settings.h"

namespace padwright {

class Script {
public:
    Script() { lines_.reserve(4096); }

    // Appends one line.
    void line(std::string_view text) { lines_.emplace_back(text); }

    // Appends a fixed block, one line per literal.
    void lines(std::initializer_list<std::string_view> block) {
        for (std::string_view l : block) lines_.emplace_back(l);
    }

    // Appends `count` empty lines.
    void blank(int count = 1) {
        for (int i = 0; i < count; ++i) lines_.emplace_back();
    }

    // Appends one line made of texts and whole numbers (in plain decimal).
    template <class... Parts>
    void add(const Parts&... parts) {
        std::string text;
        (Append(text, parts), ...);
        lines_.push_back(std::move(text));
    }

    // A define line: the prefix, the binding's entry text, ";". A binding with
    // no selected entry is noted, since its line cannot compile.
    void define(std::string_view prefix, const Settings& s, Binding Settings::*binding);

    const std::vector<std::string>& all() const { return lines_; }
    std::size_t size() const { return lines_.size(); }
    void clear() {
        lines_.clear();
        emptyDefines_.clear();
    }

    // Bindings whose define line was written without an entry.
    const std::vector<const BindingDescriptor*>& emptyDefines() const { return emptyDefines_; }

    // The lines joined by CR LF, with no line break after the last.
    std::string delivered() const;

private:
    static void Append(std::string& out, std::string_view text) { out.append(text); }
    static void Append(std::string& out, const char* text) { out.append(text); }
    static void Append(std::string& out, const std::string& text) { out.append(text); }
    template <class Int, std::enable_if_t<std::is_integral_v<Int> && !std::is_same_v<Int, bool> &&
                                              !std::is_same_v<Int, char>,
                                          int> = 0>
    static void Append(std::string& out, Int value) {
        char buffer[24];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        out.append(buffer, result.ptr);
    }

    std::vector<std::string> lines_;
    std::vector<const BindingDescriptor*> emptyDefines_;
};

}  // namespace padwright
