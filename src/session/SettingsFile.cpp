// The settings file of a growth-and-yield table: 37 labelled lines of
// settings and one line per typed value, from which the table is recomputed.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "session/Session.h"
#include "formats/AtomicFile.h"
#include "formats/NumberText.h"
#include "projection/ThinningSchedule.h"
#include "formats/SettingsFileFormat.h"

namespace orven {
namespace {

constexpr int SettingsLines = 37;
// Open does not open a file larger than this, or one whose size cannot be found. Such a file takes
// the same "could not be read" path as a failed read.
constexpr std::uintmax_t LargestSettingsFile = 16 * 1024 * 1024;

// Labels of lines 3 to 37, English and Danish.
constexpr BilingualText Labels[SettingsLines - 2] = {
    {"{Tree species number}", "{Nummer på træarten}"},  // 3
    {"{Site quality estimation}", "{Bonitetsfastlæggelse}"},  // 4
    {"{Applied stand height definition}", "{Bevoksningshøjde-definition}"},  // 5
    {"{Basal area correction factor}", "{Grundfladevækst-korrektionsfaktor}"},  // 6
    {"{Volume definition}", "{Vedmasse-definition}"},  // 7
    {"{Thinning preset approach}", "{Fremgangsmåde ved tyndingsforvalg}"},  // 8
    {"{Thinning regime (preset)}", "{Tyndingsstyrke (forvalg)}"},  // 9
    {"{Measure expressing thinning intensity}", "{Anvendt mål for tyndingsstyrke}"},  // 10
    {"{Years to be shown in tables}", "{År som skal inkluderes i tabeller}"},  // 11
    {"{Way to define thinning interval}", "{Måde hvorpå tyndingsintervaller defineres}"},  // 12
    {"{Use of user-specified a0 site parameter}", "{Anvendelse af bruger-specificeret a0 bonitetsparameter}"},  // 13
    {"{Variables shown for the stand before thinning}", "{Variabler som vises for bevoksningen før tynding}"},  // 14
    {"{Variables shown for the thinning}", "{Variabler som vises for tyndingen}"},  // 15
    {"{Variables shown for the remaining stand}", "{Variabler som vises for den blivende bestand}"},  // 16
    {"{Variables shown on the X axes of the graphs}", "{Variabler som vises på grafers X-akser}"},  // 17
    {"{Variables shown on the Y axes of the graphs}", "{Variabler som vises på grafers Y-akser}"},  // 18
    {"{Site class}", "{Bonitetsklasse}"},  // 19
    {"{Yield class}", "{Produktionsklasse}"},  // 20
    {"{Stand height}", "{Bevoksningshøjde}"},  // 21
    {"{Stand age}", "{Bevoksningsalder}"},  // 22
    {"{Age at which thinning starts}", "{Alder ved hvilken tyndingen starter}"},  // 23
    {"{Age at which thinning ends}", "{Alder ved hvilken tyndingen ophører}"},  // 24
    {"{Age at which the table starts}", "{Alder ved hvilken oversigten starter}"},  // 25
    {"{Age at which the table ends}", "{Alder ved hvilken oversigten slutter}"},  // 26
    {"{Constant thinning interval (every Nth year)}", "{Konstant tyndingsinterval (hvert Nte år)}"},  // 27
    {"{Incremental thinning interval (every age/Nth year)}", "{Stigende tyndingsinterval (hvert alder/Nte år)}"},  // 28
    {"{Thinning intensity, start}", "{Tyndingsintensitet, start}"},  // 29
    {"{Thinning intensity, end}", "{Tyndingsintensitet, slut}"},  // 30
    {"{Thinning mode, start}", "{Tyndingsmåde, start}"},  // 31
    {"{Thinning mode, end}", "{Tyndingsmåde, slut}"},  // 32
    {"{Font size in tables/graphs}", "{Font-størrelse i tabeller/grafer}"},  // 33
    {"{Years of thinning}", "{Tyndingsår}"},  // 34
    {"{Inventory data}", "{Taxationsdata}"},  // 35
    {"{Soil texture data}", "{Tekstur-data for jordbunden}"},  // 36
    {"{Thinning constraints}", "{Begrænsninger mht. tyndingen}"},  // 37
};

constexpr BilingualText Header = {
    "Settings defining a growth and yield table prepared in ORVEN v. 1.0",
    "Indstillinger som specificerer en produktionsoversigt i ORVEN v. 1.0"};
constexpr const char* DescriptionLineEnd = "¬";


// The grids keep their texts as typed, with the decimal separator of the
// system that saved the file; a number that only the other separator makes
// readable is shown with this system's, as the edits of lines 29 to 32 are.
std::string LocalNumberText(std::string text, char separator) {
  // Example with separator ',' and text "2.5": the other separator is '.'. If ParseFloat rejects
  // "2.5", the text "2,5" is tried and returned when it parses. Text without the other separator,
  // or text that parses as it stands, is returned unchanged, and so is text that fails either way.
  const char other = separator == ',' ? '.' : ',';
  double value = 0;
  if (text.find(other) == std::string::npos || ParseFloat(text, separator, value)) return text;
  std::string local = text;
  std::replace(local.begin(), local.end(), other, separator);
  return ParseFloat(local, separator, value) ? local : text;
}

}  // namespace

// --- writing -----------------------------------------------------------------------

std::string Session::SettingsFileText() const {
  // The lines are pushed in call order, so the labelled calls below must run from 3 to 37 in
  // sequence. The line number only picks the label.
  std::vector<std::string> lines;
  // A labelled line holds its values, the separator, then the label of that line in the writer's
  // language.
  auto labelled = [&](int line, const std::string& values) {
    lines.push_back(values + std::string(Separator) + Choose(Labels[line - 3], language_));
  };
  lines.push_back(Choose(Header, language_));
  std::string description;
  for (const std::string& line : Description) description += line + DescriptionLineEnd;
  lines.push_back(description);

  labelled(3, FieldI(SiteView.rgSpecies, 3));
  labelled(4, FieldI(SiteView.Inputs.rgSiteQuality, 3));
  labelled(5, FieldI(SiteView.Inputs.rgHeight, 3));
  labelled(6, FieldR(Site.GrowthCorrection, 6));
  labelled(7, FieldI(SiteView.rgVolume, 3));
  labelled(8, FieldI(Regime.rgPreset, 3));
  labelled(9, FieldI(Regime.rgTargetG, 3) + FieldR(Regime.TargetG, 4));
  labelled(10, FieldI(Regime.rgMeasure, 3));
  labelled(11, FieldI(Schedule.rgShowYears, 3));
  labelled(12, FieldI(Schedule.rgThinInterval, 3));
  labelled(13, Site.UserA0Fixed ? FieldI(1, 3) + FieldR(Site.UserA0Parameter, 6) : FieldI(0, 3) + " 0.010000");

  // A column list is the last index and then the index of each selected item. The reader reads
  // last+1 indices after it.
  auto columnList = [](std::int32_t last, const std::array<bool, ColumnSelection::Slots>& selected, int items) {
    std::string text = FieldI(last, 3) + "   ";
    for (int item = 0; item < items; ++item)
      if (selected[item]) text += FieldI(item, 3);
    return text;
  };
  labelled(14, columnList(Columns.LastBeforeThinColumn, Columns.BeforeThinSelected, ColumnSelection::BeforeThinItems));
  labelled(15, columnList(Columns.LastThinningColumn, Columns.ThinningSelected, ColumnSelection::ThinningItems));
  labelled(16, columnList(Columns.LastRemainingColumn, Columns.RemainingSelected, ColumnSelection::RemainingItems));

  auto axes = [](const std::array<int, GraphCount>& variables) {
    std::string text;
    for (int variable : variables) text += FieldI(variable, 3);
    return text;
  };
  labelled(17, axes(GraphXVariable));
  labelled(18, axes(GraphYVariable));

  labelled(19, " " + FieldR(Site.SiteClass, 6));
  labelled(20, " " + FieldR(SiteValues.YieldClass, 6));
  labelled(21, " " + FieldR(SiteValues.StandHeight, 6));
  const RegimeSettings& regime = Regime.Regime;
  const int ages[] = {SiteValues.StandAge,     regime.ThinStartAge,      regime.ThinEndAge,
                      Tables.TableStartAge,    Tables.TableEndAge,       Tables.ThinIntervalYears,
                      Tables.ThinIntervalDivisor};
  for (int k = 0; k < 7; ++k) labelled(22 + k, " " + FieldI(ages[k], 9));
  labelled(29, FieldT9(Regime.edtThinIstart));
  labelled(30, FieldT9(Regime.edtThinIend));
  labelled(31, FieldT9(Regime.edtThinMstart));
  labelled(32, FieldT9(Regime.edtThinMend));
  labelled(33, FieldI(TableFontSize, 3));

  std::string thinAges = FieldI(Tables.ThinAgeCount, 3) + "   ";
  for (int k = 0; k < Tables.ThinAgeCount; ++k) thinAges += FieldI(Tables.ThinAges[k], 0) + " ";
  labelled(34, thinAges);

  // Each cell is followed by '#' and the line gets one more '#'. HashFields reads back a fixed
  // number of fields, 4 per inventory row.
  std::string inventory;
  for (const auto& row : SiteView.Inputs.sgInventory)
    for (const std::string& cell : row) inventory += cell + "#";
  labelled(35, inventory + "#");
  std::string soil;
  for (const std::string& cell : SiteView.Inputs.sgSoil) soil += cell + "#";
  labelled(36, soil + "#");
  // Row by row, two columns each, from sgConstraints[column][row]. The cell at row 1, column 2
  // (k=1 on reading) is written empty, and Read puts the language's "N.A."/"UDEF." there.
  std::string constraints;
  for (int row = 1; row <= 4; ++row)
    for (int column = 1; column <= 2; ++column)
      constraints += (row == 1 && column == 2 ? std::string() : Regime.sgConstraints[column][row]) + "#";
  labelled(37, constraints + "#");

  for (int variable = 0; variable < VariableCount; ++variable)
    for (int year = 1; year <= YearSlots; ++year)
      if (Tables.Typed(variable, year - 1))
        lines.push_back(FieldI(variable, 3) + FieldI(year, 4) + " " +
                        FieldE15(Tables.TypedValue(variable, year - 1)));
  return JoinSettingsLines(lines);
}

// The path becomes the current file name before writing and stays so whether or not Save succeeds.
bool Session::SaveAs(const std::string& path) {
  CurrentFileName = path;
  return Save(CurrentFileName);
}

// TableChanged is cleared first. When WriteFileAtomically returns true, the error is said,
// TableChanged is set again and false is returned.
bool Session::Save(const std::string& path) {
  TableChanged = false;
  if (WriteFileAtomically(path, SettingsFileText())) {
    const bool english = language_ == Language::English;
    Say({MessageKind::Error,
         std::string(english ? "   The file could not be saved:   " : "   Filen kunne ikke gemmes:   ") +
             "\r\n   " + path + "   ",
         {}});
    TableChanged = true;
    return false;
  }
  return true;
}

// --- reading -----------------------------------------------------------------------

// Applies the lines of a settings file to a session, in file order, as the
// Open command does. Stops at the first damaged line with its message; the
// caller then drops that session.
class SettingsFileReader {
public:
  // The reader fills the session it is given through a reference, so that session must outlive
  // Read.
  SettingsFileReader(Session& session, std::vector<std::string> lines, std::string path)
      : s_(session), lines_(std::move(lines)), path_(std::move(path)) {}

