/*
 * Tests how a projection table becomes chart points and a chart style, how fonts and pens scale
 * with the window, how large-graph titles are built and shortened, and how the graphs page places
 * its charts and handles axis choices. ThinnedTable builds a synthetic table of 61 years with two
 * thinnings, and most SeriesOf tests share it. SeriesOf takes the x and y variables, the
 * vertical-shift flag, the enabled flag and, optionally, sorting by ascending x. The session tests
 * walk a Session through the fixture first, because a fresh session charts nothing.
 */
#include "session/ChartSeries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SessionFixture.h"

namespace orven::test {
namespace {

// A table from 20 to 80 with thinnings at 30 and 40: N1 and N3 differ in the
// thinning years only, N2 and G2 carry the thinning amounts.
ProjectionTables ThinnedTable() {
  ProjectionTables t;
  t.TableStartAge = 20;
  t.TableEndAge = 80;
  // Year index 0 is age 20, so the loop fills 61 rows, with index 60 as age 80. N1 falls by 20
  // stems a year, from 3000 down to 1800.
  for (int year = 0; year <= t.LastYearIndex(); ++year) {
    const int age = 20 + year;
    t.Value(T, year) = age;
    t.Value(N1, year) = 3000 - 20 * year;
    t.Value(N3, year) = t.Value(N1, year);
    t.Value(HD1, year) = t.Value(HD3, year) = 5 + 0.3 * year;
  }
  for (int age : {30, 40}) {
    // ThinAgeSet is indexed by age, not by year index, while Value takes the year index: age 30 is
    // year 10.
    t.ThinAgeSet.set(static_cast<std::size_t>(age));
    const int year = age - 20;
    // At age 30, N1 is 3000 - 200 = 2800, so N3 becomes 2300; the 500 removed is what N2 records.
    t.Value(N3, year) = t.Value(N1, year) - 500;
    t.Value(N2, year) = 500;
    t.Value(G2, year) = 4.5;
  }
  return t;
}

TEST(ChartSeries, VerticalShiftsGiveTwoPointsInEachThinningYear) {
  const ProjectionTables t = ThinnedTable();
  const ChartSeries shifted = SeriesOf(t, T, N3, /*verticalShift=*/true, /*enabled=*/true);
  // There are 61 yearly points plus one extra point in each of the two thinning years.
  ASSERT_EQ(shifted.Points.size(), 61u + 2u);
  std::size_t at30 = 0;
  while (shifted.Points[at30].x != 30) ++at30;
  // N1 first, then N3: the line drops at the thinning.
  EXPECT_EQ(shifted.Points[at30], (ChartPoint{30, t.Value(N1, 10)}));
  // The age-30 pair goes from 2800 to 2300 before age 31 follows, which draws the thinning as a
  // vertical drop.
  EXPECT_EQ(shifted.Points[at30 + 1], (ChartPoint{30, t.Value(N3, 10)}));
  EXPECT_EQ(shifted.Points[at30 + 2], (ChartPoint{31, t.Value(N3, 11)}));
  // Age 35 is a year without a thinning, and ages 20 and 80 are the two ends of the table; each
  // has a single point.
  for (const double age : {30.0, 40.0, 35.0, 20.0, 80.0}) {
    const auto count = std::count_if(shifted.Points.begin(), shifted.Points.end(),
                                     [age](const ChartPoint& p) { return p.x == age; });
    EXPECT_EQ(count, age == 30 || age == 40 ? 2 : 1) << "age " << age;
  }

  // Without the shift there is one point a year, and every y value comes from N3.
  const ChartSeries flat = SeriesOf(t, T, N3, false, true);
  ASSERT_EQ(flat.Points.size(), 61u);
  for (int year = 0; year <= 60; ++year)
    EXPECT_EQ(flat.Points[static_cast<std::size_t>(year)], (ChartPoint{20.0 + year, t.Value(N3, year)}));

  // Drops belong to remaining-stand variables against age only.
  EXPECT_EQ(SeriesOf(t, T, N1, true, true).Points.size(), 61u);
  // With N1 as the y variable, or HD1 instead of age on the x axis, no drop points are added, so
  // both stay at 61.
  EXPECT_EQ(SeriesOf(t, HD1, N3, true, true).Points.size(), 61u);
}

TEST(ChartSeries, ThinningAmountsAreStairsHalfAYearEarly) {
  ProjectionTables t = ThinnedTable();
  for (int year = 0; year <= t.LastYearIndex(); ++year)
    if (!t.IsThinningAge(20 + year)) t.Value(G2, year) = -1e24;  // no thinning: missing
  const ChartSeries s = SeriesOf(t, T, G2, true, true);
  EXPECT_EQ(s.Style, (ChartStyle{.Line = true, .Markers = false, .Stairs = true}));
  // Each stair point sits half a year before its thinning age, at 29.5 and 39.5, carrying the 4.5
  // removed.
  EXPECT_EQ(s.Points, (std::vector<ChartPoint>{{29.5, 4.5}, {39.5, 4.5}}));
}

TEST(ChartSeries, StyleFollowsTheAxisVariables) {
  struct Case {
    int x, y;
    ChartStyle style;
  };
  // Each style is given in the order Line, Markers, Stairs, matching the named fields in the
  // stairs test.
  const Case cases[] = {
      {T, HD3, {true, false, false}},  {T, D2, {true, true, false}},   {HD1, Q3, {true, true, false}},
      {Hg3, V2, {true, false, true}},  {T, N2, {true, false, true}},   {N1, HD3, {false, true, false}},
      {D3, G2, {false, true, false}},  {dVtot, V3, {false, true, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(StyleOf(c.x, c.y), c.style) << c.x << " against " << c.y;
}

TEST(ChartSeries, AgeAxisIsFixedOneYearBeyondTheTableOtherwiseAutomatic) {
  const ProjectionTables t = ThinnedTable();
  const ChartSeries age = SeriesOf(t, T, HD3, true, true);
  EXPECT_TRUE(age.FixedXRange);
  // A table from age 20 to age 80 gets a fixed x range of 19 to 81.
  EXPECT_EQ(age.XMin, 19);
  EXPECT_EQ(age.XMax, 81);

  const ChartSeries byStems = SeriesOf(t, N1, HD3, true, true);
  EXPECT_FALSE(byStems.FixedXRange);
  EXPECT_FALSE(byStems.Style.Line);
  EXPECT_TRUE(byStems.Style.Markers);
  // With stems on the x axis every one of the 61 rows becomes a point, and the two thinnings add
  // no drops.
  EXPECT_EQ(byStems.Points.size(), 61u);
}

TEST(ChartSeries, MissingValuesAndDisabledChartsGiveNoPoints) {
  ProjectionTables t = ThinnedTable();
  t.Value(N3, 0) = -1e24;
  // -100000 is missing while -99999 is kept, so the bound lies between them.
  t.Value(T, 5) = -100000;  // exactly the bound: missing
  t.Value(N3, 7) = -99999;  // just above: present
  const ChartSeries s = SeriesOf(t, T, N3, false, true);
  // Row 0 loses its N3 value and row 5 loses its age, which leaves 59 points; the first point is
  // therefore at age 21.
  EXPECT_EQ(s.Points.size(), 59u);
  EXPECT_EQ(s.Points.front().x, 21);
  EXPECT_TRUE(SeriesOf(t, T, N3, true, /*enabled=*/false).Points.empty());
  // A drop whose stand before the thinning is missing keeps the point after it.
  t.Value(N1, 10) = -1e24;
  const ChartSeries drops = SeriesOf(t, T, N3, true, true);
  EXPECT_EQ(std::count_if(drops.Points.begin(), drops.Points.end(), [](const ChartPoint& p) { return p.x == 30; }), 1);
  // Only the age-40 drop adds a point, because the age-30 pair has lost its N1 point.
  EXPECT_EQ(drops.Points.size(), 59u + 1u);
  // With NoVariable on the y axis there is nothing to plot.
  EXPECT_TRUE(SeriesOf(t, T, NoVariable, true, true).Points.empty());
}

TEST(ChartSeries, LargeGraphOrdersByXKeepingTiesInYearOrder) {
  ProjectionTables t = ThinnedTable();
  // N1 falls every year, so after sorting by x the first point is year 60, which has the fewest
  // stems.
  const ChartSeries s = SeriesOf(t, N1, N3, true, true, /*ascendingX=*/true);
  ASSERT_EQ(s.Points.size(), 61u);
  EXPECT_TRUE(std::is_sorted(s.Points.begin(), s.Points.end(),
                             [](const ChartPoint& a, const ChartPoint& b) { return a.x < b.x; }));
  EXPECT_EQ(s.Points.front(), (ChartPoint{t.Value(N1, 60), t.Value(N3, 60)}));
  // Ties: the drop at a thinning stays in its order when sorted.
  const ChartSeries drops = SeriesOf(t, T, N3, true, true, true);
  // With age on x the points are already ascending. Sorting must leave the tied age-30 and age-40
  // pairs with N1 still before N3, so the sort has to be stable.
  EXPECT_EQ(drops.Points, SeriesOf(t, T, N3, true, true, false).Points);
}

TEST(ChartSeries, SessionChartsFollowTheirAxesAfterTheFinalStep) {
  Session s(ShippedStore(), Language::English, '.');
  EXPECT_TRUE(ChartSeriesOf(s, 1).Points.empty());
  Walk walk;
  walk.endAge = "80";
  WalkThrough(s, walk);
  ASSERT_TRUE(s.Steps.FinalEnabled);
  const ChartSeries stems = ChartSeriesOf(s, 1);  // N3 against age by default
  EXPECT_EQ(stems.YVariable, N3);
  std::size_t thinnings = 0;
  // One point a year plus one per thinning age is expected when the vertical shift is on.
  for (int age = s.Tables.TableStartAge; age <= s.Tables.TableEndAge; ++age) thinnings += s.Tables.IsThinningAge(age);
  ASSERT_GT(thinnings, 0u);
  EXPECT_EQ(stems.Points.size(), std::size_t(s.Tables.LastYearIndex() + 1) + thinnings);
  EXPECT_EQ(stems.XMin, s.Tables.TableStartAge - 1);

  // LargeChart is an index into the same per-chart axis arrays that the small charts use.
  s.GraphXVariable[LargeChart] = D3;
  s.GraphYVariable[LargeChart] = V3;
  const ChartSeries large = ChartSeriesOf(s, LargeChart);
  EXPECT_EQ(large.XVariable, D3);
  EXPECT_TRUE(std::is_sorted(large.Points.begin(), large.Points.end(),
                             [](const ChartPoint& a, const ChartPoint& b) { return a.x < b.x; }));
  // VerticalShift is read from the session for every chart, so turning it off removes the drop
  // points from chart 1.
  s.VerticalShift = false;
  EXPECT_EQ(ChartSeriesOf(s, 1).Points.size(), std::size_t(s.Tables.LastYearIndex() + 1));
}

TEST(ChartSizes, SmallChartFontsStepWithTheFactor) {
  // The results match 8 times the factor rounded to the nearest whole number: 9.6 becomes 10,
  // 11.52 becomes 12, and 6.67 becomes 7.
  EXPECT_EQ(ChartFontSize(1.0), 8);
  EXPECT_EQ(ChartFontSize(1.2), 10);
  EXPECT_EQ(ChartFontSize(1.2 * 1.2), 12);
  EXPECT_EQ(ChartFontSize(1.0 / 1.2), 7);
}

TEST(ChartSizes, LargeGraphSizesFromTheWindow) {
  struct Case {
    int w, h;
    int base;
  };
  // Both the diagonal and the height must pass a step.
  const Case cases[] = {{900, 501, 12}, {1200, 500, 11}, {800, 451, 11}, {640, 401, 10},
                        {480, 351, 9},  {300, 301, 8},   {390, 331, 8},  {240, 240, 7}, {2000, 300, 7}};
  // The base font depends on both the diagonal and the height; 2000 x 300 has a long diagonal but
  // its height keeps it at 7.
  for (const Case& c : cases) {
    const LargeGraphSizes sizes = LargeGraphSizesOf(c.w, c.h, 1.0);
    const double d = std::sqrt(double(c.w) * c.w + double(c.h) * c.h);
    EXPECT_EQ(sizes.BaseFont, c.base) << c.w << " x " << c.h;
    EXPECT_EQ(sizes.Font, c.base);
    // The marker and pen sizes follow the diagonal alone: 1600 x 1200 has a diagonal of 2000,
    // giving a marker of round(6.67) + 1 = 8 and a pen of round(2) + 1 = 3.
    EXPECT_EQ(sizes.Marker, std::lround(d / 300) + 1);
    EXPECT_EQ(sizes.Pen, std::lround(d / 1000) + 1);
  }
  // Font is the base font scaled by the factor and rounded: 12 * 1.2 = 14.4 becomes 14.
  EXPECT_EQ(LargeGraphSizesOf(900, 501, 1.2).Font, 14);
  EXPECT_EQ(LargeGraphSizesOf(300, 301, 1.2).Font, 10);  // round(9.6)
  EXPECT_EQ(LargeGraphSizesOf(1600, 1200, 1.0), (LargeGraphSizes{12, 12, 8, 3}));
}

TEST(ChartTitle, PathPartAndSpeciesName) {
  // Without a path the title is the species name only. Species numbers 7 and -1 give the word for
  // unknown in the chosen language.
  EXPECT_EQ(LargeGraphTitle("", Beech, Language::English), "Beech (Fagus sylvatica)");
  EXPECT_EQ(LargeGraphTitle("", 6, Language::Danish), "Ædelgran (Abies alba)");
  EXPECT_EQ(LargeGraphTitle("", 7, Language::Danish), "Ukendt");
  EXPECT_EQ(LargeGraphTitle("", -1, Language::English), "Unknown");
  EXPECT_EQ(LargeGraphTitle("/home/ann/oak.orven", 1, Language::English),
            "/home/ann/oak.orven :    Oak (Quercus robur/petraea)");
  // TitlePathPart keeps the drive and the file name and replaces the folders between them with
  // "...". A path with no folders in between, or a drive-relative path, is left unchanged.
  EXPECT_EQ(TitlePathPart("C:\\forest\\2024\\plot7.orven"), "C:\\...\\plot7.orven");
  EXPECT_EQ(TitlePathPart("C:\\plot7.orven"), "C:\\plot7.orven");
  EXPECT_EQ(TitlePathPart("D:relative.orven"), "D:relative.orven");
}

// One pixel a character, whatever its bytes.
double Characters(const std::string& text) {
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "å" counts as one
  // character although it takes two bytes.
  return static_cast<double>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

TEST(ChartTitle, ElidedInTheMiddleOfThePathWhenTooLong) {
  const std::string path = "/home/åse/skovene/nord/bøg-afd-12.orven";  // 39 characters
  const std::string species = "Bøg (Fagus sylvatica)";                  // 21
  const std::string whole = path + " :    " + species;                  // 66
  // A room of 66 holds the whole title, so nothing is cut.
  EXPECT_EQ(FittedLargeGraphTitle(path, Beech, Language::Danish, 66, Characters), whole);
  // At 65 the path is cut in its middle with an ellipsis, while the separator and the species name
  // stay whole.
  EXPECT_EQ(FittedLargeGraphTitle(path, Beech, Language::Danish, 65, Characters),
            "/home/åse/skovene/…rd/bøg-afd-12.orven :    " + species);
  EXPECT_EQ(FittedLargeGraphTitle(path, Beech, Language::Danish, 40, Characters), "/home/….orven :    " + species);
  // At 28 only the ellipsis is left of the path: 1 + 6 + 21 = 28.
  EXPECT_EQ(FittedLargeGraphTitle(path, Beech, Language::Danish, 28, Characters), "… :    " + species);
  // No room for the path: the species alone, which says what is drawn.
  EXPECT_EQ(FittedLargeGraphTitle(path, Beech, Language::Danish, 27, Characters), species);
  // An empty path gives the species name even when the room of 5 is too small for it.
  EXPECT_EQ(FittedLargeGraphTitle("", Beech, Language::Danish, 5, Characters), species);
  // Every room from 28 to 65 must give a title no wider than that room.
  for (double room = 28; room < 66; ++room)
    EXPECT_LE(Characters(FittedLargeGraphTitle(path, Beech, Language::Danish, room, Characters)), room);
}

}  // namespace
}  // namespace orven::test

namespace orven::test {
namespace {

TEST(GraphsPageLayout, ThreeChartsInTwoRows) {
  // 900 x 480: columns at 8, 305, 602; rows at 8 and 244; each 291 x 229.
  const ChartRect expected[] = {{8, 8, 291, 229},   {305, 8, 291, 229},   {602, 8, 291, 229},
                                {8, 244, 291, 229}, {305, 244, 291, 229}, {602, 244, 291, 229}};
  // Chart indexes 0 to 5 fill the three columns of the top row first, then those of the bottom
  // row.
  for (int chart = 0; chart < 6; ++chart) EXPECT_EQ(GraphsPageChartRect(chart, 900, 480), expected[chart]) << chart;
  // Integer division throughout: odd sizes round down.
  EXPECT_EQ(GraphsPageChartRect(5, 601, 301), (ChartRect{2 * 197 + 8, 154, 191, 140}));
  // The y offset is half the chart height in integer division: 229 / 2 = 114.
  EXPECT_EQ(CopyMenuPosition({100, 50}, {40, 6}, 291, 229), (ScreenPoint{100 + 40 + 58, 50 + 6 + 114}));
}

TEST(AxisChoice, ChangesOneAxisOfOneChart) {
  Session s(ShippedStore(), Language::English, '.');
  const auto x = s.GraphXVariable, y = s.GraphYVariable;
  // Axis 1 is the x axis and axis 2 the y axis, as the checks on GraphXVariable and GraphYVariable
  // show.
  ChooseAxisVariable(s, 2, 2, G1);
  EXPECT_EQ(s.GraphYVariable[2], G1);
  EXPECT_EQ(s.GraphXVariable, x);
  auto changed = y;
  changed[2] = G1;
  EXPECT_EQ(s.GraphYVariable, changed);
  ChooseAxisVariable(s, LargeChart, 1, N1);
  EXPECT_EQ(s.GraphXVariable[LargeChart], N1);
  // What the axis dialog preselects.
  EXPECT_EQ(AxisVariable(s, 2, 2), G1);
  EXPECT_EQ(AxisVariable(s, LargeChart, 1), N1);
  EXPECT_EQ(AxisVariable(s, 0, 2), HD3);
  // A chart index of GraphCount is out of range, and the answer is -1.
  EXPECT_EQ(AxisVariable(s, GraphCount, 1), -1);
  ChooseAxisVariable(s, 0, 1, std::nullopt);  // nothing selected
  ChooseAxisVariable(s, 0, 1, VariableCount);
  // Neither an empty choice nor VariableCount changes chart 0's x axis, so it keeps T.
  EXPECT_EQ(s.GraphXVariable[0], T);

  // OpenInLargeGraph copies chart 2's axes, T against G1, onto LargeChart.
  OpenInLargeGraph(s, 2);
  EXPECT_EQ(s.GraphXVariable[LargeChart], T);
  EXPECT_EQ(s.GraphYVariable[LargeChart], G1);
}

}  // namespace
}  // namespace orven::test
