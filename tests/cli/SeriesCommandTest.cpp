/*
 * Checks that the series command prints the same points the program's chart would draw from the
 * same settings file. A helper opens the example file in a session, sets the chart's x and y
 * variables and the vertical shift, and builds that chart's series. The command's output must
 * equal that series rendered by the same text function the command uses. Other tests pin the exact
 * text layout, and check that unknown variable names give status 2 with no output.
 */
#include <gtest/gtest.h>

#include "CommandSupport.h"
#include "session/ChartSeries.h"
#include "session/Session.h"
#include "cli/SeriesCommand.h"

namespace orven {
namespace {

const std::string Example = ORVEN_DATA_DIR "/../examples/beech-site-class.orven";

// The series the program's chart would draw, from the same file.
ChartSeries ProgramSeries(int x, int y, bool shift, int chart) {
  // A Danish session with a '.' separator, opened on the same file the command reads, so the
  // expected series and the command's output share one source.
  Session s(test::ProgramStore(), Language::Danish, '.');
  EXPECT_EQ(s.Open(Example), OpenOutcome::Opened);
  // The chart index picks which of the session's per-chart x and y settings is used, so the large
  // chart's case leaves chart 0's settings untouched.
  s.GraphXVariable[static_cast<std::size_t>(chart)] = x;
  s.GraphYVariable[static_cast<std::size_t>(chart)] = y;
  s.VerticalShift = shift;
  return ChartSeriesOf(s, chart);
}

TEST(SeriesCommand, PrintsTheChartsPointsInDrawingOrder) {
  test::TemporaryFolder folder;
  struct Case {
    std::string arguments;
    int x, y;
    bool shift;
    int chart;
  };
  // The second case names its variables by number and expects T and N3, so these numbers must
  // parse to the same variables as the names in the first case.
  const Case cases[] = {
      {"--series T N3", T, N3, true, 0},
      {"--no-vertical-shift --series 0 22", T, N3, false, 0},
      {"--series T G2", T, G2, true, 0},
      {"--large --series D3 V3", D3, V3, true, LargeChart},
  };
  for (const Case& c : cases) {
    const test::CommandOutcome run = test::RunOrvenTable(folder, c.arguments + " '" + Example + "'");
    ASSERT_EQ(run.status, 0) << c.arguments << ": " << run.err;
    const ChartSeries expected = ProgramSeries(c.x, c.y, c.shift, c.chart);
    // An empty expected series would also match an empty output, so a case must have points to
    // prove anything.
    ASSERT_FALSE(expected.Points.empty());
    EXPECT_EQ(run.out, cli::SeriesText(expected)) << c.arguments;
  }
}

TEST(SeriesCommand, TextCarriesAxisStyleAndExactNumbers) {
  ChartSeries s;
  s.XVariable = T;
  s.Style = {.Line = true, .Markers = false, .Stairs = true};
  s.FixedXRange = true;
  s.XMin = 19;
  s.XMax = 81;
  s.Points = {{29.5, 0.1}, {39.5, 4.25}};
  // The fixed range puts both ends on the axis line, "T\t19\t81". The style lists only the set
  // flags, joined by '+'. Each point is then one line, x and y separated by a tab.
  EXPECT_EQ(cli::SeriesText(s), "x-axis\tT\t19\t81\nstyle\tline+stairs\n29.5\t0.1\n39.5\t4.25\n");
  s.XVariable = N1;
  s.FixedXRange = false;
  s.Style = {};
  s.Points.clear();
  // Without a fixed range the axis line ends in "auto". No style flag gives "none", and no points
  // give no further lines.
  EXPECT_EQ(cli::SeriesText(s), "x-axis\tN1\tauto\nstyle\tnone\n");
}

TEST(SeriesCommand, RefusesUnknownVariables) {
  test::TemporaryFolder folder;
  // An unknown name, the number 46 and a missing y variable are all refused. Since "45" parses
  // below, the accepted numbers stop at 45.
  for (const char* arguments : {"--series T Q9", "--series 46 N3", "--series T"}) {
    const test::CommandOutcome run = test::RunOrvenTable(folder, std::string(arguments) + " '" + Example + "'");
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_TRUE(run.out.empty());
  }
  EXPECT_EQ(cli::ParseVariableName("dVtot"), dVtot);
  EXPECT_EQ(cli::ParseVariableName("45"), 45);
  EXPECT_EQ(cli::ParseVariableName("-1"), std::nullopt);
}

}  // namespace
}  // namespace orven
