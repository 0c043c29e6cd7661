// The help-file reader on damaged copies of the built help files.
#ifdef ORVEN_DATA_FILES_DIR

#include <chm_lib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "formats/ChmFile.h"

namespace orven {
namespace {

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Where the LZX reset table lies in the file: its stored bytes, found.
std::size_t ResetTableOffset(const std::string& path, const std::string& bytes) {
  chmFile* file = chm_open(path.c_str());
  if (!file) return std::string::npos;
  chmUnitInfo unit{};
  std::string table(40, '\0');
  const bool found = chm_resolve_object(file,
                                        "::DataSpace/Storage/MSCompressed/Transform/"
                                        "{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/InstanceData/ResetTable",
                                        &unit) == CHM_RESOLVE_SUCCESS &&
                     chm_retrieve_object(file, &unit, reinterpret_cast<unsigned char*>(table.data()), 0, 40) == 40;
  chm_close(file);
  return found ? bytes.find(table) : std::string::npos;
}

TEST(HelpFileReader, ADamagedBlockLengthIsRefused) {
  // chmlib sizes its block buffers by the low 32 bits of the length and
  // reads past them by the rest (found by fuzzing); it divides by the length.
  const std::string built = ORVEN_DATA_FILES_DIR "/FenloHlpUK.chm";
  ASSERT_TRUE(ChmFile(built).IsOpen());
  std::string bytes = Bytes(built);
  const std::size_t table = ResetTableOffset(built, bytes);
  ASSERT_NE(table, std::string::npos);

  const std::string damaged = (std::filesystem::temp_directory_path() / "orven-damaged-help.chm").string();
  for (const auto& [at, value] : {std::pair{36, '\x09'}, std::pair{33, '\0'}}) {
    std::string copy = bytes;
    copy[table + at] = value;
    std::ofstream(damaged, std::ios::binary | std::ios::trunc) << copy;
    const ChmFile file(damaged);
    EXPECT_FALSE(file.IsOpen()) << "block length byte " << at;
    EXPECT_FALSE(file.TopicOf(0));
  }
  std::filesystem::remove(damaged);
}

TEST(HelpFileReader, AHugeDirectoryChunkIsNotAskedFor) {
  // Found by fuzzing: chmlib allocates a directory chunk of the length the
  // directory header names, 4 GiB for a damaged one, and then reads it.
  const std::string built = ORVEN_DATA_FILES_DIR "/FenloHlpUK.chm";
  std::string bytes = Bytes(built);
  std::uint64_t directory = 0;
  for (int k = 7; k >= 0; --k) directory = (directory << 8) | static_cast<unsigned char>(bytes[0x48 + k]);
  ASSERT_EQ(bytes.compare(directory, 4, "ITSP"), 0);
  const std::string damaged = (std::filesystem::temp_directory_path() / "orven-damaged-directory.chm").string();
  bytes.replace(directory + 0x10, 4, "\xff\xff\xff\x7f");
  std::ofstream(damaged, std::ios::binary | std::ios::trunc) << bytes;
  // chmlib opens it; the reader must not hand it over at all.
  EXPECT_FALSE(ChmFile(damaged).IsOpen());
  std::filesystem::remove(damaged);
}

}  // namespace
}  // namespace orven

#endif
