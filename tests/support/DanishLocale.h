#pragma once

// Sets the C library's locale to Danish for one scope, as Qt does at the
// desktop program's start-up under LANG=da_DK.UTF-8: printf then writes a
// decimal comma and strtod stops at a point. The scripts make the locale
// with localedef; a machine without it fails the test rather than skipping.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

namespace orven::testing {

class DanishLocale {
public:
  DanishLocale() {
    const char* old = std::setlocale(LC_ALL, nullptr);
    previous_ = old ? old : "C";
    active_ = std::setlocale(LC_ALL, "da_DK.UTF-8") != nullptr;
  }
  ~DanishLocale() { std::setlocale(LC_ALL, previous_.c_str()); }

  // True when the locale is set and really writes a decimal comma.
  bool Active() const {
    if (!active_) return false;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1f", 1.5);
    return std::string(buffer) == "1,5";
  }

private:
  std::string previous_;
  bool active_ = false;
};

}  // namespace orven::testing
