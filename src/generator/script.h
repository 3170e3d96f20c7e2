// The script buffer: generated lines, appended in order, never rewritten.
#pragma once

#include <charconv>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "settings/settings.h"

namespace padwright {

// The lines are kept as the delivered text itself (joined by CR LF), so a
// generation appends into one buffer and delivery copies nothing.
class Script {
public:
    Script() { text_.reserve(96 * 1024); }

    // Appends one line.
    void line(std::string_view text) {
        beginLine();
        text_.append(text);
    }

    // Appends a fixed block, one line per literal.
    void lines(std::initializer_list<std::string_view> block) {
        // One size change for the whole block, then plain copies.
        std::size_t total = 0;
        for (std::string_view l : block) total += l.size() + 2;
        if (lineCount_ == 0 && block.size() > 0) total -= 2;
        std::size_t at = text_.size();
        text_.resize(at + total);
        char* p = text_.data();
        for (std::string_view l : block) {
            if (lineCount_++) {
                p[at++] = '\r';
                p[at++] = '\n';
            }
            std::memcpy(p + at, l.data(), l.size());
            at += l.size();
        }
        cacheValid_ = false;
    }

    // Appends `count` empty lines.
    void blank(int count = 1) {
        for (int i = 0; i < count; ++i) beginLine();
    }

    // Appends one line made of texts and whole numbers (in plain decimal).
    template <class... Parts>
    void add(const Parts&... parts) {
        beginLine();
        (Append(text_, parts), ...);
    }

    // A define line: the prefix, the binding's entry text, ";". A binding with
    // no selected entry is noted, since its line cannot compile.
    void define(std::string_view prefix, const Settings& s, Binding Settings::*binding);

    // The lines one by one (built on demand; for tests and tools).
    const std::vector<std::string>& all() const;
    std::size_t size() const { return lineCount_; }

    // Bindings whose define line was written without an entry.
    const std::vector<const BindingDescriptor*>& emptyDefines() const { return emptyDefines_; }

    // The lines joined by CR LF, with no line break after the last.
    const std::string& delivered() const { return text_; }

private:
    void beginLine() {
        if (lineCount_++) text_.append("\r\n", 2);
        cacheValid_ = false;
    }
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

    std::string text_;
    std::size_t lineCount_ = 0;
    mutable std::vector<std::string> cache_;
    mutable bool cacheValid_ = false;
    std::vector<const BindingDescriptor*> emptyDefines_;
};

}  // namespace padwright
