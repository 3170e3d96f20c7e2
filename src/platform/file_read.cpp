// The reader itself is the platform layer's (platform/posix.cpp and
// platform/win32.cpp); its reasons are the same on every system.
#include "platform/file_read.h"

#include <cerrno>

#include "text/message_text.h"

namespace padwright {

std::string FileRead::reason() const {
    if (notRegular) return "not a regular file";
    if (error == ENOENT) return "no such file";
    return PlainReason(error);
}


}  // namespace padwright
