#pragma once

// Damaged copies of one good settings file, and the line the damaged-file
// message must name: run by the session suite (Open and the recent file) and
// by the command-line suite (exit status and standard error).

#include <algorithm>
#include <string>
#include <vector>

#include "support/StandardWalk.h"

namespace orven::test {

// The lines of a settings file without their CRLF.
inline std::vector<std::string> FileLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

inline std::string JoinLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// Beech by site class, a first/last-thinning regime (ramp 25 to 60) with
// constraints, the table from 20 to 100 years, and one typed first-year
// diameter: 37 settings lines and the typed-value line 38.
inline Session GoodTable(const ParameterStore& store) {
  Session s(store, Language::English, '.');
  WalkThrough(s, {Beech, ClassicalSiteClass, true, 0, true, false, "100", true});
  s.InitStateEntered();
  for (int row = 0; row < InitStateRows; ++row)
    if (InitStateVariableOfRow(row, s.DominantHeight()) == D1) s.InitStateCells[static_cast<std::size_t>(row)] = "7.5";
  s.ReadInitialState();
  s.TakeMessages();
  return s;
}

struct DamagedFile {
  std::string name;
  std::string bytes;
  int line;  // the line the message names; 0: the file reads
};

inline std::vector<DamagedFile> DamagedFileCases(const std::vector<std::string>& good, const std::string& exported) {
  std::vector<DamagedFile> cases;
  auto with = [&](int line, const std::string& text) {
    std::vector<std::string> lines = good;
    lines[static_cast<std::size_t>(line - 1)] = text;
    return JoinLines(lines);
  };

  // Truncated after any line: lines 1 and 2 are text, line 3 holds the first
  // number; without its typed values the file is complete.
  for (std::size_t kept = 0; kept <= 37; ++kept)
    cases.push_back({"kept " + std::to_string(kept) + " lines",
                     JoinLines({good.begin(), good.begin() + static_cast<long>(kept)}),
                     kept == 37 ? 0 : std::max(3, static_cast<int>(kept) + 1)});

  // A letter in any number field: lines 3 to 34 and the typed-value line 38
  // hold numbers before their labels.
  std::vector<int> numberLines;
  for (int line = 3; line <= 34; ++line) numberLines.push_back(line);
  numberLines.push_back(38);
  for (int line : numberLines) {
    const std::string& text = good[static_cast<std::size_t>(line - 1)];
    const std::size_t end = std::min(text.find('{'), text.size());
    for (std::size_t start = text.find_first_not_of(' '); start < end;) {
      const std::size_t stop = std::min(text.find(' ', start), end);
      for (const char* letter : {"x", "O"})
        cases.push_back({"line " + std::to_string(line) + ", " + letter + " at " + std::to_string(start),
                         with(line, text.substr(0, start) + letter + text.substr(start + 1)), line});
      start = text.find_first_not_of(' ', stop);
    }
  }

  struct Replaced {
    int line;
    const char* text;
    int damaged;  // 0: the file reads
  };
  const Replaced replaced[] = {
      // Radio items outside their group; no item chosen (-1) is a value of every group.
      {3, "  7", 3}, {3, " -2", 3}, {4, "  5", 4}, {5, "  2", 5}, {7, "  4", 7}, {8, "  2", 8},
      {9, "  3  20.0000", 9}, {10, "  2", 10}, {11, "  2", 11}, {12, "  3", 12}, {12, " -2", 12},
      {11, " -1", 0},
      // Ages that cannot make a table.
      {24, "        25", 24},   // last thinning not after the first
      {25, "        15", 25},   // the table starts before 16 years
      {25, "       250", 25},   // no room for a second year
      {26, "        20", 26},   // the table ends where it starts
      {26, "       251", 26},   // beyond the 250 years of the table
      {27, "         0", 27}, {27, "       201", 27},  // constant interval outside 1..200
      {28, "         0", 28}, {28, "       201", 28},  // divisor outside 1..200
      {34, " 17   20 22", 34},  // fewer ages than announced
      {34, "251   20 22", 34},  // more ages than years
      // Values out of range.
      {3, " 99", 3}, {4, "-7", 4}, {12, " 2147483648", 12},
      {22, " -2147483648", 0},  // the stand age is taken as written
      {23, " 9999999999", 23}, {25, "        -5", 25}, {26, "      9999", 26},
      {34, "999   20 30", 34}, {34, "  2   999999999999999999999 30", 34},
  };
  for (const Replaced& r : replaced)
    cases.push_back({"line " + std::to_string(r.line) + " \"" + r.text + "\"",
                     with(r.line, std::string(r.text) + "      {label}"), r.damaged});

  // Typed values: a number that does not fit is damage; a value no user can
  // type is skipped.
  const Replaced typed[] = {
      {38, "  3   1  1.000000E+9999", 38}, {38, "  3   1  nan", 38}, {38, "  3 99999999999999999999  1.0", 38},
      {38, " 47   1  1.000000E+0001", 0},  // beyond the catalogue
      {38, " -1   1  1.000000E+0001", 0},
      {38, " 46   1  1.000000E+0001", 0},  // no variable
      {38, "  6   1  1.000000E+0002", 0},  // V1 is always computed
      {38, "  3   0  1.000000E+0001", 0},  // before the first year
      {38, "  3 251  1.000000E+0001", 0},  // after the last slot
  };
  for (const Replaced& r : typed)
    cases.push_back({"typed value \"" + std::string(r.text) + "\"", with(r.line, r.text), r.damaged});

  // Whole files that are no settings file.
  std::string binary;
  for (int k = 0; k < 3 * 256; ++k) binary += static_cast<char>(k);
  cases.push_back({"empty", "", 3});
  cases.push_back({"binary", binary, 3});
  cases.push_back({"an export", exported, 3});
  return cases;
}

}  // namespace orven::test
