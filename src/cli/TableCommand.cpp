/*
 * Runs orven-table's table mode: reads the options, loads the parameter store, and opens a
 * settings file in a Session as the desktop program does. It then writes either the exported table
 * or, with --series, one chart's points, to standard output or atomically to a file. Messages the
 * session raised while opening go to standard error before the outcome is checked. A missing file
 * or bad call gives ExitUsage, a damaged file ExitDamaged, and --full-precision rewrites the
 * grids' cells before the export.
 */
#include "cli/TableCommand.h"

#include <cstdio>
#include <charconv>
#include <iostream>

#include "formats/AtomicFile.h"
#include "session/Session.h"
#include "cli/CliSupport.h"
#include "cli/SeriesCommand.h"
#include "tables/TableCells.h"

namespace orven::cli {

// Appended by main's usage text after the model lines, so its lines are indented to line up under
// "usage: ".
const char* const TableUsage =
    "       orven-table [--parameters PATH] [--english] [--semicolon] [--decimal-comma]\n"
    "                   [--full-precision] [-o OUT] FILE.orven\n"
    "       orven-table [--parameters PATH] [--no-vertical-shift] [--large]\n"
    "                   [-o OUT] --series X Y FILE.orven\n";

namespace {

struct TableOptions {
  std::string parameters;
  std::string file;
  std::string output;
  bool english = false;
  bool semicolon = false;
  bool decimalComma = false;
  bool fullPrecision = false;
  std::optional<int> seriesX, seriesY;  // --series: a chart's points instead of the table
  // On by default; only --no-vertical-shift turns it off.
  bool verticalShift = true;
  bool large = false;
};

// Every refusal ends the command with ExitUsage, after a single line on standard error.
int Refuse(const std::string& problem) {
  std::cerr << "orven-table: " << problem << '\n';
  return ExitUsage;
}

// Every number of the grids with 17 significant digits and the decimal point;
// cells that show a text keep it.
void WriteFullPrecision(Session& session) {
  // Rewrites the cell texts of the three grids after Open has filled them, so the export that
  // follows writes these texts instead of the rounded ones.
  ResultView& results = session.Results;
  for (ResultGrid grid : {ResultGrid::BeforeThin, ResultGrid::Thinning, ResultGrid::Remaining}) {
    auto columns = session.ColumnsOf(grid);
    auto& rows = results.Grids[static_cast<int>(grid)].Rows;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      // Each grid row stands for a year of the stand table, and each column for a catalogue
      // variable.
      const int year = results.RowYears[r];
      for (std::size_t c = 0; c < columns.size(); ++c) {
        const int variable = columns[c];
        const double value = session.Tables.StandTable[variable][year];
        // A variable past the catalogue, or a value outside its display range, keeps the cell's
        // existing text.
        if (variable >= VariableCount || !WithinDisplayRange(variable, value)) continue;
        char buffer[40];
        // Seventeen significant digits read back as any double exactly; 0.1, for example, becomes
        // 0.10000000000000001.
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
        // If to_chars fails, the cell becomes empty.
        rows[r][c] = std::string(buffer, error == std::errc() ? end : buffer);
      }
    }
  }
}

}  // namespace

int RunTableCommand(const std::vector<std::string>& arguments) {
  TableOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    if (word == "--english") {
      options.english = true;
    } else if (word == "--semicolon") {
      options.semicolon = true;
    } else if (word == "--decimal-comma") {
      options.decimalComma = true;
    } else if (word == "--full-precision") {
      options.fullPrecision = true;
    } else if (word == "--series") {
      // Both variable words must follow; "--series T" alone is refused before any word is read.
      if (i + 2 >= arguments.size()) return Refuse("--series needs two variables");
      options.seriesX = ParseVariableName(arguments[++i]);
      options.seriesY = ParseVariableName(arguments[++i]);
      // When X is unknown, the word named is the one before the current position, X's own;
      // otherwise it is Y's.
      if (!options.seriesX || !options.seriesY)
        return Refuse("--series: no such variable: '" + arguments[i - (options.seriesX ? 0 : 1)] + "'");
    } else if (word == "--no-vertical-shift") {
      options.verticalShift = false;
    } else if (word == "--large") {
      options.large = true;
    } else if (word == "--parameters" || word == "-o") {
      // Each value is the next word, whatever it looks like, so "-o --english" writes to a file
      // named "--english".
      if (i + 1 >= arguments.size()) return Refuse(word + " needs a value");
      (word == "-o" ? options.output : options.parameters) = arguments[++i];
    } else if (word.size() > 1 && word[0] == '-') {
      return Refuse("unknown option " + word);
    } else if (options.file.empty()) {
      options.file = word;
    } else {
      return Refuse("only one settings file, please: '" + word + "'");
    }
  }
  if (options.file.empty()) return Refuse("no settings file named");

  const Language language = options.english ? Language::English : Language::Danish;
  std::optional<ParameterStore> store = LoadParameterStore(options.parameters, language);
  if (!store) return ExitUsage;

  // The decimal comma is handed to the session, which uses it in the exported numbers.
  Session session(*store, language, options.decimalComma ? ',' : '.');
  const OpenOutcome outcome = session.Open(options.file);
  // Written even when the file turns out missing or damaged, so the user sees why.
  for (const Message& message : session.TakeMessages()) std::cerr << MessageLine(message.Text) << '\n';
  if (outcome == OpenOutcome::Missing) return ExitUsage;
  if (outcome == OpenOutcome::Damaged) return ExitDamaged;

  if (options.fullPrecision) WriteFullPrecision(session);
  std::string text;
  if (options.seriesX) {
    // The graph chart of the large window (sorted by x) or of the graphs page.
    const int chart = options.large ? LargeChart : 0;
    // The chart reads its variables and the vertical shift from the session, so they are set
    // before ChartSeriesOf.
    session.GraphXVariable[static_cast<std::size_t>(chart)] = *options.seriesX;
    session.GraphYVariable[static_cast<std::size_t>(chart)] = *options.seriesY;
    session.VerticalShift = options.verticalShift;
    text = SeriesText(ChartSeriesOf(session, chart));
  } else {
    text = session.ExportText(options.semicolon ? ';' : '\t');
  }
  if (options.output.empty()) {
    std::cout << text;
    std::cout.flush();
    // A failed write to standard output, such as a closed pipe, ends with ExitUsage.
    return std::cout ? ExitOk : ExitUsage;
  }
  // The whole text is written at once; a failed write reports the system's reason.
  if (const std::error_code error = WriteFileAtomically(options.output, text))
    return Refuse("cannot write " + options.output + ": " + error.message());
  return ExitOk;
}

}  // namespace orven::cli
