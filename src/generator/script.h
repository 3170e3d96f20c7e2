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
#if __has_include(<source_location>)
#include <source_location>
#endif

namespace padwright {

// Where in the code something was written: a source file and a line.
struct CodePlace {
    const char* file = nullptr;
    unsigned line = 0;

    // The place of the call (std::source_location where the library has it;
    // the same builtins otherwise, as clang 14 with libstdc++ 12).
#ifdef __cpp_lib_source_location
    static constexpr CodePlace Here(std::source_location where = std::source_location::current()) {
        return {where.file_name(), where.line()};
    }
#else
    static constexpr CodePlace Here(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
        return {file, line};
    }
#endif
    constexpr bool known() const { return file != nullptr; }
};

// Where a script line comes from: the append that wrote it, and the table
// row it was written for, when a routine walking a table wrote it.
struct LinePlace {
    CodePlace code;
    CodePlace row;
};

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

    // The first text of a line or block, with the place of the call that
    // appends it (a default argument cannot follow the other parts).
    struct First {
        std::string_view text;
        CodePlace where;
        template <std::size_t N>
        First(const char (&literal)[N], CodePlace where = CodePlace::Here())
            : text(literal, std::char_traits<char>::length(literal)), where(where) {}
        First(std::string_view text, CodePlace where = CodePlace::Here()) : text(text), where(where) {}
        First(const std::string& text, CodePlace where = CodePlace::Here()) : text(text), where(where) {}
    };

    // Appends a fixed block, one line per argument, each on a line of its
    // own after the call's.
    template <class... Texts>
    void lines(First first, const Texts&... texts) {
        WriteLines(first.where, 1, first.text, View(texts)...);
    }

    // Appends a fixed block joined when compiling: out.lines<Block{...}>(),
    // one literal per line, the call's place on the line after the last.
    template <Block B>
    void lines(CodePlace where = CodePlace::Here()) {
        WriteJoined(B.text, sizeof B.text, B.lineCount);
        if (tracing_) [[unlikely]] {
            where.line -= static_cast<unsigned>(B.lineCount + 1);
            Record(where, B.lineCount, 1);
        }
    }

    // Appends `count` empty lines.
    void blank(int count = 1, CodePlace where = CodePlace::Here()) {
        if (count == 1)
            WriteLines(where, 0, Fixed<0>{""});
        else
            blanks(count, where);
    }

    // Appends one line made of texts and whole numbers (in plain decimal).
    template <class... Parts>
    void add(First first, const Parts&... parts) {
        WriteLine(first.text, View(parts)...);
        if (tracing_) [[unlikely]]
            Record(first.where, 1, 0);
    }

    // Continues the last line with more parts (for lines built in a loop);
    // on an empty script it starts the first line.
    template <class... Parts>
    void append(const Parts&... parts) {
        if (lineCount_ == 0) {
            WriteLine(View(parts)...);
            if (tracing_) [[unlikely]]
                Record(CodePlace::Here(), 1, 0);
            return;
        }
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

    // ---- Tracing: where in the code each line was written ------------------
    // From now on every line appended records its place (off by default: the
    // script's bytes are the same either way).
    void trace() { tracing_ = true; }
    bool tracing() const { return tracing_; }
    // One place per line appended while tracing (all of them when trace()
    // came first).
    const std::vector<LinePlace>& places() const& { return places_; }
    const std::vector<LinePlace>& places() const&& = delete;

    // While one lives, the lines appended are written for the table row
    // declared at `row` (a routine walking a table holds one per row).
    class Row {
    public:
        Row(Script& out, CodePlace row) : out_(out), before_(std::exchange(out.row_, row)) {}
        ~Row() { out_.row_ = before_; }
        Row(const Row&) = delete;
        Row& operator=(const Row&) = delete;

    private:
        Script& out_;
        CodePlace before_;
    };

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

    // One line per argument; traced at `where`, each line `step` lines
    // further on in the code.
    template <class... Lines>
    void WriteLines(CodePlace where, unsigned step, const Lines&... lines) {
        char* at = Reserve(((Room(lines) + 2) + ...));
        ((at[0] = '\r', at[1] = '\n', at = Put(at + 2, lines)), ...);
        end_ = at;
        lineCount_ += sizeof...(Lines);
        if (tracing_) [[unlikely]]
            Record(where, sizeof...(Lines), step);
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
    void blanks(int count, CodePlace where);
    // `count` lines written at `where`: the first `step` lines after it, each
    // next one `step` further on.
    void Record(CodePlace where, std::size_t count, unsigned step);

    std::unique_ptr<char[]> buffer_;
    char* end_ = nullptr;
    char* capacity_ = nullptr;
    std::size_t lineCount_ = 0;
    mutable std::vector<std::string> cache_;
    mutable std::size_t cachedBytes_ = 0;  // the script's length when cache_ was built
    bool tracing_ = false;
    std::vector<LinePlace> places_;
    CodePlace row_;  // the table row being written, when known
};

// The source file of a place from the project's root ("src/generator/...").
std::string_view SourcePath(const CodePlace& place);
// "src/generator/frame.cpp:172"; a row's place first, then "via" the code.
std::string PlaceText(const LinePlace& place);
// The script's lines, each after the place that wrote it ("PLACE | line"),
// one per line with LF; the script must have been traced from its start.
std::string TracedText(const Script& script);

// A block whose opening and closing lines one scope writes: the opening
// lines at once, the closing ones (at most two, checked when compiling) when
// the scope ends; nothing at all when `on` is false. Each `{` and its `}` so
// stand in one function.
class Guard {
public:
    // Opening and closing lines are traced to `where`, the guard's own line.
    template <std::size_t N>
    Guard(Script& out, bool on, std::initializer_list<std::string_view> opening,
          const std::string_view (&closing)[N], CodePlace where = CodePlace::Here())
        : out_(out), on_(on), closingCount_(N), where_(where) {
        static_assert(N <= 2, "a guard closes with at most two lines");
        std::copy(closing, closing + N, closing_.begin());
        if (on_)
            for (std::string_view line : opening) out_.add({line, where_});
    }
    ~Guard() {
        // While an exception unwinds the script is dropped: writing more
        // could only throw again.
        if (!on_ || std::uncaught_exceptions() > uncaught_) return;
        for (std::size_t i = 0; i < closingCount_; ++i) out_.add({closing_[i], where_});
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    Script& out_;
    bool on_;
    std::array<std::string_view, 2> closing_{};  // views of literals
    std::size_t closingCount_;
    CodePlace where_;
    int uncaught_ = std::uncaught_exceptions();
};

}  // namespace padwright
