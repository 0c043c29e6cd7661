/*
 * Checks that NiceTicks picks a step of 1, 2, 2.5 or 5 times a power of ten whose labels fit the
 * axis, and that TickLabel prints tick values with a chosen decimal separator. Each test builds a
 * TickRoom for one axis direction, calls NiceTicks on a data range, then formats every returned
 * value with the returned Decimals. One test sweeps many axis lengths to show that neighbouring
 * labels never overlap and never leave the range. Another shows that equal, reversed, NaN or
 * infinite bounds and a zero-length axis give no step and no ticks.
 */
#include "session/AxisTicks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orven::test {
namespace {

// Labels 6 pixels a character wide on a horizontal axis, 14 pixels high on
// a vertical one.
TickRoom Horizontal(double length) {
  // Extent gives a label's size along the axis, here six pixels per byte, so "-400" measures 24
  // and "2500" also 24.
  return {.Length = length, .Gap = 6, .Comfort = 60, .Wanted = 3,
          .Extent = [](const std::string& label) { return 6.0 * static_cast<double>(label.size()); }};
}
TickRoom Vertical(double length) {
  // Every label measures 14 whatever its digits, so only the number of ticks limits the step on
  // this axis.
  return {.Length = length, .Gap = 7, .Comfort = 35, .Wanted = 3, .Extent = [](const std::string&) { return 14.0; }};
}

// One row of the table-driven test: the data range, the room, the separator and the labels
// expected in order.
struct Case {
  const char* what;
  double low, high;
  TickRoom room;
  char separator;
  std::vector<std::string> labels;
};

// Every tick is formatted with the same Decimals, so "24.50" and "25.00" get the same number of
// places.
std::vector<std::string> Labels(const AxisTicks& ticks, char separator) {
  std::vector<std::string> labels;
  for (const double v : ticks.Values) labels.push_back(TickLabel(v, ticks.Decimals, separator));
  return labels;
}

TEST(AxisTicks, NiceStepsForTheAxisLengthAndTheLabels) {
  const Case cases[] = {
      {"ages 19-81 on a small chart's axis", 19, 81, Horizontal(200), '.', {"20", "40", "60", "80"}},
      // Comfortable spacing would leave one label: three that still fit.
      {"ages 19-81 on a short axis", 19, 81, Horizontal(100), '.', {"25", "50", "75"}},
      {"ages 19-81 on a printed page", 19, 81, Horizontal(900), '.',
       {"20", "25", "30", "35", "40", "45", "50", "55", "60", "65", "70", "75", "80"}},
      {"stem numbers", -100, 2600, Vertical(120), '.', {"0", "1000", "2000"}},
      {"stem numbers on a taller axis", -100, 2600, Vertical(300), '.',
       {"0", "500", "1000", "1500", "2000", "2500"}},
      // 2.5 needs a decimal more than its power of ten.
      {"form factors with the decimal comma", 0.45, 0.55, Vertical(160), ',',
       {"0,450", "0,475", "0,500", "0,525", "0,550"}},
      {"mortality, below zero", -410, 10, Horizontal(200), '.', {"-400", "-200", "0"}},
      {"one value, padded", 24.5, 25.5, Vertical(150), '.', {"24.50", "24.75", "25.00", "25.25", "25.50"}},
  };
  for (const Case& c : cases) {
    const AxisTicks ticks = NiceTicks(c.low, c.high, c.room, c.separator);
    EXPECT_EQ(Labels(ticks, c.separator), c.labels) << c.what;
    // A nice step: 1, 2, 2.5 or 5 times a power of ten.
    const double mantissa = ticks.Step / std::pow(10.0, std::floor(std::log10(ticks.Step) + 1e-9));
    // The mantissa divides the step by ten to the power floor(log10(step)); the 1e-9 stops
    // log10(1000) from landing just under 3. A step of 250 gives floor(2.397) = 2 and a mantissa
    // of 2.5.
    EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 || std::abs(mantissa - 2.5) < 1e-9 ||
                std::abs(mantissa - 5) < 1e-9)
        << c.what << ": " << ticks.Step;
  }
}

TEST(AxisTicks, LabelsNeverOverlapAtAnyLength) {
  // Steps of 7 pixels from 30 to 1200 cover lengths on both sides of each point where the chosen
  // step changes.
  for (double length = 30; length <= 1200; length += 7) {
    for (const auto& [low, high] : {std::pair{19.0, 81.0}, {-100.0, 26000.0}, {0.0, 0.9}, {-412.0, 3.0}}) {
      const TickRoom room = Horizontal(length);
      const AxisTicks ticks = NiceTicks(low, high, room, '.');
      // Converts the step from data units to pixels: ages 19-81 on 200 pixels with a step of 20
      // give 20 * 200 / 62, about 64.5 pixels.
      const double spacing = ticks.Step * length / (high - low);
      for (std::size_t i = 1; i < ticks.Values.size(); ++i) {
        const double a = room.Extent(TickLabel(ticks.Values[i - 1], ticks.Decimals, '.'));
        const double b = room.Extent(TickLabel(ticks.Values[i], ticks.Decimals, '.'));
        // Both labels are centred on their ticks, so each reaches half its width toward the other;
        // "20" and "40" need 6 + 6 + 6 = 18 pixels, well under 64.5.
        EXPECT_LE((a + b) / 2 + room.Gap, spacing + 1e-9) << low << ".." << high << " at " << length;
      }
      // Three labels wherever three labels of this range can stand side by side.
      if (length >= 120) EXPECT_GE(ticks.Values.size(), 3u) << low << ".." << high << " at " << length;
      for (const double v : ticks.Values) EXPECT_TRUE(v >= low && v <= high);
    }
  }
}

TEST(AxisTicks, EmptyRangesHaveNoTicks) {
  // Equal bounds, reversed bounds, a NaN bound and an infinite bound each count as an empty range.
  for (const auto& [low, high] : {std::pair{5.0, 5.0}, {6.0, 5.0}, {NAN, 5.0}, {0.0, INFINITY}}) {
    const AxisTicks ticks = NiceTicks(low, high, Horizontal(200), '.');
    EXPECT_EQ(ticks.Step, 0);
    EXPECT_TRUE(ticks.Values.empty());
  }
  // An axis of zero length has room for no label, even when the range itself is valid.
  EXPECT_TRUE(NiceTicks(0, 1, Horizontal(0), '.').Values.empty());
}

TEST(AxisTicks, LabelsTakeTheSeparatorAndNeverReadMinusZero) {
  EXPECT_EQ(TickLabel(2.5, 1, ','), "2,5");
  // Minus zero, and a negative value that rounds to zero at the given decimals, print with no
  // minus sign.
  EXPECT_EQ(TickLabel(-0.0, 2, '.'), "0.00");
  EXPECT_EQ(TickLabel(-1e-12, 1, ','), "0,0");
  EXPECT_EQ(TickLabel(-2500, 0, ','), "-2500");
}

}  // namespace
}  // namespace orven::test
