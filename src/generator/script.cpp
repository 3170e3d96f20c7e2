/*
 * Manages the one heap array that holds the script's text: how it is set up, copied, moved,
 * enlarged and split back into lines. Writers reserve room, copy their bytes and then advance
 * end_, and lineCount_ has to match the CR LF pairs stored because all() counts by it.
 */
#include "generator/script.h"

#include <algorithm>

namespace padwright {
namespace {

// Enough for the largest script, and small enough to come from the heap
// rather than a fresh mapping.
constexpr std::size_t kFirstCapacity = 96 * 1024;

}  // namespace

Script::Script() : buffer_(new char[kFirstCapacity]), end_(buffer_.get()), capacity_(end_ + kFirstCapacity) {}

// The cached line list is not copied; the copy builds its own when all() is first called.
Script::Script(const Script& other) : Script() {
    const std::size_t used = static_cast<std::size_t>(other.end_ - other.buffer_.get());
    std::memcpy(Reserve(used), other.buffer_.get(), used);
    end_ += used;
    lineCount_ = other.lineCount_;
}

// The source is left with null pointers and no lines, so its next write finds no room and Grow
// gives it a new buffer.
Script::Script(Script&& other) noexcept
    : buffer_(std::move(other.buffer_)),
      end_(std::exchange(other.end_, nullptr)),
      capacity_(std::exchange(other.capacity_, nullptr)),
      lineCount_(std::exchange(other.lineCount_, 0)),
      cache_(std::move(other.cache_)),
      cachedBytes_(std::exchange(other.cachedBytes_, 0)) {
    other.cache_.clear();
}

// The by-value parameter makes self-assignment harmless and frees the old buffer when it goes.
Script& Script::operator=(Script other) noexcept {
    std::swap(buffer_, other.buffer_);
    std::swap(end_, other.end_);
    std::swap(capacity_, other.capacity_);
    std::swap(lineCount_, other.lineCount_);
    std::swap(cache_, other.cache_);
    std::swap(cachedBytes_, other.cachedBytes_);
    return *this;
}

void Script::Grow(std::size_t bytes) {
    const std::size_t used = static_cast<std::size_t>(end_ - buffer_.get());
    const std::size_t capacity = static_cast<std::size_t>(capacity_ - buffer_.get());
    const std::size_t wanted = std::max({capacity * 2, used + bytes, kFirstCapacity});
    std::unique_ptr<char[]> bigger(new char[wanted]);
    // A moved-from script has a null buffer here, which memcpy must not be given.
    if (used) std::memcpy(bigger.get(), buffer_.get(), used);
    buffer_ = std::move(bigger);
    end_ = buffer_.get() + used;
    capacity_ = buffer_.get() + wanted;
}

void Script::blanks(int count) {
    if (count <= 0) return;
    char* at = Reserve(2 * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i, at += 2) {
        at[0] = '\r';
        at[1] = '\n';
    }
    end_ = at;
    lineCount_ += static_cast<std::size_t>(count);
}

const std::vector<std::string>& Script::all() const& {
    // The script only grows, so the list is current while its length is.
    const auto bytes = static_cast<std::size_t>(end_ - buffer_.get());
    // The byte count is needed too, since append() lengthens the last line without changing
    // lineCount_.
    if (cache_.size() == lineCount_ && cachedBytes_ == bytes) return cache_;
    cachedBytes_ = bytes;
    cache_.clear();
    cache_.reserve(lineCount_);
    std::string_view rest = delivered();
    for (std::size_t n = 0; n < lineCount_; ++n) {
        const auto end = rest.find("\r\n");
        cache_.emplace_back(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 2);
    }
    return cache_;
}

}  // namespace padwright
