// The script buffer: generated lines, appended in order, never rewritten.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>


namespace padwright {

// A fixed block of lines, joined when compiling into the form the script
// keeps (each line as CR LF and its text), so writing it is one copy.
template <std::size_t Size>
struct Block {
    char text[Size];
    std::size_t lineCount;

    template <std::size_t... Ns>
    consteval Block(const char (&... lines)[Ns]) : text{}, lineCount(sizeof...(Ns)) {
        std::size_t at = 0;
        auto put = [&](const char* line, std::size_t length) {
            text[at++] = '\r';
            text[at++] = '\n';
            for (std::size_t i = 0; i < length; ++i) {
                if (line[i] == '\0') throw "a line of a block holds a zero: not a string literal";
                text[at++] = line[i];
            }
        };
        (put(lines, Ns - 1), ...);
    }
};
template <std::size_t... Ns>
Block(const char (&... lines)[Ns]) -> Block<((Ns + 1) + ...)>;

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

    // Appends a fixed block, one line per argument.
    template <class... Texts>
    void lines(const Texts&... texts) {
        WriteLines(View(texts)...);
    }

    // Appends a fixed block joined when compiling: out.lines<Block{...}>().
    template <Block B>
    void lines() {
        WriteJoined(B.text, sizeof B.text, B.lineCount);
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

    // Continues the last line with more parts (for lines built in a loop);
    // on an empty script it starts the first line.
    template <class... Parts>
    void append(const Parts&... parts) {
        if (lineCount_ == 0) return add(parts...);
        char* at = Reserve((std::size_t{0} + ... + Room(View(parts))));
        ((at = Put(at, View(parts))), ...);
        end_ = at;
    }

    // The lines one by one (built on demand; for tests and tools). Views and
    // references into the script only from a script that outlives them.
    const std::vector<std::string>& all() const&;
    const std::vector<std::string>& all() const&& = delete;
    std::size_t size() const { return lineCount_; }

    // The lines joined by CR LF, with no line break after the last.
    std::string_view delivered() const& {
        if (lineCount_ == 0) return {};
        return {buffer_.get() + 2, static_cast<std::size_t>(end_ - buffer_.get() - 2)};
    }
    std::string_view delivered() const&& = delete;

private:
    // A literal, its length (without the closing zero) known when compiling.
    template <std::size_t N>
    struct Fixed {
        const char* text;
    };
    struct Number {
        long long value;
    };

    // A string literal keeps its length; other texts become views; whole
    // numbers are written in decimal. A char array that is not a literal
    // (a buffer longer than its text) is read up to its zero.
    template <class Part>
    static auto View(const Part& part) {
        if constexpr (std::is_array_v<Part>) {
            static_assert(std::is_same_v<std::remove_cv_t<std::remove_extent_t<Part>>, char>);
            if constexpr (std::is_const_v<std::remove_extent_t<Part>>) {
                return Fixed<std::extent_v<Part> - 1>{part};
            } else {
                return std::string_view(part);
            }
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

    // Copies the whole array, whose size is known when compiling, and ends
    // at its first zero: a literal's length is folded when compiling, and a
    // const buffer longer than its text leaves no zeros in the script.
    template <std::size_t N>
    static char* Put(char* at, Fixed<N> text) {
        std::memcpy(at, text.text, N);
        return at + std::char_traits<char>::length(text.text);
    }
    static char* Put(char* at, std::string_view text) {
        // Short texts (names, entries, prefixes) as two overlapping copies of
        // a fixed size, which need no call.
        const char* from = text.data();
        const std::size_t n = text.size();
        if (n > 32) {
            std::memcpy(at, from, n);
        } else if (n >= 16) {
            std::memcpy(at, from, 16);
            std::memcpy(at + n - 16, from + n - 16, 16);
        } else if (n >= 8) {
            std::memcpy(at, from, 8);
            std::memcpy(at + n - 8, from + n - 8, 8);
        } else if (n >= 4) {
            std::memcpy(at, from, 4);
            std::memcpy(at + n - 4, from + n - 4, 4);
        } else {
            for (std::size_t i = 0; i < n; ++i) at[i] = from[i];
        }
        return at + n;
    }
    static char* Put(char* at, Number n) {
        // Most numbers in a script are short and not negative.
        if (n.value >= 0 && n.value < 100) {
            const int v = static_cast<int>(n.value);
            if (v < 10) {
                at[0] = static_cast<char>('0' + v);
                return at + 1;
            }
            at[0] = static_cast<char>('0' + v / 10);
            at[1] = static_cast<char>('0' + v % 10);
            return at + 2;
        }
        return std::to_chars(at, at + 20, n.value).ptr;
    }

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

    void WriteJoined(const char* text, std::size_t size, std::size_t lines) {
        std::memcpy(Reserve(size), text, size);
        end_ += size;
        lineCount_ += lines;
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
    mutable std::size_t cachedBytes_ = 0;  // the script's length when cache_ was built
};

// A block whose opening and closing lines one scope writes: the opening
// lines at once, the closing ones (at most two, checked when compiling) when
// the scope ends; nothing at all when `on` is false. Each `{` and its `}` so
// stand in one function.
class Guard {
public:
    template <std::size_t N>
    Guard(Script& out, bool on, std::initializer_list<std::string_view> opening,
          const std::string_view (&closing)[N])
        : out_(out), on_(on), closingCount_(N) {
        static_assert(N <= 2, "a guard closes with at most two lines");
        std::copy(closing, closing + N, closing_.begin());
        if (on_)
            for (std::string_view line : opening) out_.add(line);
    }
    ~Guard() {
        // While an exception unwinds the script is dropped: writing more
        // could only throw again.
        if (!on_ || std::uncaught_exceptions() > uncaught_) return;
        for (std::size_t i = 0; i < closingCount_; ++i) out_.add(closing_[i]);
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    Script& out_;
    bool on_;
    std::array<std::string_view, 2> closing_{};  // views of literals
    std::size_t closingCount_;
    int uncaught_ = std::uncaught_exceptions();
};

}  // namespace padwright
