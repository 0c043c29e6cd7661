#pragma once

#include <functional>
#include <string>
#include <vector>

namespace orven {

// The labelled ticks of one chart axis: a step of 1, 2, 2.5 or 5 x 10^k,
// the labels' decimals, and the values that fall within the axis range.
struct AxisTicks {
  double Step = 0;  // 0: the range is empty
  int Decimals = 0;
  std::vector<double> Values;
};

// How an axis's labels must sit. Lengths in pixels; `Extent` gives a label's
// size along the axis (its width on a horizontal axis, its height on a
// vertical one).
struct TickRoom {
  double Length = 0;    // the axis
  double Gap = 0;       // at least this much free between two labels
  double Comfort = 0;   // labels closer than this crowd the axis
  int Wanted = 3;       // labelled ticks a reader needs
  std::function<double(const std::string&)> Extent;
};

// A tick's label with the given decimals and decimal separator.
std::string TickLabel(double value, int decimals, char decimalSeparator);

// The ticks of the axis from `low` to `high`: the smallest nice step whose
// labels keep `Comfort` apart, unless that leaves fewer than `Wanted`
// labels; then the largest step that shows `Wanted` labels without
// overlapping. Where even that does not fit, the step with the most labels
// that do not overlap.
AxisTicks NiceTicks(double low, double high, const TickRoom& room, char decimalSeparator);

}  // namespace orven
