#include "session/WindowPlacement.h"

#include <algorithm>

namespace orven {
namespace {

bool Overlap(const WindowRect& a, const WindowRect& b) {
  return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

// Moves [start, start + length) into [low, low + room), shrinking it first when it is longer.
void Fit(int& start, int& length, int low, int room) {
  length = std::min(length, room);
  start = std::clamp(start, low, low + room - length);
}

}  // namespace

WindowRect PlaceOverMainWindow(WindowRect window, WindowRect main, WindowRect screen, bool wasPlaced) {
  if (!wasPlaced || !Overlap(window, main)) {
    window.X = main.X + (main.Width - window.Width) / 2;
    window.Y = main.Y + (main.Height - window.Height) / 2;
  }
  if (screen.Width <= 0 || screen.Height <= 0) return window;
  Fit(window.X, window.Width, screen.X, screen.Width);
  Fit(window.Y, window.Height, screen.Y, screen.Height);
  return window;
}

}  // namespace orven
