/*
 * Checks that PlaceOverMainWindow centres a window over the main window unless a place it already
 * had still lies over it, then shifts it whole onto the given screen and shrinks it to that screen
 * when it is larger.
 */
#include "session/WindowPlacement.h"

#include <gtest/gtest.h>

namespace orven::test {
namespace {

constexpr WindowRect Screen{0, 0, 1366, 738};

TEST(WindowPlacement, OpensOverTheMainWindowAndWholeOnTheScreen) {
  struct Case {
    const char* what;
    WindowRect window, main;
    bool wasPlaced;
    WindowRect expected;
  };
  // In the first case, x = 100 + (900 − 390) / 2 = 355 and y = 50 + 229 / 2 = 164 with the half
  // dropped. In the fourth case, x = 970 would end at 1730, so it becomes 1366 − 760 = 606.
  const Case cases[] = {
      {"first opening: centred over the main window", {0, 0, 390, 331}, {100, 50, 900, 560}, false,
       {355, 164, 390, 331}},
      {"a place the user chose over the main window is kept", {700, 400, 390, 331}, {100, 50, 900, 560}, true,
       {700, 400, 390, 331}},
      {"left somewhere else: back over the main window", {1200, 700, 390, 331}, {0, 0, 900, 560}, true,
       {255, 114, 390, 331}},
      {"main window near the right edge: pulled onto the screen", {0, 0, 760, 520}, {900, 300, 900, 560}, false,
       {606, 218, 760, 520}},
      {"main window above the top: not above the screen", {0, 0, 322, 256}, {0, -200, 900, 560}, false,
       {289, 0, 322, 256}},
      {"larger than the screen: shrunk to it", {0, 0, 1600, 900}, {0, 0, 900, 560}, false, {0, 0, 1366, 738}},
  };
  for (const Case& c : cases) {
    const WindowRect placed = PlaceOverMainWindow(c.window, c.main, Screen, c.wasPlaced);
    EXPECT_EQ(placed, c.expected) << c.what;
  }
}

// A main window astride two screens: the window opens whole on the screen given.
TEST(WindowPlacement, AScreenBesideTheFirst) {
  const WindowRect second{1366, 0, 1920, 1080};
  // Centring gives x = 1255, so x is raised to the second screen's left edge, 1366.
  const WindowRect placed = PlaceOverMainWindow({0, 0, 390, 331}, {1000, 10, 900, 560}, second, false);
  EXPECT_EQ(placed, (WindowRect{1366, 124, 390, 331}));
}

}  // namespace
}  // namespace orven::test
