/*
 * Tests the rules that decide which controls of the site page are shown, enabled and highlighted,
 * computed by SiteControls from a Session. Each test drives the session through its click and
 * entry handlers and then recomputes a fresh SitePageControls, so the result depends only on
 * session state. The steps open in order: species, site-quality method, height, site inputs, and
 * then volume. ShowStep4 maps a site-quality method number to the set of step-4 inputs. Typed
 * table values close the controls they would contradict.
 */
#include "session/SitePageControls.h"

#include "session/SessionFixture.h"

namespace orven {
namespace {

using test::ShippedStore;

// Each row is compared whole, through Step4Inputs equality, so a method that shows one input too
// many fails as surely as one that shows too few.
TEST(SitePageControls, EachSiteMethodShowsItsOwnInputs) {
  struct Case {
    int method;
    Step4Inputs shown;
  };
  const Case cases[] = {
      {-1, {.Inventory = true}},  // the layout of a reset page
      {RepeatedInventories, {.Inventory = true}},
      {StandHeightAtAge, {.SiteIndexBox = true, .StandHeight = true, .StandAge = true}},
      {ClassicalSiteClass, {.SiteIndexBox = true, .SiteClass = true, .StandAge = true}},
      {ClassicalYieldClass, {.SiteIndexBox = true, .YieldClass = true, .StandAge = true}},
      {SoilTexture, {.Soil = true}},
  };
  // The method number goes into the failure message so that a failing row can be told apart from
  // the others in the loop.
  for (const Case& c : cases) EXPECT_EQ(ShowStep4(c.method), c.shown) << "method " << c.method;
}

// A fresh session has only step 1 open and highlighted. Every later control stays closed until the
// step before it is answered.
TEST(SitePageControls, StepsOpenTheControlsOneAfterAnother) {
  Session s(ShippedStore(), Language::English, '.');
  SitePageControls c = SiteControls(s);
  EXPECT_TRUE(c.Species && c.HelpButton && c.SiteQualityBox);
  EXPECT_FALSE(c.SiteQuality || c.Height || c.SiteInputs || c.Gcorrection || c.Volume);
  EXPECT_FALSE(c.A0BoxShown);
  EXPECT_TRUE(c.StepEnabled[1] && c.StepBlue[1]);
  EXPECT_FALSE(c.StepEnabled[2]);

  // Species index 0 and the stand-height-at-age method open the site-quality and height controls.
  // The highlight moves past step 2 straight to step 3.
  s.rgSpeciesClick(0);
  s.rgSiteQualityClick(StandHeightAtAge);
  c = SiteControls(s);
  EXPECT_TRUE(c.SiteQuality && c.Height);
  EXPECT_FALSE(c.SiteInputs);
  EXPECT_TRUE(c.Shown.StandHeight);
  EXPECT_FALSE(c.StepBlue[2]);
  EXPECT_TRUE(c.StepBlue[3]);

  // A chosen height opens the site inputs and the correction control. Volume stays closed until
  // SiteInputEntered reports a value, and then the highlight moves from step 4 to step 5.
  s.rgHeightClick(0);
  c = SiteControls(s);
  EXPECT_TRUE(c.SiteInputs && c.Gcorrection);
  EXPECT_FALSE(c.Volume);
  s.SiteInputEntered();
  c = SiteControls(s);
  EXPECT_TRUE(c.Volume && c.StepBlue[5]);
  EXPECT_FALSE(c.StepBlue[4]);
}

// ShowA0param only shows the parameter box. Each call to ChangeA0parameterSettings toggles the
// keyed-in mode, so the second call closes the edit field again.
TEST(SitePageControls, TheGrowthParameterFieldFollowsTheKeyedInMode) {
  Session s(ShippedStore(), Language::English, '.');
  s.SiteView.ShowA0param = true;
  SitePageControls c = SiteControls(s);
  EXPECT_TRUE(c.A0BoxShown && c.A0Box);
  EXPECT_FALSE(c.A0Keyed || c.A0Edit);

  s.ChangeA0parameterSettings();
  c = SiteControls(s);
  EXPECT_TRUE(c.A0Keyed && c.A0Edit);
  s.ChangeA0parameterSettings();
  EXPECT_FALSE(SiteControls(s).A0Edit);
}

TEST(SitePageControls, TypedTableValuesLockTheSiteInputs) {
  Session s(ShippedStore(), Language::English, '.');
  // After the full walk, the keyed-in toggle opens A0Edit. This lets the assertion below show that
  // it was open before any cell was typed.
  test::WalkThrough(s, {});
  s.ChangeA0parameterSettings();
  SitePageControls open = SiteControls(s);
  ASSERT_TRUE(open.Species && open.SiteInputs && open.Volume && open.Gcorrection && open.A0Edit);

  // A typed first-year value locks what the table was estimated from.
  test::TypeCell(s, ResultGrid::BeforeThin, D1, s.Tables.TableStartAge, "12");
  ASSERT_TRUE(s.Tables.StateTableTyped() && !s.Tables.ThinTableTyped());
  SitePageControls c = SiteControls(s);
  EXPECT_FALSE(c.Species || c.SiteQuality || c.Height || c.SiteInputs || c.SiteQualityBox || c.A0Box || c.A0Edit);
  EXPECT_TRUE(c.Volume && c.Gcorrection && c.HelpButton);
  EXPECT_TRUE(c.A0Keyed);  // the field still says which parameter is used

  // Typed thinnings lock the growth inputs as well.
  s.ClearTable();
  // ClearTable removes the typed first-year value, so only the typed thinning is in force for the
  // second half of the test.
  const int age = test::SecondThinningAge(s);
  test::TypeCell(s, ResultGrid::Thinning, G2, age, "3");
  ASSERT_TRUE(!s.Tables.StateTableTyped() && s.Tables.ThinTableTyped());
  c = SiteControls(s);
  // Unlike a typed first-year value, a typed thinning also closes volume, the correction control
  // and the help button.
  EXPECT_FALSE(c.Species || c.Volume || c.Gcorrection || c.HelpButton);
  // The step numbers keep showing the workflow.
  EXPECT_TRUE(c.StepEnabled[1] && c.StepEnabled[5]);
}

}  // namespace
}  // namespace orven
