/*
 * Builds what the charts draw from the projection tables and the session, and sizes and titles the
 * large graph. SeriesOf walks the table year by year and turns each year with both values present
 * into one point, or two at a thinning. ChartSeriesOf feeds it one of the session's seven charts,
 * index LargeChart being the large graph. FittedLargeGraphTitle shortens the path of
 * LargeGraphTitle by a binary search over whole UTF-8 characters. The axis helpers read and write
 * the session's per-chart x and y variable arrays.
 */
#include "session/ChartSeries.h"

#include <algorithm>
#include <cmath>

#include "session/Session.h"
#include "catalogue/VariableCatalogue.h"

namespace orven {
namespace {

// Below this a table value counts as missing; the model's invalid marker is far below.
constexpr double MissingBelow = -1e5;

// A value at or below -1e5 counts as missing, and any year where either axis value is missing
// yields no point.
bool Present(double value) { return value > MissingBelow; }

bool AgeLike(int x) { return x == T || x == HD1 || x == Hg1 || x == HD3 || x == Hg3; }

bool ShownWithMarkers(int y) {
  return y == HD2 || y == Hg2 || y == D2 || y == F2 || y == RTA2 || y == Q1 || y == Q3;
}

bool ThinningAmount(int y) { return y == N2 || y == G2 || y == V2; }

bool RemainingStand(int y) { return y >= HD3 && y <= RTA3; }

}  // namespace

ChartStyle StyleOf(int xVariable, int yVariable) {
  // Against anything but an age-like variable the points are not joined, only marked.
  if (!AgeLike(xVariable)) return {.Line = false, .Markers = true, .Stairs = false};
  return {.Line = true, .Markers = ShownWithMarkers(yVariable), .Stairs = ThinningAmount(yVariable)};
}

ChartSeries SeriesOf(const ProjectionTables& tables, int x, int y, bool verticalShift, bool enabled,
                     bool ascendingX) {
  ChartSeries series;
  series.XVariable = x;
  series.YVariable = y;
  series.Style = StyleOf(x, y);
  // Only with T on the x axis is the range fixed; a table from age 10 to 60 gives an axis from 9
  // to 61.
  if (x == T) {
    series.FixedXRange = true;
    series.XMin = tables.TableStartAge - 1;
    series.XMax = tables.TableEndAge + 1;
  }
  const bool validAxes = x >= 0 && x < VariableCount && y >= 0 && y < VariableCount;
  if (!enabled || !validAxes) return series;

  // The drop is drawn only with vertical shift on, T on the x axis and a remaining-stand variable
  // (HD3 through RTA3) on the y axis.
  const bool drops = verticalShift && x == T && RemainingStand(y);
  const bool halfYearEarly = ThinningAmount(y);
  std::vector<ChartPoint>& points = series.Points;
  points.reserve(2 * static_cast<std::size_t>(tables.LastYearIndex() + 1));
  for (int year = 0; year <= tables.LastYearIndex(); ++year) {
    const double vx = tables.Value(x, year);
    const double vy = tables.Value(y, year);
    if (!Present(vx) || !Present(vy)) continue;
    // The year index becomes an age by adding TableStartAge, which is what IsThinningAge is asked
    // about.
    if (drops && tables.IsThinningAge(tables.TableStartAge + year)) {
      // The stand before the thinning, then after it: the line drops at the thinning.
      const double before = tables.Value(y - (HD3 - HD1), year);
      if (Present(before)) points.push_back({vx, before});
      points.push_back({vx, vy});
    } else if (halfYearEarly) {
      // Thinning amounts sit half a year before their year, e.g. x 40 is drawn at 39.5, whatever
      // the x variable.
      points.push_back({vx - 0.5, vy});
    } else {
      points.push_back({vx, vy});
    }
  }
  // A stable sort keeps the before and after points of a drop, which share x, in their order.
  if (ascendingX)
    std::stable_sort(points.begin(), points.end(), [](const ChartPoint& a, const ChartPoint& b) { return a.x < b.x; });
  return series;
}

ChartSeries ChartSeriesOf(const Session& session, int chart) {
  // An out-of-range chart number is clamped, so it reads chart 0 or the large graph instead of
  // failing.
  const auto i = static_cast<std::size_t>(std::clamp(chart, 0, GraphCount - 1));
  return SeriesOf(session.Tables, session.GraphXVariable[i], session.GraphYVariable[i], session.VerticalShift,
                  session.Steps.FinalEnabled, chart == LargeChart);
}

std::string AxisTitleOf(int variable, Language language) { return NameOf(variable, language); }

int ChartFontSize(double graphFontFactor) { return static_cast<int>(std::lround(8 * graphFontFactor)); }

LargeGraphSizes LargeGraphSizesOf(int width, int height, double graphFontFactor) {
  const double d = std::sqrt(double(height) * height + double(width) * width);
  struct Step {
    double diagonal;
    int height, font;
  };
  constexpr Step steps[] = {{1000, 500, 12}, {850, 450, 11}, {700, 400, 10}, {550, 350, 9}, {400, 300, 8}};
  LargeGraphSizes sizes;
  // The first step whose diagonal and height are both exceeded sets the font; 900 x 600 pixels
  // gives a diagonal of about 1082 and font 12. When none matches, BaseFont keeps its default of
  // 7.
  for (const Step& step : steps) {
    if (d > step.diagonal && height > step.height) {
      sizes.BaseFont = step.font;
      break;
    }
  }
  sizes.Font = static_cast<int>(std::lround(graphFontFactor * sizes.BaseFont));
  // For that diagonal of 1082 the marker is lround(3.6) + 1 = 5 pixels and the pen lround(1.08) +
  // 1 = 2.
  sizes.Marker = static_cast<int>(std::lround(d / 300)) + 1;
  sizes.Pen = static_cast<int>(std::lround(d / 1000)) + 1;
  return sizes;
}

std::string SpeciesTitleName(int species, Language language) {
  struct Names {
    const char* danish;
    const char* english;
  };
  constexpr Names names[] = {
      {"Bøg (Fagus sylvatica)", "Beech (Fagus sylvatica)"},
      {"Eg (Quercus robur/petraea)", "Oak (Quercus robur/petraea)"},
      {"Ask (Fraxinus excelsior)", "Ash (Fraxinus excelsior)"},
      {"Rødgran (Picea abies)", "Norway spruce (Picea abies)"},
      {"Sitkagran (Picea sitchensis)", "Sitka spruce (Picea sitchensis)"},
      {"Douglasgran (Pseudotsuga menziesii)", "Douglas fir (Pseudotsuga menziesii)"},
      {"Ædelgran (Abies alba)", "Silver fir (Abies alba)"},
  };
  const bool english = language == Language::English;
  if (species < 0 || species >= static_cast<int>(std::size(names))) return english ? "Unknown" : "Ukendt";
  return english ? names[species].english : names[species].danish;
}

std::string TitlePathPart(const std::string& fileName) {
  // Only a path with ":\" at its second character is shortened; "C:\data\plots\a.txt" becomes
  // "C:\...\a.txt".
  if (fileName.size() < 3 || fileName.compare(1, 2, ":\\") != 0) return fileName;
  const std::size_t last = fileName.rfind('\\');
  // A file in the drive's root folder has nothing to leave out.
  if (last == 2) return fileName;
  return fileName.substr(0, 3) + "..." + fileName.substr(last);
}

std::string LargeGraphTitle(const std::string& currentFileName, int species, Language language) {
  std::string title;
  if (!currentFileName.empty()) title = TitlePathPart(currentFileName) + " :    ";
  return title + SpeciesTitleName(species, language);
}

std::string FittedLargeGraphTitle(const std::string& currentFileName, int species, Language language, double room,
                                  const std::function<double(const std::string&)>& width) {
  const std::string whole = LargeGraphTitle(currentFileName, species, language);
  if (currentFileName.empty() || width(whole) <= room) return whole;
  // The path's characters, each whole: a cut never splits a UTF-8 sequence.
  const std::string path = TitlePathPart(currentFileName);
  std::vector<std::string> characters;
  // A continuation byte (10xxxxxx) joins the character before it, so each entry is one whole
  // character.
  for (std::size_t i = 0; i < path.size(); ++i) {
    if ((static_cast<unsigned char>(path[i]) & 0xC0) == 0x80 && !characters.empty())
      characters.back() += path[i];
    else
      characters.emplace_back(1, path[i]);
  }
  const std::string rest = " :    " + SpeciesTitleName(species, language);
  // kept(n) keeps n characters around the ellipsis, n/2 from the start and the rest from the end;
  // n = 5 keeps 2 and 3.
  auto kept = [&](std::size_t n) {
    std::string text;
    for (std::size_t i = 0; i < n / 2; ++i) text += characters[i];
    text += "\u2026";
    for (std::size_t i = characters.size() - (n - n / 2); i < characters.size(); ++i) text += characters[i];
    return text + rest;
  };
  // kept(0) is the ellipsis and the species alone; if even that is too wide, no part of the path
  // is shown.
  if (width(kept(0)) > room) return SpeciesTitleName(species, language);
  std::size_t fits = 0, tooLong = characters.size();
  // kept(fits) always fits and kept(tooLong) is taken not to fit; halving stops when they are
  // adjacent, leaving the longest fitting cut.
  while (tooLong - fits > 1) {
    const std::size_t n = (fits + tooLong) / 2;
    (width(kept(n)) <= room ? fits : tooLong) = n;
  }
  return kept(fits);
}

ChartRect GraphsPageChartRect(int chart, int w, int h) {
  // Charts 0 to 2 form the top row and 3 to 5 the bottom; with a page 908 wide, chart 1 starts at
  // 308.
  const int column = chart % 3, row = chart / 3 % 2;
  ChartRect r;
  r.Left = column == 0 ? 8 : column * ((w - 8) / 3) + 8;
  r.Top = row == 0 ? 8 : (h - 8) / 2 + 8;
  r.Width = (w - 26) / 3;
  r.Height = (h - 21) / 2;
  return r;
}

ScreenPoint CopyMenuPosition(ScreenPoint window, ScreenPoint plotArea, int chartWidth, int chartHeight) {
  return {window.X + plotArea.X + static_cast<int>(std::lround(0.2 * chartWidth)),
          window.Y + plotArea.Y + chartHeight / 2};
}

void ChooseAxisVariable(Session& session, int chart, int axisKind, std::optional<int> item) {
  if (!item || *item < 0 || *item >= VariableCount || chart < 0 || chart >= GraphCount) return;
  // Kind 1 picks the x axis; any other kind picks the y axis.
  auto& axes = axisKind == 1 ? session.GraphXVariable : session.GraphYVariable;
  axes[static_cast<std::size_t>(chart)] = *item;
}

int AxisVariable(const Session& session, int chart, int axisKind) {
  if (chart < 0 || chart >= GraphCount) return -1;
  const auto& axes = axisKind == 1 ? session.GraphXVariable : session.GraphYVariable;
  return axes[static_cast<std::size_t>(chart)];
}

void OpenInLargeGraph(Session& session, int chart) {
  // Only the six page charts may be copied, so the large graph never copies itself.
  if (chart < 0 || chart >= LargeChart) return;
  const auto i = static_cast<std::size_t>(chart);
  session.GraphXVariable[LargeChart] = session.GraphXVariable[i];
  session.GraphYVariable[LargeChart] = session.GraphYVariable[i];
}

}  // namespace orven
