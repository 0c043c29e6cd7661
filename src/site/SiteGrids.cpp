/*
 * Reads the site entry grids into records, reporting each problem as a message in the context's
 * language. The inventory grid has four columns: age, height, basal area after thinning and basal
 * area thinned. ReadInventoryData first checks that every non-blank cell holds a number. It then
 * parses the rows from the first to the last filled one into consecutive records through ReadRow,
 * and CompleteAndCheck derives the other height through the growth model and checks rows for
 * missing values and order. Reporter ties every failure to the result's ok flag, so a failure
 * counts even when messages are hidden, while ReadSoilTextureData checks the soil cells with
 * messages of its own.
 */
#include "site/SiteGrids.h"

#include <cmath>

#include "formats/NumberText.h"
#include "model/FloatFault.h"
#include "site/SiteTexts.h"

namespace orven {
namespace {

enum Column { AgeColumn = 0, HeightColumn = 1, GAfterColumn = 2, GThinnedColumn = 3 };

// A row is blank only when all four cells are, and only such rows are skipped when records are
// filled.
bool RowIsBlank(const std::array<std::string, 4>& row) {
  for (const std::string& cell : row)
    if (!IsBlankCell(cell)) return false;
  return true;
}

// Holds references to the caller's flag and list. Fail clears ok even when show is false, so
// silent checks still decide the outcome.
struct Reporter {
  const CheckContext& context;
  bool show;
  MessageList& messages;
  bool& ok;

  void Fail(const BilingualText& text) {
    ok = false;
    if (show) messages.push_back({MessageKind::Error, Choose(text, context.language), {}});
  }
};

// Both bounds are inside: a value equal to lo or hi passes.
bool Outside(double value, double lo, double hi) { return value < lo || value > hi; }

// Parses the row's typed cells into the record and range-checks each value typed.
void ReadRow(const std::array<std::string, 4>& row, bool heightIsHg, InventoryRecord& record,
             Reporter& report) {
  const char separator = report.context.decimalSeparator;
  // A field is parsed only when its cell is filled, so a blank cell leaves the record's field as
  // it was; age must lie in 4..250 inclusive.
  if (!IsBlankCell(row[AgeColumn])) {
    ParseInteger(row[AgeColumn], record.Age);
    if (record.Age < 4 || record.Age > 250) report.Fail(site_text::AgeOutOfRange);
  }
  if (!IsBlankCell(row[HeightColumn])) {
    double height = 0;
    ParseFloat(row[HeightColumn], separator, height);
    (heightIsHg ? record.Hg : record.Hdom) = height;
    if (Outside(height, 2, 50)) report.Fail(site_text::HeightOutOfRange);
  }
  if (!IsBlankCell(row[GAfterColumn])) {
    ParseFloat(row[GAfterColumn], separator, record.GAfter);
    if (Outside(record.GAfter, 1, 90)) report.Fail(site_text::BasalAreaOutOfRange);
  }
  if (!IsBlankCell(row[GThinnedColumn])) {
    ParseFloat(row[GThinnedColumn], separator, record.GThinned);
    // Thinned basal area may be zero, while the remaining basal area must be at least 1.
    if (Outside(record.GThinned, 0, 90)) report.Fail(site_text::ThinnedOutOfRange);
  }
}

void CompleteAndCheck(InventoryRecords& records, bool heightIsHg, const GrowthModel& model,
                      int species, Reporter& report) {
  for (InventoryRecord& r : records) {
    // A record with neither height at zero or above gets no derived height; the other height comes
    // from the model through CatchFloatFault.
    if (!(r.Hdom >= 0 || r.Hg >= 0)) continue;
    if (heightIsHg)
      r.Hdom = CatchFloatFault([&] { return model.HdomFromHg(species, r.Hg); });
    else
      r.Hg = CatchFloatFault([&] { return model.HgFromHdom(species, r.Hdom); });
  }
  for (int k = 0; k < InventoryRows; ++k) {
    InventoryRecord& r = records[k];
    if (r.Age > 0 && r.Hdom < 0) report.Fail(site_text::MissingHeight);
    // A thinned basal area of zero still counts as entered, whereas heights and remaining basal
    // area must be positive to count.
    if ((r.Hdom > 0 || r.GAfter > 0 || r.GThinned >= 0) && r.Age < 0)
      report.Fail(site_text::MissingAge);
    if (r.Age > 0 && (r.GAfter < 0 || r.GThinned < 0)) report.Fail(site_text::MissingBasalArea);
    // For example 24.0 remaining and 3.5 thinned give a basal area before thinning of 28.5.
    if (r.Age > 0 && r.GAfter >= 0 && r.GThinned >= 0) r.GBefore = r.GAfter + r.GThinned;
    if (k == 0) continue;
    const InventoryRecord& previous = records[k - 1];
    if (r.Age > 0 && previous.Age >= r.Age) report.Fail(site_text::AgeNotIncreasing);
    // Height may drop by up to 2 between rows: after 18.5, a height of 16.4 fails (18.5 > 18.4)
    // while 16.6 passes.
    if (r.Hdom > 0 && previous.Hdom > r.Hdom + 2) report.Fail(site_text::HeightDecreases);
  }
}

}  // namespace

bool IsBlankCell(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) > ' ') return false;
  return true;
}

