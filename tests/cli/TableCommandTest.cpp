/*
 * Runs the table tool on a settings file that a session saved, and compares its output with the
 * text a session builds. The fixture builds a Norway spruce table through the session's
 * page-by-page steps and saves it once per test. Each expected text comes from a fresh session
 * given the same steps and the language, decimal separator and delimiter the options should
 * select. Further tests pin the exit statuses: 0 on success, 1 for a damaged file, and 2 for a
 * missing file, a bad call or a failed write. They also check that a failed -o write leaves the
 * folder as it was, and that a file saved under the Danish C locale reads back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <vector>

#include "CommandSupport.h"
#include "support/FileFaults.h"
#include "support/DanishLocale.h"
#include "session/Session.h"
#include "model/GrowthModel.h"
#include "projection/RegimeControls.h"

namespace orven {
namespace {

using test::Slurp;

// Norway spruce from two inventories, a first/last-thinning regime by
// relative spacing, and a typed first-year diameter: a table whose every
// part comes from the file.
void MakeTable(Session& s) {
  s.rgSpeciesClick(NorwaySpruce);  // every species is listed, in code order
  s.rgSiteQualityClick(RepeatedInventories);
  s.rgHeightClick(0);
  // Inventory rows are given as the typed cell texts, and both rows are filled before the grid
  // edit is reported.
  s.SiteView.Inputs.sgInventory[0] = {"25", "11", "26", "0"};
  s.SiteView.Inputs.sgInventory[1] = {"31", "14", "27", "7"};
  s.SiteGridEdited();
  s.rgVolumeClick(2);
  s.LeaveSitePage();
  s.rgPresetClick(1);
  s.rgMeasureClick(1);
  s.RegimeInputEntered();
  ThinEditEnter(s.Regime);
  // The typed value is set as text and then read by its matching call, so the session parses it as
  // it would keyboard input.
  s.Regime.edtThinIend = "21";
  ReadThinIend(s.Regime, s.MessageSink());
  s.AgeRangeEntered();
  s.edtStartAgeExit("25");
  s.edtEndAgeExit("90");
  s.ConstraintEdited();
  s.ReadConstraints();
  s.InitStateEntered();
  // Cell 1 is the first-year diameter.
  s.InitStateCells[1] = "12";
  s.ReadInitialState();
  s.ShowTablesPage();
  // Messages gathered while building are taken and dropped here, whereas the Danish-locale test
  // requires them to be empty.
  s.TakeMessages();
}

class TableCommandTest : public ::testing::Test {
protected:
  // Each test gets its own temporary folder holding a freshly saved spruce.orven.
  TableCommandTest() {
    Session session(test::ProgramStore(), Language::Danish, '.');
    MakeTable(session);
    file = folder.PathOf("spruce.orven");
    EXPECT_TRUE(session.Save(file));
  }

  test::CommandOutcome OrvenTable(const std::string& arguments) { return test::RunOrvenTable(folder, arguments); }
  // The export of the same table made in a session with these settings.
  static std::string SessionExport(Language language, char separator, char delimiter) {
    Session session(test::ProgramStore(), language, separator);
    MakeTable(session);
    return session.ExportText(delimiter);
  }

  test::TemporaryFolder folder;
  std::string file;
};

TEST_F(TableCommandTest, WritesExactlyTheExportOfTheSessionThatSavedTheFile) {
  struct Case {
    const char* options;
    Language language;
    char separator;
    char delimiter;
  };
  const Case cases[] = {
      {"", Language::Danish, '.', '\t'},
      {"--english", Language::English, '.', '\t'},
      {"--semicolon", Language::Danish, '.', ';'},
      {"--decimal-comma", Language::Danish, ',', '\t'},
      {"--decimal-comma --semicolon --english", Language::English, ',', ';'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    // The path is wrapped in single quotes so it stays one argument on the command line.
    test::CommandOutcome run = OrvenTable(std::string(c.options) + " '" + file + "'");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, SessionExport(c.language, c.separator, c.delimiter));
  }
}

TEST_F(TableCommandTest, FullPrecisionNumbersAreTheTableValues) {
  test::CommandOutcome run = OrvenTable("--full-precision '" + file + "'");
  ASSERT_EQ(run.status, 0);
  Session session(test::ProgramStore(), Language::Danish, '.');
  MakeTable(session);
  std::vector<int> columns;
  // Gathering the columns of the three grids in order gives, for each tab-separated output column,
  // the table variable it holds.
  for (ResultGrid grid : {ResultGrid::BeforeThin, ResultGrid::Thinning, ResultGrid::Remaining})
    for (std::uint8_t variable : session.ColumnsOf(grid)) columns.push_back(variable);

  std::istringstream lines(run.out);
  std::string line;
  std::getline(lines, line);  // symbols
  std::getline(lines, line);  // units
  int compared = 0;
  for (std::size_t row = 0; std::getline(lines, line); ++row) {
    ASSERT_LT(row, session.Results.RowYears.size());
    const int year = session.Results.RowYears[row];
    // Lines may end in CRLF, and a stray '\r' would make the last cell fail to parse.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream cells(line);
    std::string cell;
    for (std::size_t c = 0; std::getline(cells, cell, '\t'); ++c) {
      ASSERT_LT(c, columns.size());
      char* end = nullptr;
      const double value = std::strtod(cell.c_str(), &end);
      // A cell counts only if strtod consumes all of it. Exact equality with the stored value then
      // shows that no digits were lost.
      if (cell.empty() || *end != '\0') continue;  // a text such as "UDEF."
      // StandTable is indexed by variable first and year second, and RowYears gives each output
      // row's year.
      EXPECT_EQ(value, session.Tables.StandTable[columns[c]][year]) << "row " << row << " column " << c;
      ++compared;
    }
  }
  EXPECT_EQ(session.Results.RowYears.size(), static_cast<std::size_t>(session.Tables.TableRowCount));
  // More than ten compared numbers per row on average, so skipping text cells cannot hide a column
  // that never parsed.
  EXPECT_GT(compared, 10 * session.Tables.TableRowCount);
}

TEST_F(TableCommandTest, OutputOptionWritesTheFile) {
  const std::string out = folder.PathOf("table.txt");
  test::CommandOutcome run = OrvenTable("-o '" + out + "' '" + file + "'");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Slurp(out), SessionExport(Language::Danish, '.', '\t'));
}

TEST_F(TableCommandTest, AFailedOutputKeepsTheOldFileAndSaysSo) {
  const std::string old = folder.Write("table.txt", "yesterday's table\n");
  // A plain file named like a folder makes any path through it fail.
  folder.Write("not-a-folder", "x");
  folder.Write("stdout", "");
  folder.Write("stderr", "");
  const std::vector<std::string> before = test::FolderEntries(folder.Path());
  const struct {
    std::string target;
    rlim_t sizeLimit;  // the disk fills up after these bytes (the program inherits it); 0: none
  } cases[] = {{old, 1024}, {folder.PathOf("missing/table.txt"), 0}, {folder.PathOf("not-a-folder/table.txt"), 0},
               {"/dev/full", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    test::CommandOutcome run;
    {
      // The limit lives in this block, so it is lifted right after the run and the checks below
      // read files without it.
      std::unique_ptr<test::FileSizeLimit> limit;
      if (c.sizeLimit) limit = std::make_unique<test::FileSizeLimit>(c.sizeLimit);
      run = OrvenTable("-o '" + c.target + "' '" + file + "'");
    }
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // rfind at position 0 is a prefix test: the message must start with the tool's name and the
    // target path.
    EXPECT_EQ(run.err.rfind("orven-table: cannot write " + c.target + ": ", 0), 0u) << run.err;
    EXPECT_EQ(Slurp(old), "yesterday's table\n");
    // An unchanged folder listing shows that no temporary file was left behind.
    EXPECT_EQ(test::FolderEntries(folder.Path()), before);
  }
}

TEST_F(TableCommandTest, AMissingFileIsStatusTwoWithTheMessageOnOneLine) {
  const std::string missing = folder.PathOf("absent.orven");
  test::CommandOutcome run = OrvenTable("'" + missing + "'");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // Without --english the message is Danish; either way it is one newline-ended line.
  EXPECT_EQ(run.err, "Filen eksisterer ikke: " + missing + "\n");
  run = OrvenTable("--english '" + missing + "'");
  EXPECT_EQ(run.err, "The file does not exist: " + missing + "\n");
}

TEST_F(TableCommandTest, ADamagedFileIsStatusOneAndNamesTheLine) {
  std::string bytes = Slurp(file);
  const std::size_t label = bytes.find("      {Produktionsklasse}");
  ASSERT_NE(label, std::string::npos);
  // The replacement starts just after the CRLF before the label. The number on that line becomes "
  // sixteen" while the label stays in place.
  const std::size_t start = bytes.rfind("\r\n", label) + 2;
  bytes.replace(start, label - start, " sixteen");
  const std::string damaged = folder.Write("damaged.orven", bytes);

  test::CommandOutcome run = OrvenTable("--english '" + damaged + "'");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "Invalid numeric input in line 20 of the settings file: " + damaged + "\n");
}

TEST_F(TableCommandTest, BadCallsAreStatusTwo) {
  // The calls are: no arguments, an unknown option, two files, and -o with no path after it.
  for (const std::string& arguments : {std::string(""), "--bogus '" + file + "'", "'" + file + "' '" + file + "'",
                                      "'" + file + "' -o"}) {
    SCOPED_TRACE(arguments);
    test::CommandOutcome run = OrvenTable(arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.find("orven-table: "), 0u);
  }
}

TEST_F(TableCommandTest, HelpNamesTheSettingsFile) {
  test::CommandOutcome run = OrvenTable("--help");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("FILE.orven"), std::string::npos);
  EXPECT_NE(run.out.find("--full-precision"), std::string::npos);
}

// A file saved by the desktop program under a Danish locale, where the C
// library writes decimal commas, reads as any other.
TEST_F(TableCommandTest, ReadsAFileSavedUnderTheDanishLocale) {
  const std::string danishFile = folder.PathOf("dansk.orven");
  std::string expected;
  {
    testing::DanishLocale danish;
    ASSERT_TRUE(danish.Active()) << "the da_DK.UTF-8 locale is missing";
    // A ',' separator to match the Danish locale, so typed texts such as "0,85" are valid input.
    Session session(test::ProgramStore(), Language::Danish, ',');
    MakeTable(session);
    ThinEditEnter(session.Regime);
    session.Regime.edtThinMstart = "0,85";
    ReadThinMstart(session.Regime, session.MessageSink());
    session.InitStateCells[1] = "14,5";  // the first-year diameter
    session.ReadInitialState();
    session.ShowTablesPage();
    // No messages means the comma texts were accepted.
    ASSERT_TRUE(session.TakeMessages().empty());
    ASSERT_TRUE(session.Save(danishFile));
    expected = session.ExportText('\t');
  }
  const std::string bytes = Slurp(danishFile);
  // The thinning start is saved as the typed text "0,85". The diameter of 14.5 is saved in
  // exponent form as 1.450000E+0001, with a point despite the locale.
  EXPECT_NE(bytes.find("\r\n     0,85      {Tyndingsm"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n  3   1  1.450000E+0001"), std::string::npos);
  // --decimal-comma makes the tool's output use the same ',' as the session that built the
  // expected text.
  const test::CommandOutcome run = OrvenTable("--decimal-comma '" + danishFile + "'");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, expected);
}

}  // namespace
}  // namespace orven