  OpenOutcome Read();

private:
  // Thrown by the helpers below and caught once in Read, so the first bad line ends the reading.
  struct Damaged {};

  // Line numbers are 1-based. current_ records the line asked for, so the error message can name
  // it, and asking past the end of the file counts as damage.
  LineFields Line(int number) {
    current_ = number;
    if (number > static_cast<int>(lines_.size())) throw Damaged{};
    return LineFields(lines_[number - 1]);
  }
  // A missing or unreadable field arrives as an empty optional and is damage.
  template <class T>
  T Need(std::optional<T> value) {
    if (!value) throw Damaged{};
    return *value;
  }
  // Bounds are inclusive and checked on the long long before the cast. A value beyond int32 fails
  // instead of wrapping.
  int Int(LineFields& fields, long long lo = INT32_MIN, long long hi = INT32_MAX) {
    long long value = Need(fields.Integer());
    if (value < lo || value > hi) throw Damaged{};
    return static_cast<int>(value);
  }
  // A radio index may be -1 (none chosen) up to items-1; Item(4, 5) accepts -1 to 4.
  int Item(int line, int items) { LineFields f = Line(line); return Int(f, -1, items - 1); }

  void ReadColumnList(int line, std::array<bool, ColumnSelection::Slots>& checked, int items);
  void ReadTypedValues();

