/*
 * Advances the numbered steps of the workflow. Enabling a step marks the one before it as done. A
 * step number turns blue only when it is reached while still pending, and it then takes the blue
 * from its predecessor. DisableAll resets all three arrays, so every step is pending again.
 */
#include "session/Workflow.h"

namespace orven {

void Workflow::DisableAll() {
  StepPending.fill(true);
  StepEnabled.fill(false);
  LabelBlue.fill(false);
  TargetGGroupEnabled = ThinningGroupEnabled = false;
  FinalEnabled = false;
}

void Workflow::EnableStep(int step) {
  if (step < 1 || step > Steps) return;
  if (StepPending[step]) {
    LabelBlue[step] = true;
    // Re-enabling a step that is already done leaves it grey and does not touch its neighbour's
    // colour.
    if (step > 1) LabelBlue[step - 1] = false;
  } else {
    LabelBlue[step] = false;
  }
  // Step 1 has no predecessor to mark done.
  if (step > 1) StepPending[step - 1] = false;
  StepEnabled[step] = true;
}

void Workflow::EnableStep7(bool firstLastPreset) {
  // The same pattern as EnableStep with step 6 as the predecessor; EnableStep7b alone enables the
  // step without touching the labels.
  LabelBlue[7] = StepPending[7];
  if (StepPending[7]) LabelBlue[6] = false;
  StepPending[6] = false;
  EnableStep7b(firstLastPreset);
}

void Workflow::EnableStep7b(bool firstLastPreset) {
  StepEnabled[7] = true;
  ThinningGroupEnabled = firstLastPreset;
  TargetGGroupEnabled = !firstLastPreset;
}

bool Workflow::EnableStep8(bool typedValuesExist) {
  // While values are typed, step 8 and its neighbours keep their state.
  if (typedValuesExist) return false;
  if (StepPending[8]) {
    LabelBlue[8] = true;
    LabelBlue[7] = false;
  } else {
    LabelBlue[8] = false;
  }
  StepPending[7] = false;
  StepEnabled[8] = true;
  return true;
}

void Workflow::EnableStepFinalLabels() {
  // Only step 10 is marked done; step 9's marks are left as they are.
  StepPending[10] = false;
  LabelBlue[10] = false;
  FinalEnabled = true;
}

}  // namespace orven
