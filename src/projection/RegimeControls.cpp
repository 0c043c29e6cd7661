/*
 * Keeps the thinning-regime page consistent: the preset, measure and target radio groups, four
 * track bars with their edits, and the constraint grid all read and write one RegimePage and its
 * RegimeSettings. Bar moves go through SetTrackBarPosition, which runs TrackBarChange only on a
 * real change. That handler takes the regime from the bar positions only while TrackBarInUse is
 * set, so typed values are not replaced by rounded bar values. Radio clicks rebuild the headings
 * and re-read the constraint grid, whose fourth row means remaining spacing or remaining basal
 * area depending on preset and measure.
 */
#include "projection/RegimeControls.h"

#include <algorithm>
#include <cmath>

#include "messages/InputChecks.h"
#include "formats/NumberText.h"
#include "model/ParameterStore.h"

namespace orven {
namespace {

// In RangeOfKind these kinds span 10 to 60, 10 to 50 and 0.8 to 1.2, the same ranges as the
// intensity and quotient track bars.
constexpr int TargetGKind = 13, TargetRSKind = 14, QuotientKind = 15;
constexpr int FirstThinningKind = 4, LastThinningKind = 5;
constexpr int MinimumTextWidth = 180;
constexpr double NoMinimum = -10000, NoMaximum = 10000;


constexpr BilingualText RegimeNames[3] = {{"Light thinning", "Svag tynding"},
                                          {"Heavy thinning", "Hård tynding"},
                                          {"Very heavy thinning", "Meget hård tynding"}};
// Quotients at the first and last thinning of the three standard regimes.
constexpr double RegimeQuotients[3][2] = {{0.85, 0.95}, {0.90, 1.00}, {0.95, 1.00}};

constexpr BilingualText ConstraintHeadings[4] = {
    {" Stand basal area required to execute thinnings (m2/ha)",
     " Grundflade før tynding, for at tynding udføres (m2/ha)"},
    {" Volume removed in thinning (m3/ha)", " Vedmasseudtag i tyndingen (i m3/ha)"},
    {" Per cent of basal area removed in thinning", " Tyndingens procentuelle andel af grundfladen"},
    {" Relative spacing after thinning (in per cent)", " Relativ træafstand efter tynding (i procent)"}};
constexpr BilingualText RemainingBasalAreaHeading = {" Target residual basal area after thinning (m2/ha)",
                                                     " Målgrundflade efter tynding (m2/ha)"};
constexpr BilingualText NotDefinedHeading = {" (Not defined until choice in Box 6 has been made)",
                                             " (Ikke defineret før valg i Boks 6 er udført)"};
constexpr BilingualText NotAvailable = {"N.A.", "UDEF."};
constexpr BilingualText TargetGHeading = {"Gtarg.", "Mål-G"};
constexpr BilingualText TargetRSHeading = {"RS%", "RTA%"};
constexpr BilingualText MinimumNotBelowMaximum = {
    "   One or more of the maximum values are not truely larger than the corresponding minimum "
    "values!   ",
    "   En eller flere af de angivne maximumsværdier er ikke større end de modsvarende "
    "minimumsværdier!   "};

// Rounding to the nearest whole number, halves to even (the default mode).
int RoundedPosition(double position) {
  return static_cast<int>(std::nearbyint(position));
}

CheckContext ContextOf(const RegimePage& page) {
  CheckContext context;
  context.language = page.language;
  context.decimalSeparator = page.decimalSeparator;
  context.ThinStartAge = page.Regime.ThinStartAge;
  context.ThinEndAge = page.Regime.ThinEndAge;
  return context;
}

bool ReadCheckedFloat(const RegimePage& page, const std::string& text, int kind, MessageList& messages,
                      double& value) {
  // The checks run in order and stop at the first failure, so one bad entry adds one message, and
  // value is written only after both checks pass.
  const CheckContext context = ContextOf(page);
  return CheckFloat(text, context, messages) && CheckRange(kind, text, context, messages) &&
         ParseFloat(text, page.decimalSeparator, value);
}

bool ReadCheckedInteger(const RegimePage& page, const std::string& text, int kind, MessageList& messages,
                        int& value) {
  const CheckContext context = ContextOf(page);
  return CheckInteger(text, context, messages) && CheckRange(kind, text, context, messages) &&
         ParseInteger(text, value);
}

std::string RegimeItem(const BilingualText& name, double presetTargetG, const RegimePage& page,
                       const TextWidth& textWidth) {
  const std::string head = Choose(name, page.language);
  const std::string tail = "(" + FormatGeneral(presetTargetG, page.decimalSeparator) + " m2/ha)";
  std::string blanks = "  ";
  // Bounded: a width function that never grows must not hang the caller.
  for (int i = 0; i < 1000 && textWidth(head + blanks + tail) < MinimumTextWidth; ++i) blanks += ' ';
  return head + blanks + tail;
}

// Shows a standard regime: the track bars by the target-G mapping and
// the four edits. Each move runs the change handler, as the widget does.
void ShowStandardRegime(RegimePage& page) {
  const RegimeSettings& regime = page.Regime;
  // The bars are set before the edits because a bar move may run TrackBarChange, which can rewrite
  // all four edits; writing them afterwards makes them show what the regime holds once the bars
  // have moved.
  SetTrackBarPosition(page, tbThinIstart, TargetGPosition(regime.TargetGStart));
  SetTrackBarPosition(page, tbThinIend, TargetGPosition(regime.TargetGEnd));
  SetTrackBarPosition(page, tbThinMstart, QuotientPosition(regime.QuotientStart));
  SetTrackBarPosition(page, tbThinMend, QuotientPosition(regime.QuotientEnd));
  const char separator = page.decimalSeparator;
  page.edtThinIstart = FormatFixed(regime.TargetGStart, 0, separator);
  page.edtThinIend = FormatFixed(regime.TargetGEnd, 0, separator);
  page.edtThinMstart = FormatFixed(regime.QuotientStart, 2, separator);
  page.edtThinMend = FormatFixed(regime.QuotientEnd, 2, separator);
}

void TrackBarChange(RegimePage& page) {
  // Bar positions become the regime only while the bars have focus, so a move caused by reading an
  // edit keeps the typed value. With preset 1, any move clears the target-G choice.
  if (page.TrackBarInUse) SetThinningParameters(page);
  if (page.rgPreset == 1) page.rgTargetG = -1;
}

bool ReadIntensity(RegimePage& page, bool first, MessageList& messages) {
  const bool spacing = page.rgMeasure == 1;
  double value = 0;
  // The measure selects both the edit's meaning and its range kind: with spacing (measure 1) the
  // text must lie from 10 to 50, otherwise from 10 to 60.
  if (!ReadCheckedFloat(page, first ? page.edtThinIstart : page.edtThinIend,
                        spacing ? TargetRSKind : TargetGKind, messages, value))
    return false;
  RegimeSettings& regime = page.Regime;
  if (spacing)
    (first ? regime.TargetRSStart : regime.TargetRSEnd) = value;
  else
    (first ? regime.TargetGStart : regime.TargetGEnd) = value;
  // The bar follows the value after it is stored; while the edit has focus, the change handler
  // leaves the stored value as typed.
  SetTrackBarPosition(page, first ? tbThinIstart : tbThinIend,
                      spacing ? TargetRSPosition(value) : TargetGPosition(value));
  return true;
}

bool ReadQuotient(RegimePage& page, bool first, MessageList& messages) {
  double value = 0;
  if (!ReadCheckedFloat(page, first ? page.edtThinMstart : page.edtThinMend, QuotientKind, messages, value))
    return false;
  (first ? page.Regime.QuotientStart : page.Regime.QuotientEnd) = value;
  SetTrackBarPosition(page, first ? tbThinMstart : tbThinMend, QuotientPosition(value));
  return true;
}

}  // namespace

// These are linear maps over 0..TrackBarMax: a bar at half its maximum means 35 m2/ha, 30 per cent
// spacing or a quotient of 1.0, which matches the middle labels.
double TargetGAtPosition(int position) { return 10 + 50.0 * position / TrackBarMax; }
double TargetRSAtPosition(int position) { return 10 + 40.0 * position / TrackBarMax; }
double QuotientAtPosition(int position) { return 0.8 + 0.4 * position / TrackBarMax; }
// The inverse maps round to the nearest position; a result outside 0..TrackBarMax is clamped later
// by SetTrackBarPosition.
int TargetGPosition(double targetG) { return RoundedPosition((targetG - 10) * TrackBarMax / 50); }
int TargetRSPosition(double targetRS) { return RoundedPosition((targetRS - 10) * TrackBarMax / 40); }
int QuotientPosition(double quotient) { return RoundedPosition((quotient - 0.8) * TrackBarMax / 0.4); }

std::array<double, 3> PresetTargetBasalAreas(int species) {
  // Species codes up to Ash get the lower presets.
  if (species <= Ash) return {35, 25, 15};
  return {45, 35, 25};
}

void SetTargetBasalAreas(RegimePage& page, int species, const TextWidth& textWidth) {
  page.PresetTargetG = PresetTargetBasalAreas(species);
  // The current choice is saved and clicked again after the items are rebuilt, so the target and
  // quotients take the new species' preset; if nothing was chosen, nothing is chosen afterwards.
  const int chosen = page.rgTargetG;
  page.rgTargetG = -1;  // clearing the items deselects
  for (int i = 0; i < 3; ++i)
    page.rgTargetGItems[i] = RegimeItem(RegimeNames[i], page.PresetTargetG[i], page, textWidth);
  if (chosen >= 0) rgTargetGClick(page, chosen);
}

bool rgPresetClick(RegimePage& page, int item, MessageList& messages) {
  page.rgPreset = item;
  bool changed = false;
  if (item == 0) {
    // Preset 0 always uses basal area; if the measure group showed spacing, it is switched back
    // through its own handler.
    page.Regime.MeasureIsBasalArea = true;
    // Moving the radio group runs its click handler, as the widget does.
    if (page.rgMeasure != 0) changed = rgMeasureClick(page, 0, messages);
  } else {
    page.Regime.MeasureIsBasalArea = page.rgMeasure == 0;
  }
  // The headings are set before the reset because both depend on the new preset through
  // ConstraintApproach.
  SetConstraintHeadings(page);
  // ResetConstraint4 stands first so that the || never skips it.
  changed = ResetConstraint4(page, messages) || changed;
  SetG3targetValue(page);
  return changed;
}

void rgTargetGClick(RegimePage& page, int item) {
  // An index outside 0..2 only deselects and leaves the target and regime as they were.
  if (item < 0 || item > 2) {
    page.rgTargetG = -1;
    return;
  }
  page.rgTargetG = item;
  page.TargetG = page.PresetTargetG[item];
  page.edtTargetG = FormatGeneral(page.TargetG, page.decimalSeparator);
  RegimeSettings& regime = page.Regime;
  // A standard regime has the same target at the first and the last thinning, with the quotient
  // pair from its row of RegimeQuotients.
  regime.TargetGStart = regime.TargetGEnd = page.TargetG;
  regime.QuotientStart = RegimeQuotients[item][0];
  regime.QuotientEnd = RegimeQuotients[item][1];
  ShowStandardRegime(page);
}

bool rgMeasureClick(RegimePage& page, int item, MessageList& messages) {
  page.rgMeasure = item;
  page.Regime.MeasureIsBasalArea = item != 1;
  // The order matters: labels first, then the edits reformatted for the new measure, then the
  // headings, whose fourth row depends on the measure, and last the emptied and re-read fourth
  // constraint row.
  SetIntensityLabels(page);
  SetThinningParameters(page);
  if (page.rgPreset == 1) page.rgTargetG = -1;
  SetConstraintHeadings(page);
  return ResetConstraint4(page, messages);
}

void SetUpTargetBasalAreaElements(RegimePage& page) {
  const std::array<double, 3>& presets = page.PresetTargetG;
  page.rgTargetG = -1;
  for (int i = 0; i < 3; ++i) {
    // A target within 0.001 of a preset counts as that preset and is shown through its radio item.
    if (std::abs(page.TargetG - presets[i]) < 0.001) {
      rgTargetGClick(page, i);
      return;
    }
  }
  // A custom regime: the quotients run on linearly from the light to the
  // very heavy preset, held within [0.8, 1.0].
  RegimeSettings& regime = page.Regime;
  regime.TargetGStart = regime.TargetGEnd = page.TargetG;
  const double p0 = presets[0], p2 = presets[2];
  // With presets 35, 25 and 15 and a target of 30, the ratio is 0.25: the start is nearbyint(87.5)
  // = 88, giving 0.88, and the end is nearbyint(96.25) = 96, giving 0.96. A target of 45 gives
  // 0.80 and 0.92. Targets of 35 and 15 reproduce the light and very heavy pairs exactly.
  regime.QuotientStart = std::clamp(std::nearbyint(10 * (p0 - page.TargetG) / (p0 - p2) + 85) / 100, 0.8, 1.0);
  regime.QuotientEnd = std::clamp(std::nearbyint(5 * (p0 - page.TargetG) / (p0 - p2) + 95) / 100, 0.8, 1.0);
  ShowStandardRegime(page);
}

void SetG3targetValue(RegimePage& page) {
  // Only preset 0 uses the target-G controls; an empty edit clears the choice and leaves the
  // regime untouched.
  if (page.rgPreset != 0) return;
  if (!page.edtTargetG.empty())
    SetUpTargetBasalAreaElements(page);
  else
    page.rgTargetG = -1;
}

void SetThinningParameters(RegimePage& page) {
  RegimeSettings& regime = page.Regime;
  const bool spacing = page.rgMeasure == 1;
  // Under preset 1 the bar positions set the regime; otherwise the regime is kept and only its
  // text is refreshed.
  if (page.rgPreset == 1) {
    const std::array<int, 4>& p = page.TrackBarPositions;
    if (spacing) {
      regime.TargetRSStart = TargetRSAtPosition(p[tbThinIstart]);
      regime.TargetRSEnd = TargetRSAtPosition(p[tbThinIend]);
    } else {
      regime.TargetGStart = TargetGAtPosition(p[tbThinIstart]);
      regime.TargetGEnd = TargetGAtPosition(p[tbThinIend]);
    }
    regime.QuotientStart = QuotientAtPosition(p[tbThinMstart]);
    regime.QuotientEnd = QuotientAtPosition(p[tbThinMend]);
  }
  const char separator = page.decimalSeparator;
  // Spacing is shown with one decimal, basal area with none and quotients with two.
  page.edtThinIstart = spacing ? FormatFixed(regime.TargetRSStart, 1, separator)
                               : FormatFixed(regime.TargetGStart, 0, separator);
  page.edtThinIend = spacing ? FormatFixed(regime.TargetRSEnd, 1, separator)
                             : FormatFixed(regime.TargetGEnd, 0, separator);
  page.edtThinMstart = FormatFixed(regime.QuotientStart, 2, separator);
  page.edtThinMend = FormatFixed(regime.QuotientEnd, 2, separator);
}

void SetIntensityLabels(RegimePage& page) {
  if (page.rgMeasure == 1) {
    page.lblI = {"10", "30", "50%"};
    page.lblThinIset = Choose(TargetRSHeading, page.language);
    page.IntensityUnit = " %";
  } else {
    page.lblI = {"10", "35", "60 m2/ha"};
    page.lblThinIset = Choose(TargetGHeading, page.language);
    page.IntensityUnit = "m2/ha";
  }
}

void SetTrackBarPosition(RegimePage& page, TrackBar bar, int position) {
  // The position is clamped to the bar's range, and an unchanged position runs no handler, so
  // setting a bar to where it already is changes nothing in the regime.
  position = std::clamp(position, 0, TrackBarMax);
  if (page.TrackBarPositions[bar] == position) return;
  page.TrackBarPositions[bar] = position;
  TrackBarChange(page);
}

// Focus decides whether bar moves are the user's input (TrackBarInUse) or echoes of an edit.
void TrackBarEnter(RegimePage& page) { page.TrackBarInUse = true; }
void ThinEditEnter(RegimePage& page) { page.TrackBarInUse = false; }

bool ReadThinIstart(RegimePage& page, MessageList& messages) { return ReadIntensity(page, true, messages); }
bool ReadThinIend(RegimePage& page, MessageList& messages) { return ReadIntensity(page, false, messages); }
bool ReadThinMstart(RegimePage& page, MessageList& messages) { return ReadQuotient(page, true, messages); }
bool ReadThinMend(RegimePage& page, MessageList& messages) { return ReadQuotient(page, false, messages); }

bool edtThinStartExit(RegimePage& page, MessageList& messages) {
  // The age is read straight into the regime: the first thinning must lie from 16 to one year
  // before the last, and the last from one year after the first to 250.
  return ReadCheckedInteger(page, page.edtThinStart, FirstThinningKind, messages, page.Regime.ThinStartAge);
}

bool edtThinEndExit(RegimePage& page, MessageList& messages) {
  return ReadCheckedInteger(page, page.edtThinEnd, LastThinningKind, messages, page.Regime.ThinEndAge);
}

bool edtTargetGExit(RegimePage& page, MessageList& messages) {
  double value = 0;
  if (!ReadCheckedFloat(page, page.edtTargetG, TargetGKind, messages, value)) return false;
  // A valid target is matched against the presets, or else turned into a regime derived from them.
  page.TargetG = value;
  SetUpTargetBasalAreaElements(page);
  return true;
}

Constraint4 ConstraintApproach(const RegimePage& page) {
  // Preset 0, and preset 1 with basal area, bound the remaining relative spacing; preset 1 with
  // spacing bounds the remaining basal area; any other preset value leaves row 4 undefined.
  if (page.rgPreset == 0) return Constraint4::RemainingSpacing;
  if (page.rgPreset != 1) return Constraint4::NotDefined;
  return page.rgMeasure == 1 ? Constraint4::RemainingBasalArea : Constraint4::RemainingSpacing;
}

void SetConstraintHeadings(RegimePage& page) {
  auto& headings = page.sgConstraints[0];
  for (int row = 1; row <= 3; ++row) headings[row] = Choose(ConstraintHeadings[row - 1], page.language);
  switch (ConstraintApproach(page)) {
    case Constraint4::RemainingSpacing: headings[4] = Choose(ConstraintHeadings[3], page.language); break;
    case Constraint4::RemainingBasalArea: headings[4] = Choose(RemainingBasalAreaHeading, page.language); break;
    case Constraint4::NotDefined: headings[4] = Choose(NotDefinedHeading, page.language); break;
  }
  // Grid cells are indexed [column][row]: column 0 holds the row headings and row 0 the column
  // titles.
  page.sgConstraints[1][0] = " Minimum";
  page.sgConstraints[2][0] = " Maximum";
  // No maximum applies to the basal area required for a thinning, so that cell shows N.A., cannot
  // be selected and is never read.
  page.sgConstraints[2][1] = Choose(NotAvailable, page.language);
}

bool ResetConstraint4(RegimePage& page, MessageList& messages) {
  std::string& minimum = page.sgConstraints[1][4];
  std::string& maximum = page.sgConstraints[2][4];
  // The result is true when the cells held text, even if re-reading finds the same bounds as
  // before.
  const bool held = !minimum.empty() || !maximum.empty();
  minimum.clear();
  maximum.clear();
  const bool changed = ReadConstraints(page, true, messages);
  return held || changed;
}

bool ReadConstraints(RegimePage& page, bool markChanges, MessageList& messages) {
  RegimeSettings& regime = page.Regime;
  bool changed = false;
  bool readable = true;
  // Reading stops at the first cell that is not a number; the bounds read
  // before it keep their new values.
  auto read = [&](int column, int row, double& bound) {
    if (!readable) return;
    const std::string& text = page.sgConstraints[column][row];
    // An empty cell stands for an open bound: -10000 as a minimum, 10000 as a maximum.
    double value = column == 1 ? NoMinimum : NoMaximum;
    if (!text.empty() && !ParseFloat(text, page.decimalSeparator, value)) {
      readable = false;
      return;
    }
    // A cell that holds the bound already stored does not count as a change.
    changed = changed || value != bound;
    bound = value;
  };
  // Cell (2, 1) is never read, so ThinGMax keeps whatever value it already has.
  read(1, 1, regime.ThinGMin);
  read(1, 2, regime.ThinVMin);
  read(2, 2, regime.ThinVMax);
  read(1, 3, regime.ThinPctMin);
  read(2, 3, regime.ThinPctMax);
  switch (ConstraintApproach(page)) {
    case Constraint4::RemainingSpacing:
      read(1, 4, regime.RemRSMin);
      read(2, 4, regime.RemRSMax);
      // The unused pair of fourth-row bounds is opened only when the whole grid read cleanly.
      if (readable) {
        regime.RemGMin = NoMinimum;
        regime.RemGMax = NoMaximum;
      }
      break;
    case Constraint4::RemainingBasalArea:
      read(1, 4, regime.RemGMin);
      read(2, 4, regime.RemGMax);
      if (readable) {
        regime.RemRSMin = NoMinimum;
        regime.RemRSMax = NoMaximum;
      }
      break;
    case Constraint4::NotDefined:
      if (readable) {
        regime.RemRSMin = regime.RemGMin = NoMinimum;
        regime.RemRSMax = regime.RemGMax = NoMaximum;
      }
      break;
  }

  if (!readable) messages.push_back({MessageKind::Error, InvalidNumberText(page.language), {}});
  // The minimum-below-maximum check runs even after an unreadable cell, on the bounds as they now
  // stand, so both messages can appear together.
  if (regime.ThinGMin >= regime.ThinGMax || regime.ThinVMin >= regime.ThinVMax ||
      regime.ThinPctMin >= regime.ThinPctMax || regime.RemRSMin >= regime.RemRSMax ||
      regime.RemGMin >= regime.RemGMax)
    messages.push_back({MessageKind::Error, Choose(MinimumNotBelowMaximum, page.language), {}});
  return markChanges && changed;
}

bool ConstraintCellSelectable(int column, int row) {
  // Column 0 holds headings and (2, 1) holds the N.A. cell, so neither can be selected.
  return column != 0 && !(column == 2 && row == 1);
}

}  // namespace orven
