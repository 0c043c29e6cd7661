/*
 * Works out, from the session's workflow and from what is typed into its result tables, which
 * controls of the species-and-site page are shown and which are enabled. ShowStep4 picks the
 * step-4 inputs for the chosen site method. SiteControls combines that choice with each step's
 * enabling and two locks: any typed table value, and typed thinnings. The result is a snapshot, so
 * it must be computed again after the session changes.
 */
#include "session/SitePageControls.h"

#include "session/Session.h"

namespace orven {

// Any other item, including no choice at all, shows the inventory grid; each of the three height
// or class methods also shows the stand-age input.
Step4Inputs ShowStep4(int siteMethod) {
  Step4Inputs shown;
  switch (siteMethod) {
    case StandHeightAtAge: shown.SiteIndexBox = shown.StandHeight = shown.StandAge = true; break;
    case ClassicalSiteClass: shown.SiteIndexBox = shown.SiteClass = shown.StandAge = true; break;
    case ClassicalYieldClass: shown.SiteIndexBox = shown.YieldClass = shown.StandAge = true; break;
    case SoilTexture: shown.Soil = true; break;
    default: shown.Inventory = true; break;
  }
  return shown;
}

SitePageControls SiteControls(const Session& session) {
  const Workflow& steps = session.Steps;
  // Typed table values lock the site inputs; typed thinnings also lock the
  // inputs that shape every year after the first.
  const bool locked = session.Tables.AnyTyped();
  const bool thinningsTyped = session.Tables.ThinTableTyped();

  SitePageControls c;
  c.Shown = ShowStep4(session.SiteView.Inputs.rgSiteQuality);
  c.A0BoxShown = session.SiteView.ShowA0param;
  c.Species = steps.StepEnabled[1] && !locked;
  c.SiteQuality = steps.StepEnabled[2] && !locked;
  c.Height = steps.StepEnabled[3] && !locked;
  c.SiteInputs = steps.StepEnabled[4] && !locked;
  // These three depend on typed thinnings instead of the general lock.
  c.Gcorrection = steps.StepEnabled[4] && !thinningsTyped;
  c.Volume = steps.StepEnabled[5] && !thinningsTyped;
  c.HelpButton = steps.StepEnabled[1] && !thinningsTyped;
  c.SiteQualityBox = !locked;
  c.A0Box = !locked;
  // A0Keyed follows the user's fixed parameter even while locked; only the edit itself is locked.
  c.A0Keyed = session.Site.UserA0Fixed;
  c.A0Edit = session.Site.UserA0Fixed && !locked;
  // Index 0 is unused; only steps 1 to 5 are copied.
  for (int step = 1; step <= 5; ++step) {
    c.StepEnabled[step] = steps.StepEnabled[step];
    c.StepBlue[step] = steps.LabelBlue[step];
  }
  return c;
}

}  // namespace orven
