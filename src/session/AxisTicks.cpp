#include "session/AxisTicks.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "formats/NumberText.h"

namespace orven {
namespace {

constexpr double Mantissas[] = {1, 2, 2.5, 5};
// Never more labels than this, whatever the room: a guard, not a layout rule.
constexpr std::size_t MostTicks = 200;

struct Candidate {
  AxisTicks Ticks;
  double Spacing = 0;  // pixels between two labelled ticks
  bool Fits = false;   // no two labels closer than the gap
};

std::vector<double> TicksWithin(double low, double high, double step) {
  const double tolerance = step * 1e-9;
  std::vector<double> values;
  for (double i = std::ceil((low - tolerance) / step); i * step <= high + tolerance; ++i) {
    const double value = i * step;
    values.push_back(value == 0 ? 0.0 : value);  // no "-0"
    if (values.size() > MostTicks) break;
  }
  return values;
}

Candidate Try(double low, double high, double step, int decimals, const TickRoom& room, char separator) {
  Candidate c;
  c.Ticks.Step = step;
  c.Ticks.Decimals = decimals;
  c.Ticks.Values = TicksWithin(low, high, step);
  c.Spacing = step * room.Length / (high - low);
  if (c.Ticks.Values.size() > MostTicks || c.Spacing < room.Gap) return c;
  double previous = -1;
  c.Fits = true;
  for (const double value : c.Ticks.Values) {
    const double extent = room.Extent ? room.Extent(TickLabel(value, decimals, separator)) : 0;
    // Neighbouring labels are centred on their ticks.
    if (previous >= 0 && (previous + extent) / 2 + room.Gap > c.Spacing) c.Fits = false;
    previous = extent;
  }
  return c;
}

}  // namespace

std::string TickLabel(double value, int decimals, char decimalSeparator) {
  std::string text = FormatFixed(value, decimals, decimalSeparator);
  if (!text.empty() && text.front() == '-' && text.find_first_not_of("-0.,") == std::string::npos) text.erase(0, 1);
  return text;
}

AxisTicks NiceTicks(double low, double high, const TickRoom& room, char decimalSeparator) {
  if (!std::isfinite(low) || !std::isfinite(high) || !(high > low) || !(room.Length > 0)) return {};
  // No step is worth trying whose labels would stand closer than a blank.
  const double smallest = (high - low) * std::max(room.Gap, 1.0) / room.Length;
  int power = static_cast<int>(std::floor(std::log10(smallest)));
  std::optional<Candidate> firstFit, lastWanted;
  for (;; ++power) {
    for (const double mantissa : Mantissas) {
      const double step = mantissa * std::pow(10.0, power);
      if (step < smallest * 0.999) continue;
      const int decimals = std::max(0, -power + (mantissa == 2.5 ? 1 : 0));
      const Candidate c = Try(low, high, step, decimals, room, decimalSeparator);
      if (c.Fits) {
        if (!firstFit) firstFit = c;
        const bool enough = c.Ticks.Values.size() >= static_cast<std::size_t>(room.Wanted);
        if (enough) lastWanted = c;
        if (c.Spacing >= room.Comfort) {
          if (enough || !lastWanted) return (enough ? c : *firstFit).Ticks;
          return lastWanted->Ticks;
        }
      }
      // Beyond the range no step can show more than one label.
      if (step > high - low) return (lastWanted ? *lastWanted : firstFit ? *firstFit : c).Ticks;
    }
  }
}

}  // namespace orven
