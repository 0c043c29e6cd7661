#include "formats/AtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orven {
namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

// A write that returns fewer bytes without an error is retried; one that
// writes nothing at all is a full disk.
std::error_code WriteAll(int descriptor, std::string_view bytes, const FileWriteCall& write) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    if (written == 0) return std::make_error_code(std::errc::no_space_on_device);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

std::error_code WriteDirectly(const std::string& path, std::string_view bytes, const FileWriteCall& write) {
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (descriptor < 0) return LastError();
  std::error_code error = WriteAll(descriptor, bytes, write);
  if (::close(descriptor) != 0 && !error) error = LastError();
  return error;
}

mode_t NewFileMode() {
  // The umask can only be read by setting it; put it straight back.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return 0666 & ~mask;
}

std::string FolderOf(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Makes the rename itself durable; a folder that cannot be synced does not
// undo a write that already took place.
void SyncFolder(const std::string& folder) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

}  // namespace

std::error_code WriteFileAtomically(const std::string& path, std::string_view bytes) {
  return WriteFileAtomically(path, bytes, [](int d, const void* b, std::size_t n) { return ::write(d, b, n); });
}

std::error_code WriteFileAtomically(const std::string& requested, std::string_view bytes, const FileWriteCall& write) {
  if (requested.empty()) return std::make_error_code(std::errc::no_such_file_or_directory);
  // Through a link, the file it points to is replaced, not the link.
  std::string path = requested;
  struct stat target {};
  if (::lstat(path.c_str(), &target) == 0 && S_ISLNK(target.st_mode)) {
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
      path = resolved;
      std::free(resolved);
    }
  }
  const bool exists = ::stat(path.c_str(), &target) == 0;
  if (exists && S_ISDIR(target.st_mode)) return std::make_error_code(std::errc::is_a_directory);
  if (exists && !S_ISREG(target.st_mode)) return WriteDirectly(path, bytes, write);

  const std::string folder = FolderOf(path);
  const std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
  std::string temporary = (folder == "/" ? "/" : folder + "/") + "." + name + ".XXXXXX";
  const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) return LastError();

  std::error_code error = WriteAll(descriptor, bytes, write);
  if (!error && ::fchmod(descriptor, exists ? (target.st_mode & 07777) : NewFileMode()) != 0) error = LastError();
  if (!error && ::fsync(descriptor) != 0) error = LastError();
  if (::close(descriptor) != 0 && !error) error = LastError();
  if (!error && ::rename(temporary.c_str(), path.c_str()) != 0) error = LastError();
  if (error) {
    ::unlink(temporary.c_str());
    return error;
  }
  SyncFolder(folder);
  return {};
}

}  // namespace orven
