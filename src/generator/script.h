// The script buffer: generated lines, appended in order, never rewritten.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "settings/settings.h"

namespace padwright {

// The lines are kept as the delivered text itself (joined by CR LF) in one
// buffer. Every line is written as CR LF and its text, so the text starts two
// bytes in; a literal's length is known when compiling, so its copy is a few
// plain moves.
class Script {
public:
    Script();
    Script(const Script& other);
    Script(Script&& other) noexcept;
    Script& operator=(Script other) noexcept;
    ~Script() = default;

    // Appends one line.
    template <class Text>
    void line(const Text& text) {
        add(text);
    }

    // Appends a fixed block, one line per argument.
    template <class... Texts>
    void lines(const Texts&... texts) {
        WriteLines(View(texts)...);
    }

    // Appends `count` empty lines.
    void blank(int count = 1) {
        if (count == 1)
            WriteLines(Fixed<0>{""});
        else
            blanks(count);
    }

    // Appends one line made of texts and whole numbers (in plain decimal).
    template <class... Parts>
    void add(const Parts&... parts) {
        WriteLine(View(parts)...);
    }

    // Continues the last line with more parts (for lines built in a loop).
    template <class... Parts>
    void append(const Parts&... parts) {
        char* at = Reserve((std::size_t{0} + ... + Room(View(parts))));
        ((at = Put(at, View(parts))), ...);
        end_ = at;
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
    std::string_view delivered() const {
        if (lineCount_ == 0) return {};
        return {buffer_.get() + 2, static_cast<std::size_t>(end_ - buffer_.get() - 2)};
    }

private:
    // A literal, its length (without the closing zero) known when compiling.
    template <std::size_t N>
    struct Fixed {
        const char* text;
    };
    struct Number {
        long long value;
    };

    // A literal keeps its length; other texts become views; whole numbers
    // are written in decimal.
    template <class Part>
    static auto View(const Part& part) {
        if constexpr (std::is_array_v<Part>) {
            static_assert(std::is_same_v<std::remove_extent_t<Part>, char>);
            return Fixed<std::extent_v<Part> - 1>{part};
        } else if constexpr (std::is_integral_v<Part>) {
            static_assert(!std::is_same_v<Part, bool> && !std::is_same_v<Part, char>);
            return Number{static_cast<long long>(part)};
        } else {
            return std::string_view(part);
        }
    }

    template <std::size_t N>
    static constexpr std::size_t Room(Fixed<N>) {
        return N;
    }
    static std::size_t Room(std::string_view text) { return text.size(); }
    static constexpr std::size_t Room(Number) { return 20; }

    template <std::size_t N>
    static char* Put(char* at, Fixed<N> text) {
        std::memcpy(at, text.text, N);
        return at + N;
    }
    static char* Put(char* at, std::string_view text) {
        std::memcpy(at, text.data(), text.size());
        return at + text.size();
    }
    static char* Put(char* at, Number n) { return std::to_chars(at, at + 20, n.value).ptr; }

    // One line of several parts.
    template <class... Parts>
    void WriteLine(const Parts&... parts) {
        char* at = Reserve((std::size_t{2} + ... + Room(parts)));
        at[0] = '\r';
        at[1] = '\n';
        at += 2;
        ((at = Put(at, parts)), ...);
        end_ = at;
        ++lineCount_;
    }

    // One line per argument.
    template <class... Lines>
    void WriteLines(const Lines&... lines) {
        char* at = Reserve(((Room(lines) + 2) + ...));
        ((at[0] = '\r', at[1] = '\n', at = Put(at + 2, lines)), ...);
        end_ = at;
        lineCount_ += sizeof...(Lines);
    }

    // Makes room for `bytes` more and returns where they go.
    char* Reserve(std::size_t bytes) {
        if (static_cast<std::size_t>(capacity_ - end_) < bytes) Grow(bytes);
        return end_;
    }
    void Grow(std::size_t bytes);
    void blanks(int count);

    std::unique_ptr<char[]> buffer_;
    char* end_ = nullptr;
    char* capacity_ = nullptr;
    std::size_t lineCount_ = 0;
    mutable std::vector<std::string> cache_;
    std::vector<const BindingDescriptor*> emptyDefines_;
};

}  // namespace padwright
