/*
 * Tests the atomic file writer, whose result is false on success and compares equal to a std::errc
 * on failure. Replacing a file keeps its mode, a new file gets the umask, and a path through a
 * symbolic link replaces the link's target. A write function can be passed in to imitate failing
 * disks. Every failure must leave the old bytes and no extra folder entries. A device is written
 * in place rather than replaced.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/AtomicFile.h"
#include "support/FileFaults.h"
#include "support/TemporaryFolder.h"

namespace orven {
namespace {

using test::FileBytes;
using test::FolderEntries;

const std::string OldBytes = "the table saved yesterday\r\n";
const std::string NewBytes = std::string(5000, 'x') + "\r\nthe table of today\r\n";

mode_t ModeOf(const std::string& path) {
  struct stat s {};
  EXPECT_EQ(::stat(path.c_str(), &s), 0) << path;
  // The mask keeps the permission bits, including setuid, setgid and sticky, and drops the
  // file-type bits.
  return s.st_mode & 07777;
}

TEST(AtomicFile, ReplacesTheFileKeepingItsModeAndCreatesANewOneWithTheUmask) {
  test::TemporaryFolder folder;
  const std::string path = folder.Write("stand.orven", OldBytes);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  EXPECT_FALSE(WriteFileAtomically(path, NewBytes));
  EXPECT_EQ(FileBytes(path), NewBytes);
  EXPECT_EQ(ModeOf(path), 0640u);

  // With umask 027 the expected 0640 is 0666 with the 027 bits cleared.
  const mode_t mask = ::umask(027);
  const std::string fresh = folder.PathOf("new.orven");
  EXPECT_FALSE(WriteFileAtomically(fresh, ""));  // an empty file is a file too
  ::umask(mask);
  EXPECT_EQ(ModeOf(fresh), 0640u);
  EXPECT_EQ(FileBytes(fresh), "");
  EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string>{"new.orven", "stand.orven"}));
}

TEST(AtomicFile, ThroughALinkTheFileIsReplacedAndTheLinkKept) {
  test::TemporaryFolder folder;
  const std::string target = folder.Write("stand.orven", OldBytes);
  const std::string link = folder.PathOf("latest.orven");
  // The link points at the target, so the writer must follow it and leave the link itself in
  // place.
  std::filesystem::create_symlink(target, link);
  EXPECT_FALSE(WriteFileAtomically(link, NewBytes));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(FileBytes(target), NewBytes);
}

// A disk that takes `limit` bytes and then fails, or that writes a few bytes
// a call without failing.
FileWriteCall DiskOf(std::size_t limit, int error, std::size_t perCall = 1 << 20) {
  // `written` lives in the mutable lambda, so it counts the bytes accepted across calls. Once it
  // reaches `limit`, an error of 0 returns 0 bytes, meaning no progress; any other error returns
  // -1 with errno set.
  return [=, written = std::size_t{0}](int descriptor, const void* bytes, std::size_t count) mutable -> ssize_t {
    if (written >= limit) {
      if (error == 0) return 0;
      errno = error;
      return -1;
    }
    // Each call is cut to the remaining budget and to perCall. For DiskOf(100, 0, 7) that means
    // 7-byte writes until 100 bytes, then 0 on every call.
    count = std::min({count, limit - written, perCall});
    written += count;
    return ::write(descriptor, bytes, count);
  };
}

TEST(AtomicFile, AWriteThatFailsPartWayLeavesTheOldFileAndNoTemporaryFile) {
  const struct {
    const char* name;
    FileWriteCall write;
  } cases[] = {
      {"disk full after part of the file", DiskOf(1000, ENOSPC)},
      {"disk full at once", DiskOf(0, ENOSPC)},
      {"stick removed after part of the file", DiskOf(4096, EIO)},
      {"writes that stop making progress", DiskOf(100, 0, 7)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TemporaryFolder folder;
    const std::string path = folder.Write("stand.orven", OldBytes);
    // Each imitated disk must end in a reported failure, not a partly written file.
    EXPECT_TRUE(WriteFileAtomically(path, NewBytes, c.write));
    EXPECT_EQ(FileBytes(path), OldBytes);
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"stand.orven"});
  }
  // Short writes that keep going are no failure.
  test::TemporaryFolder folder;
  const std::string path = folder.Write("stand.orven", OldBytes);
  // 7-byte writes with a 1 MiB budget never stall, so the whole file must be written and put in
  // place.
  EXPECT_FALSE(WriteFileAtomically(path, NewBytes, DiskOf(1 << 20, ENOSPC, 7)));
  EXPECT_EQ(FileBytes(path), NewBytes);
}

TEST(AtomicFile, FailuresOfTheFileSystemLeaveEverythingAsItWas) {
  test::TemporaryFolder folder;
  const std::string old = folder.Write("stand.orven", OldBytes);
  folder.Write("not-a-folder", "x");
  std::filesystem::create_directory(folder.PathOf("a-folder"));
  const std::vector<std::string> before = FolderEntries(folder.Path());
  for (const std::string& target :
       {folder.PathOf("missing/stand.orven"), folder.PathOf("not-a-folder/stand.orven"), folder.PathOf("a-folder"),
        std::string()}) {
    SCOPED_TRACE(target);
    EXPECT_TRUE(WriteFileAtomically(target, NewBytes));
  }
  {
    // The real kernel refusing to let the file grow, as on a full disk.
    test::FileSizeLimit limit(100);
    // A 100-byte file size limit against over 5000 new bytes makes the kernel refuse the write
    // with EFBIG, reported as file_too_large.
    EXPECT_EQ(WriteFileAtomically(old, NewBytes), std::errc::file_too_large);
  }
  EXPECT_EQ(FileBytes(old), OldBytes);
  EXPECT_EQ(FolderEntries(folder.Path()), before);
  // Writing to the folder's path must not put anything inside the folder.
  EXPECT_TRUE(std::filesystem::is_empty(folder.PathOf("a-folder")));
}

TEST(AtomicFile, AReadOnlyFolderLeavesTheOldFile) {
  // Root ignores folder permissions, so a read-only folder would not stop the write.
  if (!test::PermissionsBite()) GTEST_SKIP() << "running as root, where permissions do not stop a write";
  test::TemporaryFolder folder;
  const std::string path = folder.Write("stand.orven", OldBytes);
  // Mode 0555 forbids new entries in the folder, so no temporary file can be made beside the old
  // one.
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0555), 0);
  EXPECT_EQ(WriteFileAtomically(path, NewBytes), std::errc::permission_denied);
  ::chmod(folder.Path().c_str(), 0755);
  EXPECT_EQ(FileBytes(path), OldBytes);
  EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"stand.orven"});
}

TEST(AtomicFile, ADeviceIsWrittenDirectlyAndItsFailureReported) {
  // Renaming over /dev/full would replace the device for everyone.
  EXPECT_EQ(WriteFileAtomically("/dev/full", NewBytes), std::errc::no_space_on_device);
  struct stat s {};
  ASSERT_EQ(::stat("/dev/full", &s), 0);
  // The device is still a character device after the failed write.
  EXPECT_TRUE(S_ISCHR(s.st_mode));
}

}  // namespace
}  // namespace orven
