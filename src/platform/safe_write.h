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
// processes write the same path at once. A link is followed to the file it
// names (made when missing, as a shell's redirection does); a loop, or a
// link another user planted in a shared sticky folder, is refused. A device,
// pipe or open descriptor (/dev/stdout) is written in place. A replaced
// file keeps its mode, and its owner when root replaces it.
WriteResult WriteFileSafely(const std::string& path, std::string_view bytes);

// The same for the program's own files (the recovery copies, the recent
// list, cached pictures): no link is followed and nothing but a regular file
// in the named folder is replaced.
WriteResult WriteOwnFile(const std::string& path, std::string_view bytes);

}  // namespace padwright
