#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "session/Session.h"
#include "model/GrowthModel.h"
#include "projection/RegimeControls.h"
#include "support/ParameterFileFixture.h"
#include "support/DamagedFiles.h"
#include "support/StandardWalk.h"

namespace orven::test {

// The shipped parameter file, read once as the program reads it at start-up.
// Tests depend on its behaviour, never on its numbers.
inline const ParameterStore& ShippedStore() {
  static const ParameterStore store = [] {
    ParameterStore s;
    if (!ReadParametersAtStartUp(s, ORVEN_PARAMETER_FILE, Language::English).found)
      ADD_FAILURE() << "no parameter file at " ORVEN_PARAMETER_FILE;
    return s;
  }();
  return store;
}

// The grid cell of a variable in the row of an age; {-1, -1} when not shown.
inline std::pair<int, int> CellOf(const Session& s, ResultGrid grid, int variable, int age) {
  std::pair<int, int> cell{-1, -1};
  const auto columns = s.ColumnsOf(grid);
  for (std::size_t c = 0; c < columns.size(); ++c)
    if (columns[c] == variable) cell.first = static_cast<int>(c);
  for (int r = 1; r <= s.Tables.TableRowCount; ++r)
    if (s.Tables.RowAges[r - 1] == age) cell.second = r;
  return cell;
}

// Types a text into a result grid cell and moves on, as a user does.
inline void TypeCell(Session& s, ResultGrid grid, int variable, int age, const std::string& text) {
  auto [column, row] = CellOf(s, grid, variable, age);
  ASSERT_GE(column, 0) << "variable " << variable << " is not a column";
  ASSERT_GE(row, 1) << "age " << age << " is not a row";
  GridSelectCell(s.Typing);
  s.GridSetEditText(grid, column, row, text);
  s.CommitEdit(grid);
}

// The first age after the table's first year at which the stand is thinned.
inline int SecondThinningAge(const Session& s) {
  for (int r = 2; r < s.Tables.TableRowCount; ++r)
    if (s.Tables.IsThinningAge(s.Tables.RowAges[r - 1])) return s.Tables.RowAges[r - 1];
  return -1;
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

inline std::string DamagedMessage(Language language, int line, const std::string& path) {
  return language == Language::English
             ? "   Invalid numeric input in line " + std::to_string(line) + " of the settings file:   \r\n   " +
                   path + "   "
             : "   Ugyldigt tal i linje " + std::to_string(line) + " i indstillingsfilen:   \r\n   " + path + "   ";
}

}  // namespace orven::test
