#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "catalogue/VariableCatalogue.h"

namespace orven {

inline constexpr int YearSlots = 250;     // year index = age - TableStartAge
inline constexpr int IterationRow = 46;   // solver iterations of the year's last search

template <class T>
using VariableYearTable = std::array<std::array<T, YearSlots>, VariableRows>;

// The growth-and-yield table being prepared: every variable of every year,
// the typed-value and red-value flags, the thinning ages and the grid rows.
// Fixed size: nothing is allocated per projection.
struct ProjectionTables {
  VariableYearTable<double> StandTable{};  // [variable][year index]
  VariableYearTable<bool> ValueError{};    // outside the plausible range: shown in red

  std::int32_t TableStartAge = 20;
  std::int32_t TableEndAge = 80;

  // The thinning ages in four forms that always agree.
  std::array<std::int32_t, YearSlots> ThinAges{};  // as generated; unused entries -1
  std::uint16_t ThinAgeCount = 0;
  std::bitset<256> ThinAgeSet;                     // ages above 255 are never members
  std::array<bool, YearSlots> IsThinYear{};        // by year index
  std::int32_t ThinIntervalYears = 5;
  std::int32_t ThinIntervalDivisor = 10;

  std::int32_t TableRowCount = 0;                  // data rows of the result grids
  std::array<std::uint8_t, YearSlots> RowAges{};   // entry r - 1: the age shown in grid row r

  ProjectionTables() { ThinAges.fill(-1); }

  double& Value(int variable, int yearIndex) { return StandTable[variable][yearIndex]; }
  double Value(int variable, int yearIndex) const { return StandTable[variable][yearIndex]; }
  // Typed by the user, an input of the projection.
  bool Typed(int variable, int yearIndex) const { return userFixed_[variable][yearIndex]; }
  double TypedValue(int variable, int yearIndex) const { return typedValue_[variable][yearIndex]; }

  bool IsThinningAge(int age) const { return age >= 0 && age <= 255 && ThinAgeSet.test(age); }
  int LastYearIndex() const { return TableEndAge - TableStartAge; }

  // Zeroes every computed cell (the iteration row: the sentinel); typed cells
  // get their typed value back.
  void ClearComputedValues();
  // Stores a typed value; a cell not typed before is counted.
  void SetTyped(int variable, int yearIndex, double value);
  // Forgets one typed value; false when the cell held none.
  bool ClearTyped(int variable, int yearIndex);
  // Forgets every typed value and the typed-value bookkeeping.
  void ClearUserFixed();

  // Typed values of variables HD1 .. RTA1 count as first-year state, all
  // others as thinning values.
  static bool IsStateVariable(int variable) { return variable >= HD1 && variable <= RTA1; }
  std::int32_t StateTypedCount() const { return stateTypedCount_; }  // typed cells among HD1 .. RTA1
  std::int32_t ThinTypedCount() const { return thinTypedCount_; }    // typed cells among D2 .. RTA3
  bool StateTableTyped() const { return stateTypedCount_ > 0; }  // a value typed into the first-year state
  bool ThinTableTyped() const { return thinTypedCount_ > 0; }    // ... into the thinning or remaining grid
  bool AnyTyped() const { return StateTableTyped() || ThinTableTyped(); }

private:
  VariableYearTable<bool> userFixed_{};
  VariableYearTable<double> typedValue_{};  // the value typed, where userFixed_
  std::int32_t thinTypedCount_ = 0;
  std::int32_t stateTypedCount_ = 0;
};

}  // namespace orven
