#pragma once

// Writing a file so that a failed write never destroys the one it replaces:
// the bytes go to a new file beside the target, which takes the target's
// name only once it is complete and on the disk.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

#include <sys/types.h>

namespace orven {

// The call that puts bytes into an open file; ::write unless a test wants a
// full disk after some bytes.
using FileWriteCall = std::function<ssize_t(int descriptor, const void* bytes, std::size_t count)>;

// Writes `bytes` as the file `path`. On success returns an empty error code;
// on any failure (missing folder, no permission, full disk, short write) the
// file that was there is left as it was, no temporary file is left behind,
// and the error says why. A new file gets the usual 0666 less the umask, a
// replaced one keeps its mode. A target that is not a regular file (a
// terminal, /dev/stdout, a pipe) is written directly, as there is nothing to
// keep.
std::error_code WriteFileAtomically(const std::string& path, std::string_view bytes);
std::error_code WriteFileAtomically(const std::string& path, std::string_view bytes, const FileWriteCall& write);

}  // namespace orven
