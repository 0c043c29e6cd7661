#pragma once

namespace orven {

// How a checked edit field lost (or got) the keyboard focus, as the view
// reports it.
enum class FocusMove { ToControl, ToPopupMenu, ToMenuBar, ToOtherWindow };

// A menu, the menu bar or another window taking the focus is no leaving of
// the field: the user comes back to it. Only a move to another control of
// the window enters or leaves a field.
bool MovesBetweenFields(FocusMove move);

// Whether losing the focus leaves the field and runs its check. A disabled
// field, or one hidden with its page (the page change ran the check
// already), is not checked.
bool FieldCheckRuns(FocusMove move, bool enabled, bool visible);

}  // namespace orven
