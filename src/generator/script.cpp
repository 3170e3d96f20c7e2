/*
 * Holds the script text in one growing heap buffer and turns it back into lines or a traced
 * listing when asked. Appends reserve room at end_, write there and then advance end_ and
 * lineCount_; Grow moves the text when the room runs out. While tracing is on, Record adds one
 * place for each new line, so places_ runs parallel to the lines by index. The line list is a
 * cache that all() rebuilds from the buffer, and TracedText pairs it with the places.
 */
#include "generator/script.h"

#include <algorithm>
#include <string>

namespace padwright {
namespace {

// Enough for the largest script, and small enough to come from the heap
// rather than a fresh mapping.
constexpr std::size_t kFirstCapacity = 96 * 1024;

}  // namespace

Script::Script() : buffer_(new char[kFirstCapacity]), end_(buffer_.get()), capacity_(end_ + kFirstCapacity) {}

// The line cache is left out: it starts empty and all() rebuilds it from the copied text.
Script::Script(const Script& other) : Script() {
    const std::size_t used = static_cast<std::size_t>(other.end_ - other.buffer_.get());
    std::memcpy(Reserve(used), other.buffer_.get(), used);
    end_ += used;
    lineCount_ = other.lineCount_;
    tracing_ = other.tracing_;
    places_ = other.places_;
    row_ = other.row_;
}

// The source's pointers become null and its count zero, so it reads as an empty script. A later
// append to it finds no room and has Grow allocate a new buffer.
Script::Script(Script&& other) noexcept
    : buffer_(std::move(other.buffer_)),
      end_(std::exchange(other.end_, nullptr)),
      capacity_(std::exchange(other.capacity_, nullptr)),
      lineCount_(std::exchange(other.lineCount_, 0)),
      cache_(std::move(other.cache_)),
      cachedBytes_(std::exchange(other.cachedBytes_, 0)),
      tracing_(std::exchange(other.tracing_, false)),
      places_(std::move(other.places_)),
      row_(std::exchange(other.row_, CodePlace{})) {
    // A moved-from vector has no promised content, and these two must agree with the line count of
    // zero.
    other.cache_.clear();
    other.places_.clear();
}

// Taking the argument by value serves both copy and move assignment. A copy that throws does so
// before this script is touched, and the old content is freed with the parameter.
Script& Script::operator=(Script other) noexcept {
    std::swap(buffer_, other.buffer_);
    std::swap(end_, other.end_);
    std::swap(capacity_, other.capacity_);
    std::swap(lineCount_, other.lineCount_);
    std::swap(cache_, other.cache_);
    std::swap(cachedBytes_, other.cachedBytes_);
    std::swap(tracing_, other.tracing_);
    std::swap(places_, other.places_);
    std::swap(row_, other.row_);
    return *this;
}

void Script::Grow(std::size_t bytes) {
    const std::size_t used = static_cast<std::size_t>(end_ - buffer_.get());
    const std::size_t capacity = static_cast<std::size_t>(capacity_ - buffer_.get());
    // At least doubling keeps repeated appends cheap. With 98304 bytes of room, 98000 used and 400
    // more wanted, the need is 98400 and the doubled 196608 wins; from no buffer at all,
    // kFirstCapacity is the floor.
    const std::size_t wanted = std::max({capacity * 2, used + bytes, kFirstCapacity});
    std::unique_ptr<char[]> bigger(new char[wanted]);
    if (used) std::memcpy(bigger.get(), buffer_.get(), used);
    // Frees the old buffer, so views from delivered() taken before this point dangle.
    buffer_ = std::move(bigger);
    end_ = buffer_.get() + used;
    capacity_ = buffer_.get() + wanted;
}

void Script::blanks(int count, CodePlace where) {
    // A negative count would turn into a huge size in the casts below.
    if (count <= 0) return;
    if (tracing_) Record(where, static_cast<std::size_t>(count), 0);
    char* at = Reserve(2 * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i, at += 2) {
        at[0] = '\r';
        at[1] = '\n';
    }
    end_ = at;
    lineCount_ += static_cast<std::size_t>(count);
}

void Script::Record(CodePlace where, std::size_t count, unsigned step) {
    for (std::size_t i = 0; i < count; ++i) {
        CodePlace line = where;
        line.line += static_cast<unsigned>(step * (i + 1));
        places_.push_back({line, row_});
    }
}

std::string_view SourcePath(const CodePlace& place) {
    std::string_view file = place.known() ? place.file : "?";
    // The Windows build names files from "./".
    if (file.starts_with("./")) file.remove_prefix(2);
    return file;
}

namespace {

std::string Named(const CodePlace& place) {
    std::string text(SourcePath(place));
    text += ':';
    text += std::to_string(place.line);
    return text;
}

}  // namespace

std::string PlaceText(const LinePlace& place) {
    if (!place.row.known()) return Named(place.code);
    return Named(place.row) + " via " + Named(place.code);
}

std::string TracedText(const Script& script) {
    const std::vector<std::string>& lines = script.all();
    const std::vector<LinePlace>& places = script.places();
    std::vector<std::string> named;
    named.reserve(lines.size());
    std::size_t width = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        named.push_back(i < places.size() ? PlaceText(places[i]) : std::string("?"));
        // The column stops widening at 48 characters: with places of 20 and 60 characters, the
        // first is padded by 28 and the second simply runs past the column.
        width = std::max(width, std::min<std::size_t>(named.back().size(), 48));
    }
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += named[i];
        if (named[i].size() < width) text.append(width - named[i].size(), ' ');
        text += " | ";
        text += lines[i];
        text += '\n';
    }
    return text;
}

const std::vector<std::string>& Script::all() const& {
    // The script only grows, so the list is current while its length is.
    const auto bytes = static_cast<std::size_t>(end_ - buffer_.get());
    // The count alone is not enough, since append() lengthens the last line without adding one;
    // the byte length catches that.
    if (cache_.size() == lineCount_ && cachedBytes_ == bytes) return cache_;
    cachedBytes_ = bytes;
    cache_.clear();
    cache_.reserve(lineCount_);
    std::string_view rest = delivered();
    for (std::size_t n = 0; n < lineCount_; ++n) {
        const auto end = rest.find("\r\n");
        cache_.emplace_back(rest.substr(0, end));
        // The last line has no CR LF after it, so its search finds nothing and substr has already
        // taken the whole rest.
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 2);
    }
    return cache_;
}

}  // namespace padwright
