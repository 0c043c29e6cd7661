// Leaving a field and leaving a page: the focused field's check comes first,
// a refused value keeps the page, and the site page's estimate and note come
// before the change.
#include "session/SessionFixture.h"

#include "session/Navigation.h"

namespace orven {
namespace {

using test::Local;
using test::ShippedStore;
using test::Walk;
using test::WalkSteps;

// Beech, stand height at an age, dominant heights: step 4 open on the site page.
void OpenStepFour(Session& s) {
  // A default walk with only the site method changed.
  Walk walk;
  walk.method = StandHeightAtAge;
  const auto steps = WalkSteps(walk);
  // Runs only the first three of the walk's steps, leaving step four open on the site page.
  for (int i = 0; i < 3; ++i) steps[static_cast<std::size_t>(i)](s);
  // Drains the walk's messages so each test counts only its own.
  s.TakeMessages();
}

TEST(PageChange, ARefusedFieldKeepsThePageItsSettingAndTheEstimate) {
  Session s(ShippedStore());
  OpenStepFour(s);
  // A keyed-in parameter would give a note if the page were left, so one message alone proves the
  // page stayed.
  s.ChangeA0parameterSettings();  // the keyed-in parameter: leaving the page gives a note
  s.TakeMessages();
  const double height = s.SiteValues.StandHeight;
  // PageChanging returns false for the refused "99", so the change is cancelled.
  EXPECT_FALSE(s.PageChanging(PageId::Site, PageId::Thinning, FocusedEdit{"edtStandHeight", "99"}));
  const MessageList messages = s.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);  // the refusal alone: the page was not left
  EXPECT_EQ(messages[0].Kind, MessageKind::Error);
  // The error quotes the refused text in parentheses.
  EXPECT_NE(messages[0].Text.find("(99)"), std::string::npos);
  // The refused value neither replaces the height nor marks it keyed.
  EXPECT_EQ(s.SiteValues.StandHeight, height);
  EXPECT_FALSE(s.SiteValues.StandHeightKeyed);
}

TEST(PageChange, AValidValueIsTakenBeforeTheSitePageIsEstimatedAndLeft) {
  // Three sessions reach the same site page; only notTyped keeps the default stand height.
  Session left(ShippedStore()), typedFirst(ShippedStore()), notTyped(ShippedStore());
  for (Session* s : {&left, &typedFirst, &notTyped}) OpenStepFour(*s);
  // The focused edit's "12" is taken first, then the page is estimated and left.
  EXPECT_TRUE(left.PageChanging(PageId::Site, PageId::Thinning, FocusedEdit{"edtStandHeight", "12"}));
  EXPECT_EQ(left.SiteValues.StandHeight, 12);
  EXPECT_TRUE(left.SiteValues.StandHeightKeyed);
  typedFirst.SiteEditExit(SiteEdit::StandHeight, "12");
  typedFirst.LeaveSitePage();
  notTyped.LeaveSitePage();
  // Matching typedFirst shows the value was applied before the estimate; differing from notTyped
  // shows it mattered.
  EXPECT_EQ(left.Site.A0Parameter, typedFirst.Site.A0Parameter);
  EXPECT_NE(left.Site.A0Parameter, notTyped.Site.A0Parameter);
}

TEST(PageChange, OnlyLeavingTheSitePageGivesTheKeyedInParameterNote) {
  Session s(ShippedStore());
  OpenStepFour(s);
  s.ChangeA0parameterSettings();
  s.TakeMessages();
  const std::array<PageId, 2> moves[] = {
      {PageId::Thinning, PageId::Tables}, {PageId::Description, PageId::Welcome}, {PageId::Site, PageId::Site}};
  for (const auto& [from, to] : moves) {
    EXPECT_TRUE(s.PageChanging(from, to, std::nullopt));
    // None of these moves leaves the site page, so none gives the note.
    EXPECT_TRUE(s.TakeMessages().empty()) << PageIndex(from) << " to " << PageIndex(to);
  }
  // Leaving the site page for any other page gives the single Information note.
  EXPECT_TRUE(s.PageChanging(PageId::Site, PageId::Guide, std::nullopt));
  const MessageList messages = s.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Kind, MessageKind::Information);
}

