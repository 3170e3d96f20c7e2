// The one writer of every file that holds a player's work or a script:
// a temporary file in the target's folder, written and fsynced, renamed over
// the target, then the folder fsynced. A failed write leaves the old file as
// it was and says why in plain words.
#pragma once

#include <string>
#include <string_view>

namespace padwright {

struct WriteResult {
    bool ok = true;
    std::string error;  // "PATH: cannot write the file: disk full", ...
    explicit operator bool() const { return ok; }
};

// Replaces the file at `path` with `bytes`, whole or not at all. Readers see
// either the old file or the new one, never a mixture, even when several
// processes write the same path at once.
WriteResult WriteFileSafely(const std::string& path, std::string_view bytes);

}  // namespace padwright