InventoryReading ReadInventoryData(const InventoryCells& cells, bool heightIsHg,
                                   const GrowthModel& model, int species,
                                   const CheckContext& context, bool showMessages,
                                   MessageList& messages) {
  InventoryReading result;
  result.ok = true;
  result.single = true;
  int lastRow = -1;
  // The first pass notes the first and last filled rows and checks each filled cell's number form;
  // single is cleared only when a bad cell lies in the first filled row.
  for (int r = 0; r < InventoryRows; ++r) {
    for (int c = 0; c < 4; ++c) {
      const std::string& text = cells[r][c];
      if (IsBlankCell(text)) continue;
      if (result.firstRow < 0) result.firstRow = r;
      lastRow = r;
      const bool number = c == AgeColumn ? CheckInteger(text, context, messages)
                                         : CheckFloat(text, context, messages);
      if (!number) {
        result.ok = false;
        if (r == result.firstRow) result.single = false;
      }
    }
  }

  Reporter report{context, showMessages, messages, result.ok};
  if (result.firstRow < 0) {
    report.Fail(site_text::NoInventoryData);
    result.single = false;
    return result;
  }
  // A lone filled row is refused, and its message ends with that row's age text.
  if (lastRow == result.firstRow) {
    result.ok = false;
    if (showMessages)
      messages.push_back({MessageKind::Error,
                          Choose(site_text::OneInventory, context.language) +
                              cells[result.firstRow][AgeColumn] + ".   ",
                          {}});
    return result;
  }
  if (!result.ok) return result;

  int k = 0;
  // Blank rows inside the span are skipped, so k counts only filled rows: filled rows 2, 3 and 5
  // give records 0, 1 and 2.
  for (int r = result.firstRow; r <= lastRow; ++r)
    if (!RowIsBlank(cells[r])) ReadRow(cells[r], heightIsHg, result.records[k++], report);
  if (!result.ok) return result;
  CompleteAndCheck(result.records, heightIsHg, model, species, report);
  return result;
}

SoilReading ReadSoilTextureData(const SoilCells& cells, const CheckContext& context,
                                MessageList& messages) {
  SoilReading result;
  // Stops at the first blank or non-numeric cell, with no ranges checked and ok left unset.
  for (const std::string& text : cells) {
    if (IsBlankCell(text)) {
      messages.push_back({MessageKind::Error, Choose(site_text::SoilNotEntered, context.language), {}});
      return result;
    }
    if (!CheckFloat(text, context, messages)) return result;
  }
  double sum = 0;
  double percent = 0;
  for (const std::string& text : cells) {
    if (!CheckRange(11, text, context, messages)) return result;
    ParseFloat(text, context.decimalSeparator, percent);
    sum += percent;
  }
  // The sum must lie within 0.01 of 100: 99.995 passes and 99.98 fails, and the message shows it
  // with two decimals.
  if (std::abs(sum - 100) > 0.01) {
    messages.push_back({MessageKind::Error,
                        Choose(site_text::SoilSum, context.language) + "(" +
                            FormatFixed(sum, 2, context.decimalSeparator) + ")   ",
                        {}});
    return result;
  }
  // After the loop, percent holds the value parsed last.
  result.coarseSand = percent;  // the last column
  result.ok = true;
  return result;
}

}  // namespace orven
