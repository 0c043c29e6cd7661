/*
 * Field checks run only when focus moves to another control of an enabled, visible field.
 */
#include "session/FieldLeaving.h"

namespace orven {

bool MovesBetweenFields(FocusMove move) { return move == FocusMove::ToControl; }

bool FieldCheckRuns(FocusMove move, bool enabled, bool visible) {
  return MovesBetweenFields(move) && enabled && visible;
}

}  // namespace orven
