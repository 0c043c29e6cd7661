#pragma once

namespace orven {

// A window's frame on the desktop, in pixels.
struct WindowRect {
  int X = 0, Y = 0, Width = 0, Height = 0;
  bool operator==(const WindowRect&) const = default;
};

// Where a window of the main window (the large graph, the dialogs) opens:
// where it was when `wasPlaced` and it still overlaps the main window, else
// centred over the main window; in both cases whole on the screen, moved
// onto it and, when larger, shrunk to it.
WindowRect PlaceOverMainWindow(WindowRect window, WindowRect main, WindowRect screen, bool wasPlaced);

}  // namespace orven