  Session& s_;
  std::vector<std::string> lines_;
  std::string path_;
  // The last line asked for through Line; it is the number named in the damage message.
  int current_ = 0;
};

// The last index must lie within the slots, and each following index within 0..items-1. A repeated
// index just sets the same flag again.
void SettingsFileReader::ReadColumnList(int line, std::array<bool, ColumnSelection::Slots>& checked,
                                        int items) {
  LineFields fields = Line(line);
  const int last = Int(fields, 0, ColumnSelection::Slots - 1);
  // A list saved with nothing checked holds its last index 0 and no item.
  LineFields peek = fields;
  if (last == 0 && !peek.Integer()) return;
  for (int k = 0; k <= last; ++k) checked[Int(fields, 0, items - 1)] = true;
}

void SettingsFileReader::ReadTypedValues() {
  ProjectionTables& tables = s_.Tables;
  for (int number = SettingsLines + 1; number <= static_cast<int>(lines_.size()); ++number) {
    LineFields fields = Line(number);
    if (fields.AtEnd()) continue;
    const long long variable = Need(fields.Integer());
    const long long year = Need(fields.Integer());
    const double value = Need(fields.Real());
    // Only values a user can type are inputs of the projection.
    if (variable < 0 || variable >= VariableCount || IsComputedVariable(static_cast<int>(variable)) ||
        year < 1 || year > YearSlots)
      continue;
    const int v = static_cast<int>(variable), i = static_cast<int>(year) - 1;
    tables.SetTyped(v, i, value);
  }
}

OpenOutcome SettingsFileReader::Read() {
  Session& s = s_;
  // Separator and language are taken once from the session being filled and used for every edit
  // text below.
  const char sep = s.DecimalSeparator();
  const Language language = s.language();
  try {
    // Line 1, the header, is not checked. Line 2: the description.
    s.Description.clear();
    if (lines_.size() >= 2) {
      const std::string& text = lines_[1];
      std::size_t start = 0;
      for (std::size_t mark; (mark = text.find(DescriptionLineEnd, start)) != std::string::npos;
           start = mark + std::string_view(DescriptionLineEnd).size())
        s.Description.push_back(text.substr(start, mark - start));
      if (start < text.size()) s.Description.push_back(text.substr(start));
    }
    // Marked as edited, so SetLanguage and SetDescriptionTemplate keep the file's description
    // instead of reloading the template.
    s.DescriptionEdited = true;

    // Radio groups apply as if chosen: a changed item runs its click handler.
    int present = 0;
    for (const SpeciesEntry& entry : s.Store().SpeciesTable) present += entry.Present;
    // A handler runs only when the index changes, so an unchanged choice keeps the state that
    // depends on it.
    if (int item = Item(3, present); item != s.SiteView.rgSpecies) s.rgSpeciesClick(item);
    if (int item = Item(4, 5); item != s.SiteView.Inputs.rgSiteQuality) s.rgSiteQualityClick(item);
    if (int item = Item(5, 2); item != s.SiteView.Inputs.rgHeight) s.rgHeightClick(item);
    {
      // The edit text is rebuilt from the number with this system's separator.
      LineFields f = Line(6);
      s.Site.GrowthCorrection = Need(f.Real());
      s.SiteView.edtGcorrection = FormatGeneral(s.Site.GrowthCorrection, sep);
    }
    if (int item = Item(7, 4); item != s.SiteView.rgVolume) s.rgVolumeClick(item);
    if (int item = Item(8, 2); item != s.Regime.rgPreset) s.rgPresetClick(item);
    {
      // Both fields are read before the handler runs, so a damaged line stops before any click.
      // TargetG is set after the click and overrides whatever the handler left.
      LineFields f = Line(9);
      int item = Int(f, -1, 2);
      double targetG = Need(f.Real());
      if (item != s.Regime.rgTargetG) s.rgTargetGClick(item);
      s.Regime.TargetG = targetG;
      s.Regime.edtTargetG = FormatGeneral(targetG, sep);
    }
    if (int item = Item(10, 2); item != s.Regime.rgMeasure) s.rgMeasureClick(item);
    if (int item = Item(11, 2); item != s.Schedule.rgShowYears) s.rgShowYearsClick(item);
    if (int item = Item(12, 3); item != s.Schedule.rgThinInterval) s.rgThinIntervalClick(item);
    {
      // Only a flag of exactly 1 fixes a0; the real is read in every case.
      LineFields f = Line(13);
      s.Site.UserA0Fixed = Int(f) == 1;
      s.Site.UserA0Parameter = Need(f.Real());
      s.SiteView.ShowA0param = s.Site.UserA0Fixed;
    }
    // The handlers above estimated the site from the inputs of the table being
    // replaced (a Douglas fir judged by the previous stand height): their
    // warnings do not describe this file's stand. The estimate after the last
    // line tells what applies.
    s.messages_.clear();

    // Unchecking first makes the file's lists replace the previous selection instead of adding to
    // it.
    ColumnSelection& columns = s.Columns;
    columns.UncheckAll();
    ReadColumnList(14, columns.BeforeThinChecked, ColumnSelection::BeforeThinItems);
    ReadColumnList(15, columns.ThinningChecked, ColumnSelection::ThinningItems);
    ReadColumnList(16, columns.RemainingChecked, ColumnSelection::RemainingItems);
    // Called once, after all three lists are in.
    columns.SetVariables();

    // A value outside 0..NoVariable becomes NoVariable rather than damage; a missing field is
    // still damage.
    for (auto* axes : {&s.GraphXVariable, &s.GraphYVariable}) {
      LineFields f = Line(axes == &s.GraphXVariable ? 17 : 18);
      for (int& variable : *axes) {
        long long value = Need(f.Integer());
        variable = value >= 0 && value <= NoVariable ? static_cast<int>(value) : NoVariable;
      }
    }

    SiteInputs& inputs = s.SiteView.Inputs;
    // Each line fills the number and its edit text; the text is reformatted, not copied from the
    // file.
    const std::pair<double*, std::string*> siteLines[] = {{&s.Site.SiteClass, &inputs.edtSiteClass},
                                                          {&s.SiteValues.YieldClass, &inputs.edtYieldClass},
                                                          {&s.SiteValues.StandHeight, &inputs.edtStandHeight}};
    for (int k = 0; k < 3; ++k) {
      LineFields f = Line(19 + k);
      *siteLines[k].first = Need(f.Lenient());
      *siteLines[k].second = FormatGeneral(*siteLines[k].first, sep);
    }

    RegimeSettings& regime = s.Regime.Regime;
    ProjectionTables& tables = s.Tables;
    auto integerLine = [&](int line, int lo, int hi) {
      LineFields f = Line(line);
      return Int(f, lo, hi);
    };
    // The stand and thinning-start ages take any int32. The end must exceed the start, and the
    // table ages are bounded, so a table start of 249 leaves only 250 for the end.
    s.SiteValues.StandAge = integerLine(22, INT32_MIN, INT32_MAX);
    inputs.edtStandAge = std::to_string(s.SiteValues.StandAge);
    regime.ThinStartAge = integerLine(23, INT32_MIN, INT32_MAX);
    // The bound is widened to long long, so a start of INT32_MAX gives an empty range, and the
    // line is damaged rather than overflowing.
    regime.ThinEndAge = integerLine(24, regime.ThinStartAge + 1LL, INT32_MAX);
    s.Regime.edtThinStart = std::to_string(regime.ThinStartAge);
    s.Regime.edtThinEnd = std::to_string(regime.ThinEndAge);
    tables.TableStartAge = integerLine(25, 16, 249);
    tables.TableEndAge = integerLine(26, tables.TableStartAge + 1, 250);
    s.Schedule.edtStartAge = std::to_string(tables.TableStartAge);
    s.Schedule.edtEndAge = std::to_string(tables.TableEndAge);
    // Both interval values must lie in 1..200.
    tables.ThinIntervalYears = integerLine(27, 1, 200);
    tables.ThinIntervalDivisor = integerLine(28, 1, 200);
    s.Schedule.edtThinInterval1 = std::to_string(tables.ThinIntervalYears);
    s.Schedule.edtThinInterval2 = std::to_string(tables.ThinIntervalDivisor);
    s.Schedule.lblInitState = InitStateLabel(tables.TableStartAge, language);
    // Positions set below are the program's, not the user's: they must not feed back.
    s.Regime.TrackBarInUse = false;

    const bool spacing = s.Regime.rgMeasure == 1;
    for (int k = 0; k < 4; ++k) {
      LineFields f = Line(29 + k);
      const double x = Need(f.Lenient());
      const bool start = k % 2 == 0;
      if (k < 2) {
        (start ? s.Regime.edtThinIstart : s.Regime.edtThinIend) = FormatGeneral(x, sep);
        (spacing ? (start ? regime.TargetRSStart : regime.TargetRSEnd)
                 : (start ? regime.TargetGStart : regime.TargetGEnd)) = x;
        SetTrackBarPosition(s.Regime, start ? tbThinIstart : tbThinIend,
                            spacing ? TargetRSPosition(x) : TargetGPosition(x));
      } else {
        (start ? s.Regime.edtThinMstart : s.Regime.edtThinMend) = FormatFixed(x, 2, sep);
        (start ? regime.QuotientStart : regime.QuotientEnd) = x;
        SetTrackBarPosition(s.Regime, start ? tbThinMstart : tbThinMend, QuotientPosition(x));
      }
    }

    {
      // Any integer is accepted here; SetTableFontSize clamps it to 8..12, so 20 becomes 12.
      LineFields f = Line(33);
      s.SetTableFontSize(Int(f));
    }
    {
      // The ages are rebuilt into the edit text, each followed by ", ", before the thinning list
      // and the table length are set from it.
      LineFields f = Line(34);
      const int count = Int(f, 0, YearSlots);
      std::string text;
      for (int k = 0; k < count; ++k) text += std::to_string(Int(f)) + ", ";
      s.Schedule.edtThinYear = text;
      s.EstablishThinList();
      s.SetTableLength();
    }

    current_ = 35;
    // Cell k goes to row k/4 and column k%4, so k=5 is row 1, column 1. Each cell is given this
    // system's separator where that makes it readable.
    const std::vector<std::string> inventory = HashFields(Line(35).Rest(), 4 * InventoryRows);
    for (int k = 0; k < 4 * InventoryRows; ++k)
      inputs.sgInventory[k / 4][k % 4] = LocalNumberText(inventory[k], sep);
    const std::vector<std::string> soil = HashFields(Line(36).Rest(), 4);
    for (int k = 0; k < 4; ++k) inputs.sgSoil[k] = LocalNumberText(soil[k], sep);
    const std::vector<std::string> constraints = HashFields(Line(37).Rest(), 8);
    for (int k = 0; k < 8; ++k) {
      // Same order as the writer: k=0 is row 1, column 1 and k=7 is row 4, column 2.
      const int row = 1 + k / 2, column = 1 + k % 2;
      s.Regime.sgConstraints[column][row] =
          row == 1 && column == 2 ? (language == Language::English ? "N.A." : "UDEF.")
                                  : LocalNumberText(constraints[k], sep);
    }
    // Messages from reading the constraints go to the opened session's list, which Open passes on.
    orven::ReadConstraints(s.Regime, false, s.messages_);

    ReadTypedValues();
  } catch (const Damaged&) {
    const bool english = language == Language::English;
    s.Say({MessageKind::Error,
           std::string(english ? "   Invalid numeric input in line " : "   Ugyldigt tal i linje ") +
               std::to_string(current_) +
               (english ? " of the settings file:   " : " i indstillingsfilen:   ") + "\r\n   " + path_ + "   ",
           {}});
    return OpenOutcome::Damaged;
  }

  // Runs only after every line is read: the recent file is set, the site estimate is redone, and
  // step 7b follows preset item 1.
  s.RecentFileName = path_;
  s.Reestimate(false);
  s.Steps.EnableStep7b(s.Regime.rgPreset == 1);
  return OpenOutcome::Opened;
}

// A missing file and an unreadable one both return Missing, each with its own message.
OpenOutcome Session::Open(const std::string& path) {
  const bool english = language_ == Language::English;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
    Say({MessageKind::Error,
         std::string(english ? "   The file does not exist:   " : "   Filen eksisterer ikke:   ") + "\r\n   " + path + "   ",
         {}});
    return OpenOutcome::Missing;
  }
  std::ifstream file;
  // On a size error or an oversized file, the stream stays unopened and the check below reports
  // it.
  const auto size = std::filesystem::file_size(path, error);
  if (!error && size <= LargestSettingsFile) file.open(path, std::ios::binary);
  std::ostringstream bytes;
  // The whole file is read as bytes and split into lines afterwards.
  if (file) bytes << file.rdbuf();
  if (!file.is_open() || file.bad()) {
    Say({MessageKind::Error,
         std::string(english ? "   The file could not be read:   " : "   Filen kunne ikke læses:   ") + "\r\n   " + path + "   ",
         {}});
    return OpenOutcome::Missing;
  }

