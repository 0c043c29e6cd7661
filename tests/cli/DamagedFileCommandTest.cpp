// Damaged settings files handed to orven-table from outside: whatever the
// bytes, the program ends with status 0 and a table, 1 with the message that
// names the damaged line, or 2 when the file cannot be read; never a crash.

#include <gtest/gtest.h>

#include <random>

#include "CommandSupport.h"
#include "support/DamagedFiles.h"

namespace orven {
namespace {

// The line named by "Invalid numeric input in line N of the settings file:
// FILE", the whole of standard error; 0 when it says anything else.
int DamagedLine(const std::string& err, const std::string& file) {
  const std::string head = "Invalid numeric input in line ", tail = " of the settings file: " + file + "\n";
  if (err.rfind(head, 0) != 0 || err.size() <= head.size() + tail.size() ||
      err.compare(err.size() - tail.size(), tail.size(), tail) != 0)
    return 0;
  const std::string number = err.substr(head.size(), err.size() - head.size() - tail.size());
  if (number.find_first_not_of("0123456789") != std::string::npos || number.size() > 6) return 0;
  return std::stoi(number);
}

struct Outcome {
  int status;       // -1 when the program did not exit by itself
  std::string out, err;
  int damagedLine;  // the line the message names; 0 without it
};

class DamagedFileCommandTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    const Session table = test::GoodTable(test::ProgramStore());
    good = new std::vector<std::string>(test::FileLines(table.SettingsFileText()));
    exported = new std::string(table.ExportText(TabDelimiter));
  }
  static void TearDownTestSuite() {
    delete good;
    delete exported;
  }

  // Runs orven-table on the bytes and checks what every outcome must satisfy.
  Outcome Run(const std::string& bytes) {
    const std::string file = folder.Write("damaged.orven", bytes);
    const test::CommandOutcome command = test::RunOrvenTable(folder, "--english '" + file + "'");
    Outcome run{command.status, command.out, command.err, 0};
    switch (run.status) {
      case 0:
        EXPECT_EQ(run.out.rfind("T\t", 0), 0u) << "no table header";
        EXPECT_EQ(run.err.find("Invalid numeric input"), std::string::npos);
        break;
      case 1:
        EXPECT_EQ(run.out, "");
        run.damagedLine = DamagedLine(run.err, file);
        EXPECT_GT(run.damagedLine, 0) << run.err;
        break;
      case 2:
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err, "");
        break;
      default: ADD_FAILURE() << "status " << run.status << ", standard error:\n" << run.err.substr(0, 2000);
    }
    return run;
  }
  void ExpectDamagedAt(const std::string& bytes, int line) {
    const Outcome run = Run(bytes);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.damagedLine, line);
  }
  static std::vector<std::string> With(int line, const std::string& text) {
    std::vector<std::string> lines = *good;
    lines[line - 1] = text;
    return lines;
  }

  static std::vector<std::string>* good;
  static std::string* exported;
  test::TemporaryFolder folder;
};

std::vector<std::string>* DamagedFileCommandTest::good = nullptr;
std::string* DamagedFileCommandTest::exported = nullptr;

// Every damaged copy ends with status 1 and the message naming its line; the
// copies that still read give a table.
TEST_F(DamagedFileCommandTest, EveryDamagedCopyNamesItsLine) {
  ASSERT_EQ(good->size(), 38u);
  EXPECT_EQ(Run(test::JoinLines(*good)).status, 0);
  for (const test::DamagedFile& damaged : test::DamagedFileCases(*good, *exported)) {
    SCOPED_TRACE(damaged.name);
    const Outcome run = Run(damaged.bytes);
    EXPECT_EQ(run.status, damaged.line == 0 ? 0 : 1);
    EXPECT_EQ(run.damagedLine, damaged.line);
  }
}

TEST_F(DamagedFileCommandTest, TruncatedInsideALine) {
  // That line, or a later one, is named, or the part kept still reads.
  const std::string whole = test::JoinLines(*good);
  std::size_t offset = 0;
  for (std::size_t line = 1; line <= good->size(); ++line) {
    const std::size_t length = (*good)[line - 1].size();
    SCOPED_TRACE(line);
    const Outcome run = Run(whole.substr(0, offset + length / 2));
    if (run.status == 1) {
      EXPECT_GE(run.damagedLine, std::max<int>(3, static_cast<int>(line)));
    }
    offset += length + 2;
  }
}

TEST_F(DamagedFileCommandTest, RandomBytes) {
  std::mt19937 random(6151);
  const std::string whole = test::JoinLines(*good);
  for (int k = 0; k < 24; ++k) {
    std::string bytes;
    if (k % 2 == 0) {
      bytes.resize(1 + random() % 3000);
      for (char& byte : bytes) byte = static_cast<char>(random());
    } else {
      // A good file with a few bytes overwritten: it mostly still reads.
      bytes = whole;
      for (int n = 0; n < 4; ++n) bytes[random() % bytes.size()] = static_cast<char>(random());
    }
    SCOPED_TRACE(k);
    Run(bytes);
  }
}

TEST_F(DamagedFileCommandTest, HugeLinesAndFiles) {
  // A long description is text only; long blank lines after the settings are skipped.
  EXPECT_EQ(Run(test::JoinLines(With(2, std::string(2'000'000, 'a')))).status, 0);
  std::vector<std::string> lines = *good;
  lines.push_back(std::string(2'000'000, ' '));
  EXPECT_EQ(Run(test::JoinLines(lines)).status, 0);
  // A number of a million digits, a line of a million numbers, a million lines.
  ExpectDamagedAt(test::JoinLines(With(20, std::string(1'000'000, '7'))), 20);
  std::string ages = "  3";
  while (ages.size() < 1'000'000) ages += " 40";
  EXPECT_EQ(Run(test::JoinLines(With(34, ages))).status, 0);
  EXPECT_EQ(Run(test::JoinLines(*good) + std::string(1'000'000, '\n')).status, 0);
  // A file larger than any settings file cannot be read.
  const Outcome run = Run(std::string(17 * 1024 * 1024, '1'));
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err.find("The file could not be read"), 0u);
}

}  // namespace
}  // namespace orven
