/*
 * Carries out the session's event handlers: each one stores what the view reports, enables the
 * next workflow steps in `Steps`, and either estimates the growth parameter again through
 * `Reestimate` or rebuilds the tables through `SetTableLength` and `WriteTables`. `WriteTables`
 * clears the computed values, projects the table, refills the three result grids and rewrites the
 * initial-state cells, so every handler that changes ages, intervals or rows ends there. Handlers
 * that take text commit pending grid edits first, so typed cells land before the rows they belong
 * to change. `ResetInProgress` is raised while the constructor and `NewTable` reset everything, so
 * the table they compute leaves `NoTableComputed` and `TableChanged` alone. Messages are only
 * queued in `messages_` for the caller to drain.
 */
#include "session/Session.h"

#include "formats/NumberText.h"
#include "model/Sentinel.h"
#include "projection/ProjectionEngine.h"
#include "projection/ThinningSchedule.h"
#include "site/SitePresets.h"
#include "tables/TableCells.h"

namespace orven {
namespace {

// Without a window there is no font to measure; an average character of the
// window font is about six pixels wide.
int EstimatedTextWidth(const std::string& text) {
  int characters = 0;
  // Counts code points rather than bytes: UTF-8 continuation bytes have the top bits 10 and are
  // skipped, so "Ø" (two bytes) counts once and is measured as 6 pixels.
  for (unsigned char c : text) characters += (c & 0xC0) != 0x80;
  return 6 * characters;
}

}  // namespace

// An empty `textWidth` falls back to the six-pixel estimate, so `textWidth_` is always callable.
Session::Session(const ParameterStore& store, Language language, char decimalSeparator,
                 TextWidth textWidth)
    : store_(&store),
      language_(language),
      decimalSeparator_(decimalSeparator),
      textWidth_(textWidth ? std::move(textWidth) : TextWidth(EstimatedTextWidth)) {
  Regime.language = language;
  Regime.decimalSeparator = decimalSeparator;
  // Raised first because `SetTableLength` below runs `WriteTables`, which must not mark the
  // default table as computed.
  ResetInProgress = true;
  // The preset values must be in place before the interface texts are formatted from them.
  InitialisePresetParameters();
  InitialiseUserInterface();
  GraphXVariable.fill(T);
  GraphYVariable = {HD3, N3, V3, D3, G3, RTA3, HD3};
  // Counts the rows and computes the default table, which needs the ages and regime just set.
  SetTableLength();
  SetThinningParameters(Regime);
  Typing.ForgetPendingEdits();
  Typing.EditChecked = false;
  ResetInProgress = false;
  // After construction only step 1, the species choice, is open.
  Steps.DisableAll();
  Steps.EnableStep(1);
}

MessageList Session::TakeMessages() {
  MessageList taken;
  // Swapping hands over the whole queue and leaves `messages_` empty for the next handler.
  taken.swap(messages_);
  return taken;
}

void Session::Say(const MessageList& messages) {
  messages_.insert(messages_.end(), messages.begin(), messages.end());
}

std::vector<std::string> Session::SpeciesItems() const {
  // Only entries marked present are listed, in the store's order, so a list index is not a species
  // code; `SpeciesAtRadioIndex` maps it back.
  std::vector<std::string> items;
  for (const SpeciesEntry& entry : store_->SpeciesTable)
    if (entry.Present) items.push_back(SpeciesListItem(entry, language_, textWidth_));
  return items;
}

StandSettings Session::Stand() const {
  // Bundles the store, current species, volume definition and site parameters that a projection
  // reads.
  return StandSettings{store_, Species.CurrentSpecies, VolumeDefinition, Site};
}

CheckContext Session::Checks() const {
  // Gathers the language, separator and the current table and thinning age ranges that the input
  // checks measure against.
  CheckContext context;
  context.language = language_;
  context.decimalSeparator = decimalSeparator_;
  context.TableStartAge = Tables.TableStartAge;
  context.TableEndAge = Tables.TableEndAge;
  context.ThinStartAge = Regime.Regime.ThinStartAge;
  context.ThinEndAge = Regime.Regime.ThinEndAge;
  return context;
}

std::span<const std::uint8_t> Session::ColumnsOf(ResultGrid grid) const {
  // `Remaining` breaks out to the return below, as does any value outside the three listed.
  switch (grid) {
    case ResultGrid::BeforeThin: return UsedColumns(Columns.BeforeThinColumns, Columns.LastBeforeThinColumn);
    case ResultGrid::Thinning: return UsedColumns(Columns.ThinningColumns, Columns.LastThinningColumn);
    case ResultGrid::Remaining: break;
  }
  return UsedColumns(Columns.RemainingColumns, Columns.LastRemainingColumn);
}

// --- a new table ---------------------------------------------------------------

void Session::InitialisePresetParameters() {
  // These defaults, ages 20 to 80 and a target G of 20, match the edit texts that
  // `InitialiseUserInterface` writes.
  Tables.TableStartAge = 20;
  Tables.TableEndAge = 80;
  Regime.Regime = RegimeSettings{};
  Regime.TargetG = 20;
  Site = SiteParameters{};
  SiteValues = SiteState{};
  Species.CurrentSpecies = 0;
  VolumeDefinition = 0;
}

void Session::InitialiseUserInterface() {
  // -1 means no item is chosen in the radio groups, so the user must choose species, site quality
  // and height again.
  SiteView.rgSpecies = -1;
  SiteView.rgVolume = -1;
  SiteInputs& inputs = SiteView.Inputs;
  inputs.rgSiteQuality = -1;
  inputs.rgHeight = -1;
  Regime.rgPreset = -1;
  Regime.rgTargetG = -1;
  Regime.rgMeasure = 0;
  SetIntensityLabels(Regime);
  SiteView.ShowA0param = false;
  VerticalShift = true;
  Species.SetYieldTableReference();

  // The edits show the freshly reset values in the session's own decimal separator.
  const char sep = decimalSeparator_;
  SiteView.edtA0parameter = A0EditText(Site.A0Parameter, sep);
  inputs.edtSiteClass = FormatGeneral(Site.SiteClass, sep);
  inputs.edtYieldClass = FormatGeneral(SiteValues.YieldClass, sep);
  inputs.edtStandHeight = FormatGeneral(SiteValues.StandHeight, sep);
  SiteView.edtGcorrection = FormatGeneral(Site.GrowthCorrection, sep);
  inputs.edtStandAge = "20";
  Regime.edtThinStart = "20";
  Regime.edtThinEnd = "80";
  Regime.edtTargetG = "20";
  Schedule.edtThinInterval1 = "5";
  Schedule.edtThinInterval2 = "10";
  // The stored interval of 5 years and divisor of 10 match the two interval edits' texts "5" and
  // "10".
  Tables.ThinIntervalYears = 5;
  Tables.ThinIntervalDivisor = 10;
  Schedule.edtStartAge = "20";
  Schedule.edtEndAge = "80";
  Schedule.lblInitState = InitStateLabel(Tables.TableStartAge, language_);

  inputs.sgInventory = {};
  inputs.sgSoil = {};
  // Only rows 1 to 4 of columns 1 and 2 are emptied; column 0 and row 0 keep their texts.
  for (int column : {1, 2})
    for (int row = 1; row <= 4; ++row) Regime.sgConstraints[column][row].clear();
  SetConstraintHeadings(Regime);
  InitStateCells = {};

  // Resets the table font to 8 points, which also sets the charts' factor.
  SetTableFontSize(8);
  TableChanged = false;
  Tables.ClearUserFixed();
  Results.ProjectionOk = true;
  SiteView.lblSC.clear();
  SiteView.lblYC.clear();
  SiteView.lblSI.clear();
  SiteView.lblA0.clear();
}

std::optional<Message> Session::NewTableQuestion() const {
  // No question while nothing has changed, so the caller may clear or close at once.
  if (!TableChanged) return std::nullopt;
  const bool english = language_ == Language::English;
  return Message{MessageKind::Question,
                 english ? "   Clear everything without saving the growth and yield table?   "
                         : "   Slet alle indtastninger uden at lagre produktionsoversigten?   ",
                 english ? "   Clear everything?" : "   Slet alt?"};
}

std::optional<Message> Session::CloseQuestion() const {
  if (!TableChanged) return std::nullopt;
  const bool english = language_ == Language::English;
  return Message{MessageKind::Question,
                 english ? "   Close without saving growth and yield table?   "
                         : "   Afslut programmet uden at lagre produktionsoversigten?   ",
                 english ? "   Close?" : "   Afslut?"};
}

// The same reset as the constructor, but it also forgets the description, the initial state and
// the current file.
void Session::NewTable() {
  ResetInProgress = true;
  NoTableComputed = true;
  InitialisePresetParameters();
  InitialiseUserInterface();
  Typing.ForgetPendingEdits();
  Typing.EditChecked = false;
  SetTableLength();
  ResetInProgress = false;
  // Cleared before `ReloadDescription`, so the description is treated as unedited when it is
  // loaded again.
  DescriptionEdited = false;
  ReloadDescription();
  Steps.DisableAll();
  Steps.EnableStep(1);
  InitStateCells = {};
  Results.InitState = {};
  // The open file becomes the recent file, so the recent-file item can reopen it.
  if (!CurrentFileName.empty()) {
    RecentFileName = CurrentFileName;
    CurrentFileName.clear();
  }
}

// --- species and site page ---------------------------------------------------

void Session::ApplyEstimate(const SiteEstimate& estimate) {
  SiteView.lblSC = estimate.lblSC;
  SiteView.lblYC = estimate.lblYC;
  SiteView.lblSI = estimate.lblSI;
  SiteView.lblA0 = estimate.lblA0;
  // The start-age edit and its label change only when the estimate carries a start age; otherwise
  // the user's text stays.
  if (estimate.edtStartAge) {
    Schedule.edtStartAge = *estimate.edtStartAge;
    Schedule.lblInitState = InitStateLabel(Tables.TableStartAge, language_);
  }
  if (estimate.edtA0parameter) SiteView.edtA0parameter = *estimate.edtA0parameter;
  SiteView.Focus = estimate.focus;
}

void Session::Reestimate(bool showMessages) {
  // The estimate reads whether the site inputs count, which follows whether step 4 is open.
  SiteView.Inputs.inputsEnabled = Steps.StepEnabled[4];
  // The estimate's messages go straight into the session's queue, and its labels and focus into
  // the site page.
  ApplyEstimate(ReestimateA0parameter(showMessages, *store_, Species.CurrentSpecies, Site, SiteValues,
                                      SiteView.Inputs, Tables, Checks(), messages_));
}

void Session::PresetStandHeight() {
  if (auto text = orven::PresetStandHeight(SiteValues, Site, Model(), Species.CurrentSpecies,
                                           DominantHeight(), decimalSeparator_))
    SiteView.Inputs.edtStandHeight = *text;
}

void Session::rgSpeciesClick(int item) {
  SiteView.rgSpecies = item;
  // A cleared choice is recorded but opens no step and changes no species.
  if (item < 0) return;
  Steps.EnableStep(2);
  // The radio index counts only present species, so it is mapped back to a species code before
  // anything reads it.
  Species.CurrentSpecies = SpeciesAtRadioIndex(*store_, item);
  Species.SetYieldTableReference();
  if (auto text = PresetYieldClass(SiteValues, Species.CurrentSpecies, decimalSeparator_))
    SiteView.Inputs.edtYieldClass = *text;
  // A growth parameter the user fixed is kept across species changes.
  if (!Site.UserA0Fixed) PresetUserA0parameter(Site, Species.CurrentSpecies);
  PresetStandHeight();
  // With soil texture already chosen, the new species may bring a note about it.
  if (SiteView.Inputs.rgSiteQuality == SoilTexture) {
    std::string note = SoilNote(Species.CurrentSpecies, language_);
    if (!note.empty()) Say({MessageKind::Error, note, {}});
  }
  Reestimate(true);
  // The target basal areas depend on the species, so they follow it.
  SetTargetBasalAreas(Regime, Species.CurrentSpecies, textWidth_);
}

void Session::rgSiteQualityClick(int item) {
  SiteView.Inputs.rgSiteQuality = item;
  if (item < 0) return;
  if (item == SoilTexture) {
    std::string note = SoilNote(Species.CurrentSpecies, language_);
    if (!note.empty()) Say({MessageKind::Error, note, {}});
  }
  Steps.EnableStep(3);
  Reestimate(true);
}

void Session::rgHeightClick(int item) {
  SiteView.Inputs.rgHeight = item;
  if (item < 0) return;
  Steps.EnableStep(4);
  // Item 0 chooses dominant height, the same test as `DominantHeight`, and sets which columns can
  // be chosen.
  Columns.InitialiseCheckListBoxes(item == 0);
  Columns.SetVariables();
  PresetStandHeight();
  Reestimate(true);
}

void Session::rgVolumeClick(int item) {
  // The estimate runs before the new item is stored, so it still sees the previous volume choice.
  Reestimate(true);
  SiteView.rgVolume = item;
  if (item < 0) return;
  // Step 6 opens only with a growth parameter above 1e-12.
  if (Site.A0Parameter > 1e-12) Steps.EnableStep(6);
  // Items 1 to 3 are kept; any other item falls back to 0, so item 5 gives 0.
  VolumeDefinition = item >= 1 && item <= 3 ? item : 0;
}

void Session::ChangeA0parameterSettings() {
  // Each click toggles whether the user's own value is used; the edit then shows that value, or
  // the estimated one.
  Site.UserA0Fixed = !Site.UserA0Fixed;
  Reestimate(true);
  SiteView.edtA0parameter = Site.UserA0Fixed ? FormatGeneral(Site.UserA0Parameter, decimalSeparator_)
                                             : A0EditText(Site.A0Parameter, decimalSeparator_);
}

bool Session::SiteEditExit(SiteEdit edit, const std::string& text) {
  struct Rule {
    int kind;
    bool integer;
    std::string* shown;
  };
  SiteInputs& inputs = SiteView.Inputs;
  // Indexed by the `SiteEdit` order, so SiteClass takes the first rule and Gcorrection the sixth
  // (kind 12); the two must stay in the same order.
  const Rule rules[] = {
      {6, false, &inputs.edtSiteClass},  {7, false, &inputs.edtStandHeight},
      {8, false, &inputs.edtYieldClass}, {9, true, &inputs.edtStandAge},
      {10, false, &SiteView.edtA0parameter}, {12, false, &SiteView.edtGcorrection},
  };
  const Rule& rule = rules[static_cast<int>(edit)];
  *rule.shown = text;
  const CheckContext context = Checks();
  const bool syntax = rule.integer ? CheckInteger(text, context, messages_) : CheckFloat(text, context, messages_);
  // The syntax check runs first; the range check with the rule's kind runs only on text that
  // parses.
  if (!syntax || !CheckRange(rule.kind, text, context, messages_)) return false;
  double value = 0;
  ParseFloat(text, decimalSeparator_, value);
  switch (edit) {
    case SiteEdit::SiteClass: Site.SiteClass = value; break;
    case SiteEdit::StandHeight:
      SiteValues.StandHeight = value;
      SiteValues.StandHeightKeyed = true;
      break;
    case SiteEdit::YieldClass:
      SiteValues.YieldClass = value;
      SiteValues.YieldClassKeyed = true;
      break;
    // The age passed the integer check; the cast drops any fraction, so "34" gives 34.
    case SiteEdit::StandAge: SiteValues.StandAge = static_cast<std::int32_t>(value); break;
    case SiteEdit::A0parameter: Site.UserA0Parameter = value; break;
    case SiteEdit::Gcorrection: Site.GrowthCorrection = value; break;
  }
  return true;
}

void Session::edtGcorrectionEnter() {
  Steps.EnableStep(5);
  Reestimate(true);
}

void Session::SiteInputEntered() { Steps.EnableStep(5); }

void Session::SiteGridEdited() { Steps.EnableStep(5); }

void Session::SiteGridTyped(bool inventory, int row, int column, const std::string& text) {
  SiteInputs& inputs = SiteView.Inputs;
  const auto r = static_cast<std::size_t>(row), c = static_cast<std::size_t>(column);
  // Negative indices, or a column past the soil grid's length, are ignored without opening step 5;
  // the soil grid ignores `row`.
  if (row < 0 || column < 0 || c >= inputs.sgSoil.size()) return;
  if (inventory) {
    if (r >= inputs.sgInventory.size()) return;
    inputs.sgInventory[r][c] = text;
  } else {
    inputs.sgSoil[c] = text;
  }
  SiteGridEdited();
}

void Session::LeaveSitePage() {
  SiteView.Inputs.inputsEnabled = Steps.StepEnabled[4];
  // Estimated without messages, since the page is being left.
  SiteEstimate estimate = EstimateA0parameter(false, *store_, Species.CurrentSpecies, Site, SiteValues,
                                              SiteView.Inputs, Tables, Checks(), messages_);
  Site.A0Parameter = estimate.A0;
  // Dropped so `ApplyEstimate` leaves the edit alone; the lines below decide what it shows.
  estimate.edtA0parameter.reset();
  ApplyEstimate(estimate);
  const bool typed = Tables.AnyTyped();
  // A user-fixed parameter stays shown, with a note, unless values were typed into the tables,
  // which replace it with the estimate.
  if (!Site.UserA0Fixed || typed)
    SiteView.edtA0parameter = A0EditText(Site.A0Parameter, decimalSeparator_);
  else
    Say({MessageKind::Information, KeyedInParameterNote(language_), {}});
}

// --- thinning-preset page ------------------------------------------------------

void Session::rgPresetClick(int item) {
  // Read before anything changes, since the regime function below may change `rgMeasure`.
  const bool measureMoves = item == 0 && Regime.rgMeasure != 0;
  if (item >= 0) Steps.EnableStep7(item == 1);
  if (measureMoves) Steps.EnableStep8(Tables.AnyTyped());
  if (orven::rgPresetClick(Regime, item, messages_)) TableChanged = true;
}

void Session::rgTargetGClick(int item) {
  // A cleared choice opens nothing but is still passed on.
  if (item >= 0) Steps.EnableStep8(Tables.AnyTyped());
  orven::rgTargetGClick(Regime, item);
}

void Session::rgMeasureClick(int item) {
  Steps.EnableStep8(Tables.AnyTyped());
  // Only a change the regime function reports marks the table changed.
  if (orven::rgMeasureClick(Regime, item, messages_)) TableChanged = true;
}

void Session::RegimeInputEntered() { Steps.EnableStep8(Tables.AnyTyped()); }

void Session::RegimeEditEntered(RegimeEdit edit) {
  // Only the four value edits take the track bars out of the user's hands.
  if (edit != RegimeEdit::TargetG && edit != RegimeEdit::ThinStart && edit != RegimeEdit::ThinEnd)
    ThinEditEnter(Regime);
  RegimeInputEntered();
}

void Session::TrackBarEntered() {
  TrackBarEnter(Regime);
  RegimeInputEntered();
}

void Session::TrackBarMoved(TrackBar bar, int position) { SetTrackBarPosition(Regime, bar, position); }

// The mode track bars move the mode from 0.8 to 1.2 times its standard value.
std::array<std::string, 3> Session::ModeScaleLabels() const {
  constexpr double modeScale[] = {0.8, 1.0, 1.2};
  std::array<std::string, 3> labels;
  for (int i = 0; i < 3; ++i) labels[i] = FormatFixed(modeScale[i], 1, decimalSeparator_);
  return labels;
}

bool Session::RegimeEditExit(RegimeEdit edit, const std::string& text) {
  switch (edit) {
    // Each case stores the text before checking it, so a refused text stays in its edit.
    case RegimeEdit::TargetG: Regime.edtTargetG = text; return edtTargetGExit(Regime, messages_);
    case RegimeEdit::ThinStart: Regime.edtThinStart = text; return edtThinStartExit(Regime, messages_);
    case RegimeEdit::ThinEnd: Regime.edtThinEnd = text; return edtThinEndExit(Regime, messages_);
    case RegimeEdit::ThinIstart: Regime.edtThinIstart = text; return ReadThinIstart(Regime, messages_);
    case RegimeEdit::ThinIend: Regime.edtThinIend = text; return ReadThinIend(Regime, messages_);
    case RegimeEdit::ThinMstart: Regime.edtThinMstart = text; return ReadThinMstart(Regime, messages_);
    case RegimeEdit::ThinMend: Regime.edtThinMend = text; return ReadThinMend(Regime, messages_);
  }
  // Reached only by a value outside the enum, which takes any text.
  return true;
}

bool Session::ReadConstraints() {
  const std::size_t before = messages_.size();
  if (orven::ReadConstraints(Regime, true, messages_)) TableChanged = true;
  // True only when reading queued no new message; a message asks the grid to take the focus.
  return messages_.size() == before;
}

void Session::ConstraintEdited() {
  Steps.EnableStep(10);
  // Opening step 10 shows the first-year state in its grid.
  Results.InitState = WriteInitialState(Typing, Tables, true, DominantHeight(), language_, decimalSeparator_);
  InitStateCells = Results.InitState;
}

void Session::ConstraintEdited(int column, int row, const std::string& text) {
  // Out-of-range or unselectable cells keep their text, yet the step and initial state are
  // refreshed all the same.
  if (row >= 1 && row <= 4 && column >= 0 && column <= 2 && ConstraintCellSelectable(column, row))
    Regime.sgConstraints[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = text;
  ConstraintEdited();
}

void Session::AgeRangeEntered() { Steps.EnableStep(9); }

bool Session::edtStartAgeExit(const std::string& text) {
  // Pending grid edits are committed first, since a new start age changes which rows exist.
  CommitPendingEdits();
  Schedule.edtStartAge = text;
  if (!ReadStartAge(Tables, text, language_, messages_)) return false;
  SetTableLength();
  // Recorded only after the age was accepted.
  SiteValues.StartAgeKeyed = true;
  Schedule.lblInitState = InitStateLabel(Tables.TableStartAge, language_);
  return true;
}

bool Session::edtEndAgeExit(const std::string& text) {
  CommitPendingEdits();
  Schedule.edtEndAge = text;
  if (!ReadEndAge(Tables, text, language_, messages_)) return false;
  // The thinning list is rebuilt before the rows are counted, since the age range bounds both.
  EstablishThinList();
  SetTableLength();
  Schedule.lblInitState = InitStateLabel(Tables.TableStartAge, language_);
  return true;
}

// --- tables page -----------------------------------------------------------------

void Session::EstablishThinList() {
  orven::EstablishThinList(Tables, Schedule.rgThinInterval, Schedule.edtThinYear);
}

void Session::rgThinIntervalClick(int item) {
  CommitPendingEdits();
  Schedule.rgThinInterval = item;
  EstablishThinList();
  SetTableLength();
}

void Session::rgShowYearsClick(int item) {
  CommitPendingEdits();
  Schedule.rgShowYears = item;
  // During a reset only the choice is stored; the reset recomputes the table itself.
  if (ResetInProgress) return;
  EstablishThinList();
  SetTableLength();
}

bool Session::ExamineThinInterval() {
  CommitPendingEdits();
  // A refused interval leaves the thinning list and rows as they were.
  if (!orven::ExamineThinInterval(Tables, Schedule.rgThinInterval, Schedule.edtThinInterval1,
                                  Schedule.edtThinInterval2, language_, messages_))
    return false;
  EstablishThinList();
  SetTableLength();
  return true;
}

void Session::edtThinYearExit(const std::string& text) {
  CommitPendingEdits();
  Schedule.edtThinYear = text;
  EstablishThinList();
  SetTableLength();
}

void Session::ShowTablesPage() {
  CommitPendingEdits();
  EstablishThinList();
  SetTableLength();
}

void Session::SetTableLength() {
  // Every caller ends in `WriteTables`, so changing the row count always recomputes the table.
  SetTableRowCount(Tables, Schedule.rgShowYears);
  WriteTables();
}

void Session::WriteTables() {
  // Computed values are cleared first, so the projection starts from typed values and the regime.
  Tables.ClearComputedValues();
  Results.ProjectionOk = ProjectTable(Tables, Regime.Regime, Stand());
  // The table of defaults that a reset computes is nobody's table yet.
  if (!ResetInProgress) NoTableComputed = false;
  FillGrids();
  const bool gridsEnabled = Steps.FinalEnabled;
  if (gridsEnabled) {
    const RowModel rows = Schedule.rgShowYears == 0 ? RowModel::AllYears : RowModel::ThinningsOnly;
    // The error line is written only once the final step is open; show-years choice 0 counts all
    // years, any other choice thinnings only.
    Results.ErrorLine = ErrorLineText(ErrorString(Tables, Columns, rows), language_);
  }
  Results.InitState = WriteInitialState(Typing, Tables, Steps.StepEnabled[10], DominantHeight(),
                                        language_, decimalSeparator_);
  // Rewritten on every recompute, so `InitStateCells` loses any text not yet read.
  InitStateCells = Results.InitState;
}

void Session::FillGrids() {
  Results.RowYears = MapRowsToYears(Tables, Schedule.rgShowYears);
  const bool enabled = Steps.FinalEnabled;
  for (ResultGrid grid : {ResultGrid::BeforeThin, ResultGrid::Thinning, ResultGrid::Remaining}) {
    // Each grid is emptied and refilled, with one header and unit per chosen column and one row
    // per year index.
    GridTexts& texts = Results.Grids[static_cast<int>(grid)];
    texts = {};
    for (std::uint8_t variable : ColumnsOf(grid)) {
      texts.Headers.push_back(SymbolOf(variable, language_));
      texts.Units.push_back(UnitOf(variable, language_));
    }
    for (int year : Results.RowYears) {
      std::vector<std::string>& row = texts.Rows.emplace_back();
      for (std::uint8_t variable : ColumnsOf(grid))
        row.push_back(DataCellText(Tables, grid, variable, year, enabled, language_, decimalSeparator_));
    }
  }
}

GridKeystroke Session::GridSetEditText(ResultGrid grid, int column, int row, const std::string& text) {
  const KeystrokeVerdict verdict =
      orven::GridSetEditText(Typing, Tables, grid, ColumnsOf(grid), column, row, text, language_);
  GridKeystroke keystroke{verdict.Refusal, std::nullopt};
  // The cell gets its stored text back only when the verdict asks for it; the refusal goes to the
  // view unqueued.
  if (verdict.ResetCell)
    keystroke.ResetText = DataCellText(Tables, grid, verdict.Variable, verdict.YearIndex, Steps.FinalEnabled,
                                       language_, decimalSeparator_);
  return keystroke;
}

void Session::CommitEdit(ResultGrid grid) {
  CommitResult result = orven::CommitEdit(Typing, Tables, grid, Regime.Regime, language_, decimalSeparator_);
  // Messages are queued even when nothing was committed.
  Say(result.Messages);
  if (result.TypedValuesChanged) TableChanged = true;
  if (!result.Committed) return;
  if (AutoUpdate) {
    WriteTables();
    return;
  }
  // Without automatic updating only the edited cell shows the stored value,
  // where the rows show it.
  const auto columns = ColumnsOf(grid);
  auto& rows = Results.Grids[static_cast<int>(grid)].Rows;
  // Both loops are bounded by the rows and years actually present; only the cell whose row year
  // and column variable match the committed value changes.
  for (std::size_t r = 0; r < rows.size() && r < Results.RowYears.size(); ++r) {
    if (Results.RowYears[r] != result.YearIndex) continue;
    for (std::size_t c = 0; c < columns.size() && c < rows[r].size(); ++c)
      if (columns[c] == result.Variable)
        rows[r][c] = DataCellText(Tables, grid, result.Variable, result.YearIndex, Steps.FinalEnabled, language_,
                                  decimalSeparator_);
  }
}

void Session::CommitPendingEdits() {
  // Commits the before-thinning, thinning and remaining grids in that order.
  for (ResultGrid grid : {ResultGrid::BeforeThin, ResultGrid::Thinning, ResultGrid::Remaining})
    if (Typing.PendingOf(grid).Pending()) CommitEdit(grid);
}

void Session::GridEditCancelled(ResultGrid grid) { Typing.DropPendingEdit(grid); }

void Session::miUpdateClick() {
  CommitPendingEdits();
  WriteTables();
}

void Session::InitStateEntered() {
  // The final step opens on entry only while no thinning-table value has been typed.
  if (!Tables.ThinTableTyped()) EnableStepFinal();
  GridSelectCell(Typing);
}

void Session::ReadInitialState() {
  ReadInitialStateResult result =
      orven::ReadInitialState(Typing, Tables, InitStateCells, DominantHeight(), language_, decimalSeparator_);
  Say(result.Messages);
  // When the grid must take the focus, nothing is marked or recomputed.
  if (result.FocusGrid) return;
  if (result.Stored) TableChanged = true;
  if (AutoUpdate) {
    WriteTables();
  } else {
    Results.InitState = WriteInitialState(Typing, Tables, Steps.StepEnabled[10], DominantHeight(),
                                          language_, decimalSeparator_);
    InitStateCells = Results.InitState;
  }
}

void Session::DeleteEntry(ResultGrid grid, int column, int row) {
  const int variable = VariableOfColumn(ColumnsOf(grid), column);
  const int year = YearIndexOfRow(Tables, row);
  // A column or row that maps to no variable or year, or an entry that was not deleted, changes
  // nothing.
  if (variable < 0 || year < 0 || !orven::DeleteEntry(Tables, variable, year)) return;
  TableChanged = true;
  if (AutoUpdate) WriteTables();
}

void Session::DeleteInitStateEntry(int row) {
  if (!orven::DeleteInitStateEntry(Tables, row, DominantHeight())) return;
  TableChanged = true;
  if (AutoUpdate) WriteTables();
}

std::optional<Message> Session::ClearTableQuestion() const {
  return orven::ClearTableQuestion(Tables, language_);
}

void Session::ClearTable() {
  // Clearing always marks the table changed, but it recomputes only when typed values were
  // removed.
  const bool hadTypedValues = orven::ClearTable(Tables, Typing);
  TableChanged = true;
  if (hadTypedValues) WriteTables();
}

// --- workflow ----------------------------------------------------------------------

void Session::EnableStepFinal() {
  Steps.EnableStepFinalLabels();
  // Goes through the click handlers, and only when the choice differs, so each change rebuilds the
  // list and rows once.
  if (Schedule.rgShowYears != 1) rgShowYearsClick(1);
  if (Schedule.rgThinInterval != 1) rgThinIntervalClick(1);
}

void Session::EnableAll() {
  // Opens every step in order; step 7's flag follows preset item 1 and step 8's whether values
  // were typed.
  for (int step = 1; step <= 6; ++step) Steps.EnableStep(step);
  Steps.EnableStep7(Regime.rgPreset == 1);
  Steps.EnableStep8(Tables.AnyTyped());
  Steps.EnableStep(9);
  Steps.EnableStep(10);
  Results.InitState = WriteInitialState(Typing, Tables, true, DominantHeight(), language_, decimalSeparator_);
  InitStateCells = Results.InitState;
  EnableStepFinal();
}

// Exports the grids as the last `FillGrids` left them, without recomputing.
std::string Session::ExportText(char delimiter) const { return TableText(Results.Grids, delimiter); }

std::optional<std::string> Session::CopySelectionText(std::optional<ResultGrid> focusedGrid, int left,
                                                      int right, int top, int bottom) {
  // Without a focused grid there is nothing to copy: only a plain message is queued and no text is
  // returned.
  if (!focusedGrid) {
    const bool english = language_ == Language::English;
    // A plain box, without a sound.
    Say({MessageKind::Plain,
         english ? "   Before copying you must make a selection in one of the tables.   \r\n"
                   "   Click a cell and select area by pressing Shift + arrow keys!   "
                 : "   Før du kan kopiere må du markere et område i en af tabellerne.   \r\n"
                   "   Klik i en celle og marker området ved at trykke Shift + piltaster!   ",
         {}});
    return std::nullopt;
  }
  return SelectionText(Results.Grids[static_cast<int>(*focusedGrid)], left, right, top, bottom);
}

// --- description page ------------------------------------------------------------

void Session::DescriptionTyped(std::vector<std::string> lines) {
  Description = std::move(lines);
  DescriptionEdited = true;
  // Template text loaded during a reset does not count as a change to the table.
  if (!ResetInProgress) TableChanged = true;
}

}  // namespace orven