TEST(PageChange, EachFieldByNameRunsItsOwnCheck) {
  struct Case {
    const char* name;
    std::string text;
    bool taken;
    std::function<bool(const Session&)> applied;
    // The free-list case uses 2 so that the thin-year field accepts a list of ages.
    int thinInterval = 1;  // rgThinInterval: proportional; 2 the free list
  };
  // Only used to write "1.2" in the local number style; each case builds its own session.
  Session probe(ShippedStore());
  // Each refused case checks that its field kept the default; for example, end age 260 is refused
  // and TableEndAge stays 80, and target G 61 leaves 20.
  const Case cases[] = {
      {"edtEndAge", "100", true, [](const Session& s) { return s.Tables.TableEndAge == 100; }},
      {"edtEndAge", "260", false, [](const Session& s) { return s.Tables.TableEndAge == 80; }},
      {"edtStartAge", "25", true, [](const Session& s) { return s.Tables.TableStartAge == 25; }},
      {"edtTargetG", "30", true, [](const Session& s) { return s.Regime.TargetG == 30; }},
      {"edtTargetG", "61", false, [](const Session& s) { return s.Regime.TargetG == 20; }},
      {"edtGcorrection", Local(probe, "1.2"), true,
       [](const Session& s) { return s.Site.GrowthCorrection == 1.2; }},
      {"edtStandAge", "12.0", false, [](const Session& s) { return s.SiteValues.StandAge == 20; }},
      {"edtThinYear", "30, 40", true,
       [](const Session& s) { return s.Tables.ThinAgeCount == 2 && s.Tables.ThinAges[1] == 40; }, 2},
      {"edtThinInterval2", "201", false, [](const Session& s) { return s.Tables.ThinIntervalDivisor == 10; }},
      {"edtNoSuchField", "x", true, [](const Session&) { return true; }},
  };
  for (const Case& c : cases) {
    Session s(ShippedStore());
    s.rgThinIntervalClick(c.thinInterval);
    EXPECT_EQ(s.EditExit(c.name, c.text), c.taken) << c.name << " " << c.text;
    // A taken value leaves no message, and a refused one leaves at least one.
    EXPECT_EQ(s.TakeMessages().empty(), c.taken) << c.name << " " << c.text;
    EXPECT_TRUE(c.applied(s)) << c.name << " " << c.text;
  }
}

TEST(PageChange, ShowingTheTablesOrGraphsPageRecomputesAlsoBeforeTheFinalStep) {
  for (PageId page : {PageId::Tables, PageId::Graphs}) {
    Session s(ShippedStore());
    OpenStepFour(s);
    s.SiteEditExit(SiteEdit::StandHeight, "20");
    s.LeaveSitePage();
    // The final step is still closed, so the checks below show that recomputing does not wait for
    // it.
    ASSERT_FALSE(s.Steps.FinalEnabled);
    const double before = s.Tables.Value(HD1, 0);
    // Showing the thinning page does not recompute, so the first row's HD1 and NoTableComputed
    // stay as they were.
    s.PageShown(PageId::Thinning);
    EXPECT_EQ(s.Tables.Value(HD1, 0), before);
    EXPECT_TRUE(s.NoTableComputed);
    // Showing the tables or graphs page recomputes with the new height of 20, which changes the
    // first row's HD1.
    s.PageShown(page);
    EXPECT_FALSE(s.NoTableComputed) << PageIndex(page);
    EXPECT_NE(s.Tables.Value(HD1, 0), before) << PageIndex(page);
  }
}

}  // namespace
}  // namespace orven