  // The file is applied to a copy of the table, which takes the place of the
  // current one only when every line was read: a damaged file (an export, a
  // truncated or hand-edited one) leaves the user's table as it was.
  Session opened(*this);
  // The copy starts with no messages, no user-fixed values, no pending change and every step
  // enabled.
  opened.messages_.clear();
  opened.Tables.ClearUserFixed();
  opened.TableChanged = false;
  opened.EnableAll();
  SiteState& values = opened.SiteValues;
  // The three site values count as keyed, so the file's numbers are taken as the user's.
  values.StartAgeKeyed = values.YieldClassKeyed = values.StandHeightKeyed = true;

  const OpenOutcome outcome = SettingsFileReader(opened, SplitSettingsLines(bytes.str()), path).Read();
  if (outcome != OpenOutcome::Opened) {
    // Only the damaged line is told: what the lines before it said no longer applies.
    if (!opened.messages_.empty()) Say(opened.messages_.back());
    return outcome;
  }
  // The a0 edit shows the user's fixed value, or else the estimated parameter, with this system's
  // separator.
  opened.SiteView.edtA0parameter = opened.Site.UserA0Fixed
                                       ? FormatGeneral(opened.Site.UserA0Parameter, decimalSeparator_)
                                       : A0EditText(opened.Site.A0Parameter, decimalSeparator_);
  opened.CurrentFileName = path;
  opened.ShowTablesPage();
  // Cleared again after ShowTablesPage, so the opened table counts as unchanged.
  opened.TableChanged = false;
  // Messages said before the open are kept ahead of those from reading the file.
  MessageList earlier = std::move(messages_);
  *this = std::move(opened);
  messages_.insert(messages_.begin(), earlier.begin(), earlier.end());
  return OpenOutcome::Opened;
}

}  // namespace orven
