/*
 * Tests the thinning solver of the projection. A fixed rank order decides which thinning variables
 * are held, typed thinning values are counted per year, and a year's bounds and limits are read
 * from its stand values. A search moves removed basal area G2 and quotient Q1 until one or two
 * targets are met. An evaluation fills a scratch record and, when told to write, copies the
 * thinning into the tables while typed values stay apart. The fixtures share a table projected
 * with a thinning at age 50. The last group types values through the fixture and checks that a
 * projection meets, refuses or reproduces them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "ProjectionFixture.h"
#include "catalogue/VariableCatalogue.h"
#include "projection/ThinningSolver.h"

namespace orven {
namespace {

using test::ProjectionFixture;

// English symbol of a variable, used to name failing cases.
std::string Name(int variable) { return SymbolOf(variable, Language::English); }

// ---------------------------------------------------------------------------
// The rank table

TEST(FixPriorityTest, RanksFollowTheChainAndOrderPairs) {
  // The 18 variables in rank order. FixPriority gives a variable's position and VariableOfPriority
  // maps a position back.
  const std::vector<int> chain = {G2, Q1, D2, N2, G3, N3, D3, Q3, HD3,
                                  Hg3, V3, RTA3, V2, Hg2, HD2, RTA2, F2, F3};
  for (int rank = 0; rank < static_cast<int>(chain.size()); ++rank) {
    EXPECT_EQ(FixPriority(chain[rank]), rank) << Name(chain[rank]);
    EXPECT_EQ(VariableOfPriority(rank), chain[rank]);
  }
  // Variables outside the chain, NoVariable included, all get rank 18, one past the last.
  for (int other : {T, HD1, RTA1, dVtot, NoVariable}) EXPECT_EQ(FixPriority(other), 18) << other;
  // Ranks outside 0..17 map back to G2, the first of the chain.
  for (int rank : {-1, 18, 46}) EXPECT_EQ(VariableOfPriority(rank), G2) << rank;

  using Pair = std::pair<int, int>;
  // The lower rank comes first whatever the order of the arguments.
  EXPECT_EQ(OrderByFixPriority(D2, G2), Pair(G2, D2));
  EXPECT_EQ(OrderByFixPriority(G2, D2), Pair(G2, D2));
  EXPECT_EQ(OrderByFixPriority(D3, G3), Pair(G3, D3));
  EXPECT_EQ(OrderByFixPriority(HD1, T), Pair(HD1, T));  // equal ranks keep their order
}

TEST(FixedThinVariablesTest, CountsTypedThinningAndRemainingStandValuesOnly) {
  ProjectionTables tables;
  // Four values typed in year 3, each at its current value. HD1, before thinning, and dVtot are
  // not counted; D2 and RTA3 are.
  for (int v : {D2, RTA3, HD1, dVtot}) tables.SetTyped(v, 3, tables.Value(v, 3));
  const FixedThinning fixed = FixedThinVariables(tables, 3);
  EXPECT_EQ(fixed.count, 2);
  EXPECT_TRUE(fixed.set.test(D2));
  EXPECT_TRUE(fixed.set.test(RTA3));
  EXPECT_EQ(fixed.set.count(), 2u);
  // Year 4 has nothing typed, so the count is 0.
  EXPECT_EQ(FixedThinVariables(tables, 4).count, 0);
}

// ---------------------------------------------------------------------------
// Ranges and limits read the year's values

// One year of a thinning of 5 of 30 m2/ha, 20 of 300 m3/ha.
struct YearValues {
  // Only year slot 7 is filled; every other cell keeps the table's default. RTA1 is 12 before the
  // thinning and RTA3 is 13 after it.
  YearValues() {
    const std::pair<int, double> values[] = {{D1, 20}, {N1, 800}, {G1, 30}, {V1, 300}, {RTA1, 12},
                                             {G2, 5},  {V2, 20},  {G3, 25}, {RTA3, 13}};
    for (const auto& [v, x] : values) tables.StandTable[v][i] = x;
  }
  ProjectionTables tables;
  RegimeSettings regime;
  const int i = 7;
};

class YearValuesTest : public ::testing::Test, public YearValues {};

TEST_F(YearValuesTest, VariableRangesFollowTheStandBeforeThinning) {
  const struct {
    int variable;
    double min, max;
  } cases[] = {
      {D2, 8, 32},   {N2, 0, 800},  {N3, 0, 800}, {G2, 0, 30},   {G3, 0, 30},
      {V2, 0, 300},  {V3, 0, 300},  {Q1, 0.4, 1.6}, {Q3, 0.4, 1.6}, {RTA3, 5, 200},
      {D3, 5, 80},   {HD3, 1.3, 55},
  };
  // D2 spans 0.4 to 1.6 times D1 = 20, the factors of the Q1 and Q3 ranges. Removed and remaining
  // amounts span 0 to the stand's value before thinning: 800 stems, 30 m2/ha, 300 m3/ha.
  for (const auto& c : cases) {
    const VariableBounds range = VariableRange(tables, i, c.variable);
    EXPECT_DOUBLE_EQ(range.min, c.min) << Name(c.variable);
    EXPECT_DOUBLE_EQ(range.max, c.max) << Name(c.variable);
  }
}

TEST_F(YearValuesTest, LimitsCheckEveryConstraintExceptTheTargetsOwn) {
  struct Case {
    const char* name;
    bool basalArea;
    std::function<void(RegimeSettings&, ProjectionTables&, int)> set;
    bool within;
  };
  // Worked numbers: G2 is 16.7 % of G1 (5 of 30), V2 is 20 and RTA3 is 13, so a limit set just
  // past one of them fails. A minimum is not held against a removal of zero. A remaining-stand
  // limit is not held when the stand before thinning already breaks it. The basal-area measure
  // leaves the G limits unchecked, and the spacing measure leaves the RS limits unchecked.
  const Case cases[] = {
      {"no constraint", true, [](RegimeSettings&, ProjectionTables&, int) {}, true},
      {"V2 above ThinVMax", true, [](RegimeSettings& r, ProjectionTables&, int) { r.ThinVMax = 15; }, false},
      {"V2 below ThinVMin", true, [](RegimeSettings& r, ProjectionTables&, int) { r.ThinVMin = 25; }, false},
      {"no volume removed", true,
       [](RegimeSettings& r, ProjectionTables& t, int i) { r.ThinVMin = 25; t.StandTable[V2][i] = 0; }, true},
      {"share above ThinPctMax", false, [](RegimeSettings& r, ProjectionTables&, int) { r.ThinPctMax = 10; }, false},
      {"share below ThinPctMin", false, [](RegimeSettings& r, ProjectionTables&, int) { r.ThinPctMin = 20; }, false},
      {"no basal area removed", false,
       [](RegimeSettings& r, ProjectionTables& t, int i) { r.ThinPctMin = 20; t.StandTable[G2][i] = 0; }, true},
      {"RTA3 below RemRSMin", true, [](RegimeSettings& r, ProjectionTables&, int) { r.RemRSMin = 14; }, false},
      {"RTA3 above RemRSMax", true, [](RegimeSettings& r, ProjectionTables&, int) { r.RemRSMax = 12.5; }, false},
      {"RTA1 already above RemRSMax", true,
       [](RegimeSettings& r, ProjectionTables& t, int i) { r.RemRSMax = 12.5; t.StandTable[RTA1][i] = 12.6; }, true},
      {"spacing target: RS limits unchecked", false,
       [](RegimeSettings& r, ProjectionTables&, int) { r.RemRSMin = 14; r.RemRSMax = 12.5; }, true},
      {"G3 below RemGMin", false, [](RegimeSettings& r, ProjectionTables&, int) { r.RemGMin = 26; }, false},
      {"G1 already below RemGMin", false,
       [](RegimeSettings& r, ProjectionTables& t, int i) { r.RemGMin = 26; t.StandTable[G1][i] = 25.5; }, true},
      {"G3 above RemGMax", false, [](RegimeSettings& r, ProjectionTables&, int) { r.RemGMax = 24; }, false},
      {"basal-area target: G limits unchecked", true,
       [](RegimeSettings& r, ProjectionTables&, int) { r.RemGMin = 26; r.RemGMax = 24; }, true},
      // Bounds are inclusive: a pass that sets G2 to ThinPctMax per cent of
      // G1 meets a ThinPctMin of the same number.
      {"every value on its bounds, basal-area target", true,
       [](RegimeSettings& r, ProjectionTables& t, int i) {
         t.StandTable[G2][i] = 6;
         r.ThinPctMin = r.ThinPctMax = 100 * 6.0 / 30;
         r.ThinVMin = r.ThinVMax = 20;
         r.RemRSMin = r.RemRSMax = 13;
       },
       true},
      {"every value on its bounds, spacing target", false,
       [](RegimeSettings& r, ProjectionTables& t, int i) {
         t.StandTable[G2][i] = 6;
         // The check reads G3 as stored, so it is set to 24 to agree with G1 - G2 = 30 - 6.
         t.StandTable[G3][i] = 24;
         r.ThinPctMin = r.ThinPctMax = 100 * 6.0 / 30;
         r.ThinVMin = r.ThinVMax = 20;
         r.RemGMin = r.RemGMax = 24;
       },
       true},
  };
  for (const Case& c : cases) {
    // Each case starts from fresh values, so one case's changes cannot leak into the next; all use
    // year slot i = 7.
    YearValues fresh;
    fresh.regime.MeasureIsBasalArea = c.basalArea;
    c.set(fresh.regime, fresh.tables, i);
    EXPECT_EQ(ThinningWithinLimits(fresh.tables, fresh.regime, i), c.within) << c.name;
  }
}

TEST_F(YearValuesTest, RemovingEveryStemMakesTheRemainingStandNegligible) {
  // All 800 stems removed, none left.
  tables.StandTable[N2][i] = 800;
  tables.StandTable[N3][i] = 0;
  // The position is one-based: i + 1 is slot 7. Positions 0, -3 and YearSlots + 1 lie outside and
  // give false.
  const int position = i + 1;
  EXPECT_FALSE(ThinningNegligible(tables, N3, position));  // ranks below N3: G2 Q1 D2 N2 G3
  for (int v : {D3, Q3, HD3, Hg3, V3, RTA3, F3}) EXPECT_TRUE(ThinningNegligible(tables, v, position)) << Name(v);
  for (int outside : {0, -3, YearSlots + 1}) EXPECT_FALSE(ThinningNegligible(tables, F3, outside));
}

// ---------------------------------------------------------------------------
// The chain and the search, on the stand of a projected year

class SolverTest : public ProjectionFixture {
public:
  // Each SolverTest works on a table projected with one thinning at age 50; i is that year's
  // index.
  SolverTest() {
    SetThinningAges({50});
    Project();
  }
  // A thinning is written only while no floating-point fault is pending.
  ThinningContext Context() {
    ClearFloatFaults();
    return ThinningContext(tables, regime, stand);
  }
  const int i = Index(50);
};

// Fill value that marks the scratch entries an evaluation left unwritten.
constexpr double Untouched = 12345;

TEST_F(SolverTest, CandidatesComputeOnlyWhatTheirTargetsNeed) {
  const struct {
    int a, b;
    std::vector<int> computed;
    bool remainingDiameter;
  } cases[] = {
      {Q1, G3, {G3}, false},
      {Q1, N3, {D2, N2, N3}, false},
      {Q1, RTA3, {D2, N2, G3, N3, D3, HD3, Hg3, RTA3}, true},
      {Q1, V2, {D2, N2, G3, N3, D3, HD3, Hg3, V3, V2}, true},
      {G2, Q3, {D2, N2, G3, N3, D3, Q3}, true},
      {G2, Q1, {}, false},
  };
  ThinningContext context = Context();
  // Each case evaluates without writing, with G2 = 3 and Q1 = 0.9 as the free values and the pair
  // (a, b) as targets. Only the variables the targets need are computed. D3 is returned as the
  // remaining diameter only when a target needed it, and is Sentinel otherwise.
  for (const auto& c : cases) {
    ThinningRecord scratch;
    scratch.Value.fill(Untouched);
    const ThinningEvaluation e = EvaluateThinning(context, i, scratch, false, 3, 0.9, c.a, c.b);
    for (int v = HD2; v <= RTA3; ++v) {
      // G2 and Q1 are the evaluation's inputs, so they are left out of the check.
      if (v == G2 || v == Q1) continue;
      const bool computed = std::find(c.computed.begin(), c.computed.end(), v) != c.computed.end();
      EXPECT_EQ(scratch[v] != Untouched, computed) << Name(c.b) << ": " << Name(v);
    }
    EXPECT_EQ(e.achievedA, scratch[c.a]);
    EXPECT_EQ(e.achievedB, scratch[c.b]);
    EXPECT_EQ(e.remainingDiameter, c.remainingDiameter ? scratch[D3] : Sentinel) << Name(c.b);
  }
}

TEST_F(SolverTest, WritingAThinningShowsTheThinningDoneAndKeepsTheTypedValueApart) {
  ThinningContext context = Context();
  // The typed N2 of 111 differs from the thinning written: the table must show N1 - N3 while
  // TypedValue keeps 111.
  tables.SetTyped(N2, i, 111);
  ThinningRecord scratch;
  EvaluateThinning(context, i, scratch, true, 3, 0.9, Q1, RTA3);
  for (int v = HD2; v <= RTA3; ++v) EXPECT_EQ(tables.Value(v, i), scratch[v]) << Name(v);
  EXPECT_NEAR(tables.Value(N1, i) - tables.Value(N3, i), tables.Value(N2, i), 1e-9);
  EXPECT_GT(tables.Value(Hg2, i), 0);
  EXPECT_NEAR(tables.Value(G3, i), tables.Value(G1, i) - 3, 1e-12);
  // The typed value stays the input of the next projection.
  EXPECT_EQ(tables.TypedValue(N2, i), 111);
  // Clearing the computed values brings the typed 111 back as N2's value.
  tables.ClearComputedValues();
  EXPECT_EQ(tables.Value(N2, i), 111);
}

TEST_F(SolverTest, TwoInvalidAmountsDoNotMakeANilThinning) {
  ThinningContext context = Context();
  // With HD1 and V1 both Sentinel, neither V3 nor V1 is a number, and V2 must stay Sentinel rather
  // than become 0.
  tables.StandTable[HD1][i] = Sentinel;  // no remaining height, so no remaining volume
  tables.StandTable[V1][i] = Sentinel;
  ThinningRecord scratch;
  EvaluateThinning(context, i, scratch, true, 3, 0.9, Q1, V2);
  EXPECT_EQ(tables.Value(V3, i), Sentinel);
  EXPECT_EQ(tables.Value(V2, i), Sentinel);
}

TEST_F(SolverTest, ANilThinningRemovesNoVolumeWhateverTheRounding) {
  ThinningContext context = Context();
  ThinningRecord scratch;
  // G2 = 0 removes nothing.
  EvaluateThinning(context, i, scratch, true, 0, 0.9, Q1, V2);
  const double remaining = tables.Value(V3, i);
  ASSERT_GT(remaining, 0);
  // V3 comes from the remaining stand's own diameter and height; rounding
  // may put it a unit in the last place on either side of V1.
  for (double before : {std::nextafter(remaining, 0.0), remaining, std::nextafter(remaining, 1e9)}) {
    tables.StandTable[V1][i] = before;
    EvaluateThinning(context, i, scratch, true, 0, 0.9, Q1, V2);
    // Within one unit in the last place, the removal is read as none: no stems and no volume.
    EXPECT_EQ(tables.Value(N2, i), 0);
    EXPECT_EQ(tables.Value(V2, i), 0) << before - remaining;
  }
  // A remaining volume really above the stand's is still no thinning at all.
  tables.StandTable[V1][i] = remaining * (1 - 1e-6);
  EvaluateThinning(context, i, scratch, true, 0, 0.9, Q1, V2);
  EXPECT_EQ(tables.Value(V2, i), Sentinel);
}

// With Q1 held and G3 = G1 - G2 as target the search is a descent along one
// line: from the best of the grid points at 10 %, 20 % ... 90 % of [0, G1],
// steps of 0.27 * 0.618^k of the range, taken only when strictly better,
// until G3 is met within 1e-6. A different schedule gives other tables.
TEST_F(SolverTest, ALinearTargetFollowsTheGridAndTheStepSchedule) {
  const double G1v = tables.Value(G1, i);
  // The offset of 0.0123 keeps the target off the grid, so the step phase is needed.
  const double target = 0.63 * G1v + 0.0123;
  const auto miss = [&](double G2v) { return std::abs(G1v - G2v - target); };
  // Best grid point at 10 % to 90 % of G1; on a tie the earlier point is kept, since only a
  // strictly smaller miss replaces it.
  double G2v = G1v * 0.1;
  for (int e = 2; e <= 9; ++e)
    if (miss(G1v * 0.1 * e) < miss(G2v)) G2v = G1v * 0.1 * e;
  double step = 0.27;
  int iterations = 0;
  // Each round first shrinks the step by 0.618, so the first step is 0.27 * 0.618 ≈ 0.167 of G1.
  // The round then tries the point below and the point above the current one, inside [0, G1].
  while (miss(G2v) >= 1e-6) {
    step *= 0.618;
    const double centre = G2v;
    for (double candidate : {centre - step * G1v, centre + step * G1v})
      if (candidate >= 0 && candidate <= G1v && miss(candidate) < miss(G2v)) G2v = candidate;
    ++iterations;
  }
  // More than ten rounds, so the step schedule is exercised and not only the grid.
  ASSERT_GT(iterations, 10);

  ThinningContext context = Context();
  EXPECT_TRUE(SolveThinning(context, i, Q1, G3, 0.9, target));
  // IterationRow must hold the same number of rounds as this replay, and G2 must match it bit for
  // bit.
  EXPECT_EQ(tables.Value(IterationRow, i), iterations);
  EXPECT_EQ(tables.Value(G2, i), G2v);
}

TEST_F(SolverTest, ARefusedSearchWritesNothing) {
  ThinningContext context = Context();
  const ProjectionTables before = tables;
  // Removing more than G1 is refused. So is a quotient of 0.3, below the 0.4 to 1.6 Q1 range seen
  // above.
  EXPECT_FALSE(SolveThinning(context, i, Q1, G2, 0.9, tables.Value(G1, i) + 1));
  EXPECT_FALSE(SolveThinning(context, i, Q1, RTA3, 0.3, 20));
  // Every row of year i, computed rows included, must equal the copy taken before.
  for (int v = 0; v < VariableRows; ++v) EXPECT_EQ(tables.Value(v, i), before.Value(v, i)) << v;
}

TEST_F(SolverTest, ASearchThatCannotMeetItsTargetFailsButWritesItsBestPoint) {
  ThinningContext context = Context();
  // With Q1 = 0.9 the remaining trees are thicker than the removed ones: Q3 < 0.9.
  EXPECT_FALSE(SolveThinning(context, i, Q1, Q3, 0.9, 1.5));
  // The failed search leaves 201 in IterationRow and writes its best point with Q1 held at 0.9.
  EXPECT_EQ(tables.Value(IterationRow, i), 201);
  EXPECT_EQ(tables.Value(Q1, i), 0.9);
  EXPECT_LT(tables.Value(Q3, i), 0.9);
  EXPECT_NEAR(tables.Value(G3, i), tables.Value(G1, i) - tables.Value(G2, i), 1e-12);
}

// ---------------------------------------------------------------------------
// Typed thinning values in a projection

class TypedThinningTest : public ProjectionFixture {};

TEST_F(TypedThinningTest, TypedRemovedBasalAreaIsTakenExactlyInOneIteration) {
  SetThinningAges({50});
  Type(G2, 50, 12);
  // With G2 typed and Q1 taken from the regime ramp at age 50, nothing is left to search: one
  // iteration.
  EXPECT_TRUE(Project());
  EXPECT_EQ(At(G2, 50), 12);
  EXPECT_EQ(At(Q1, 50), regime.Ramp(regime.QuotientStart, regime.QuotientEnd, 50));
  EXPECT_NEAR(At(G3, 50), At(G1, 50) - 12, 1e-12);
  EXPECT_EQ(At(IterationRow, 50), 1);
}

TEST_F(TypedThinningTest, TypedRemovalBeyondTheStandIsRefused) {
  SetThinningAges({50});
  Type(G2, 50, 60);
  ASSERT_LT(At(G1, 50), 60);
  // The projection fails but keeps the typed 60 and the ramp's Q1.
  EXPECT_FALSE(Project());
  EXPECT_EQ(At(G2, 50), 60);
  EXPECT_EQ(At(Q1, 50), regime.Ramp(regime.QuotientStart, regime.QuotientEnd, 50));
  // The removed and remaining amounts read 0 and the iteration row Sentinel.
  for (int v : {N2, V2, G3, N3, D3, V3, RTA3}) EXPECT_EQ(At(v, 50), 0) << Name(v);
  EXPECT_EQ(At(IterationRow, 50), Sentinel);
  EXPECT_EQ(At(G1, 51), Sentinel);  // nothing remained to grow
  ExpectAllFinite();
}

TEST_F(TypedThinningTest, TypedStemNumberIsMetWithoutDriftingOnRecomputation) {
  SetThinningAges({50});
  Type(N2, 50, 300);
  EXPECT_TRUE(Project());
  const double D2v = At(D2, 50);
  EXPECT_EQ(At(D2, 50), At(Q1, 50) * At(D1, 50));
  EXPECT_EQ(At(Q1, 50), regime.Ramp(regime.QuotientStart, regime.QuotientEnd, 50));
  // The stem number is met through G2: G2 divided by the basal area of one tree, π/4 · (D2/100)²
  // m² for D2 in cm, gives 300.
  EXPECT_NEAR(At(G2, 50) / ((D2v / 100) * (D2v / 100) * std::numbers::pi / 4), 300, 1e-6);
  EXPECT_NEAR(At(N1, 50) - At(N3, 50), 300, 1e-6);
  EXPECT_NEAR(At(N2, 50), 300, 1e-6);  // the thinning done
  EXPECT_EQ(tables.TypedValue(N2, Index(50)), 300);
  // A typed stem number needs a search, unlike a typed G2.
  EXPECT_GT(At(IterationRow, 50), 1);

  // A second projection from the same typed input must give identical tables: the solved thinning
  // does not drift.
  const ProjectionTables first = tables;
  EXPECT_TRUE(Project());
  EXPECT_EQ(tables.StandTable, first.StandTable);
}

TEST_F(TypedThinningTest, TwoTypedValuesAreSolvedTogether) {
  SetThinningAges({50});
  // D2 = 14 fixes Q1 as 14 / D1 and G2 = 5 fixes the removal, so the two typed values decide both
  // free values.
  Type(D2, 50, 14);
  Type(G2, 50, 5);
  EXPECT_TRUE(Project());
  EXPECT_EQ(At(G2, 50), 5);
  EXPECT_NEAR(At(Q1, 50) * At(D1, 50), 14, 1e-6);
  EXPECT_NEAR(At(G3, 50), At(G1, 50) - 5, 1e-12);
  EXPECT_GT(At(IterationRow, 50), 1);
}

// Typing a value of the thinning that the regime computed must give back that
// thinning, whichever rule of the solver handles the typed variable. With the
// spacing measure a typed D3 or Q3 frees both G2 and Q1; a quotient of 1 (a
// grid point) keeps that search out of the misfit's valleys, where moving one
// quantity at a time cannot reach both targets.
class OneTypedValueTest : public ProjectionFixture,
                          public ::testing::WithParamInterface<std::pair<bool, int>> {};

TEST_P(OneTypedValueTest, ReproducesTheRegimesThinning) {
  const auto [basalArea, typed] = GetParam();
  SetThinningAges({50});
  regime.MeasureIsBasalArea = basalArea;
  if (!basalArea) regime.QuotientStart = regime.QuotientEnd = 1;
  ASSERT_TRUE(Project());
  // The regime's own thinning at age 50, the reference the typed run must reproduce.
  const ProjectionTables untyped = tables;
  const int i = Index(50);

  // Types one variable at exactly its computed value, then projects again.
  Type(typed, 50, untyped.Value(typed, i));
  EXPECT_TRUE(Project());
  EXPECT_NEAR(At(G2, 50), untyped.Value(G2, i), 1e-5);
  EXPECT_NEAR(At(Q1, 50), untyped.Value(Q1, i), 1e-5);
  // Remaining-stand values must agree within a relative 1e-4.
  for (int v : {N3, D3, RTA3}) EXPECT_NEAR(At(v, 50), untyped.Value(v, i), 1e-4 * untyped.Value(v, i)) << Name(v);
}

// Fifteen cases: eleven variables under the basal-area measure and four under spacing. Each test
// name joins the measure and the symbol.
INSTANTIATE_TEST_SUITE_P(
    EveryRule, OneTypedValueTest,
    ::testing::Values(std::pair(true, D2), std::pair(true, Q1), std::pair(true, N2), std::pair(true, G2),
                      std::pair(true, V2), std::pair(true, N3), std::pair(true, G3), std::pair(true, V3),
                      std::pair(true, RTA3), std::pair(true, Q3), std::pair(true, D3), std::pair(false, D2),
                      std::pair(false, Q1), std::pair(false, Q3), std::pair(false, D3)),
    [](const auto& info) {
      std::string name = SymbolOf(info.param.second, Language::English);
      // GoogleTest allows only letters, digits and underscores in parameter names, so a '/' in a
      // symbol becomes '_'.
      for (char& ch : name)
        if (ch == '/') ch = '_';
      return (info.param.first ? "BasalArea" : "Spacing") + name;
    });

}  // namespace
}  // namespace orven
