/*
 * Keeps the cells the user typed apart from computed ones. SetTyped writes a value to both the
 * typed copy and the stand table, and ClearComputedValues resets every other cell. Two counters
 * track typed cells by variable group.
 */
#include "projection/ProjectionTables.h"

#include "model/Sentinel.h"

namespace orven {

void ProjectionTables::ClearComputedValues() {
  for (int k = 0; k < VariableRows; ++k) {
    const double cleared = k == IterationRow ? Sentinel : 0.0;
    for (int i = 0; i < YearSlots; ++i)
      StandTable[k][i] = userFixed_[k][i] ? typedValue_[k][i] : cleared;
  }
}

void ProjectionTables::ClearUserFixed() {
  for (auto& row : userFixed_) row.fill(false);
  thinTypedCount_ = 0;
  stateTypedCount_ = 0;
}

void ProjectionTables::SetTyped(int variable, int yearIndex, double value) {
  if (!userFixed_[variable][yearIndex]) {
    userFixed_[variable][yearIndex] = true;
    ++(IsStateVariable(variable) ? stateTypedCount_ : thinTypedCount_);
  }
  // Typing into the same cell again replaces the value but counts the cell only once.
  typedValue_[variable][yearIndex] = StandTable[variable][yearIndex] = value;
}

bool ProjectionTables::ClearTyped(int variable, int yearIndex) {
  if (!userFixed_[variable][yearIndex]) return false;
  userFixed_[variable][yearIndex] = false;
  --(IsStateVariable(variable) ? stateTypedCount_ : thinTypedCount_);
  // The stand table keeps the old value until the next ClearComputedValues zeroes it.
  return true;
}

}  // namespace orven
