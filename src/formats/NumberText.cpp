#include "formats/NumberText.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace orven {
namespace {

std::string_view Trimmed(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string WithSeparator(std::string text, char decimalSeparator) {
  for (char& c : text)
    if (c == '.') c = decimalSeparator;
  return text;
}

// Whether a number that from_chars found out of range lies below the
// smallest double rather than above the largest: its decimal exponent, the
// written one plus the place of the first significant digit, is negative.
bool TooSmallForDouble(std::string_view number) {
  long long exponent = 0;
  const std::size_t e = number.find_first_of("eE");
  if (e != std::string_view::npos) {
    std::string_view written = number.substr(e + 1);
    if (!written.empty() && written.front() == '+') written.remove_prefix(1);
    auto [end, error] = std::from_chars(written.data(), written.data() + written.size(), exponent);
    if (error != std::errc()) return written.front() == '-';  // an exponent beyond long long
    number = number.substr(0, e);
  }
  long long place = 0;  // decimal place of the first significant digit
  bool seenPoint = false, seenDigit = false;
  long long integerDigits = 0, leadingFractionZeros = 0;
  for (char c : number) {
    if (c == '.') {
      seenPoint = true;
    } else if (c >= '0' && c <= '9') {
      if (!seenPoint && (seenDigit || c != '0')) ++integerDigits;
      if (c != '0') seenDigit = true;
      if (seenPoint && !seenDigit) ++leadingFractionZeros;
    }
  }
  place = integerDigits > 0 ? integerDigits - 1 : -(leadingFractionZeros + 1);
  return exponent + place < 0;
}

}  // namespace

std::string FormatFixed(double value, int decimals, char decimalSeparator) {
  // to_chars ignores the process locale: Qt sets the C library's locale from
  // the environment, where a Danish one would make printf write a comma.
  char buffer[400];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (error != std::errc()) return "?";
  return WithSeparator(std::string(buffer, end), decimalSeparator);
}

std::string FormatGeneral(double value, char decimalSeparator) {
  // Shortest digits that read back exactly; plain notation for moderate
  // magnitudes, an exponent ("1E-7", "1E+24") beyond them.
  char digits[64];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::scientific);
  std::string scientific(digits, end);
  std::size_t e = scientific.find('e');
  int exponent = std::atoi(scientific.c_str() + e + 1);
  if (exponent < -5 || exponent >= 15) {
    std::string mantissa = scientific.substr(0, e);
    char sign = exponent < 0 ? '-' : '+';
    std::string text = mantissa + "E" + sign + std::to_string(std::abs(exponent));
    return WithSeparator(text, decimalSeparator);
  }
  auto [plainEnd, plainError] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
  return WithSeparator(std::string(digits, plainEnd), decimalSeparator);
}

bool ParseFloat(std::string_view text, char decimalSeparator, double& value) {
  text = Trimmed(text);
  if (text.empty()) return false;
  std::string copy(text);
  // Only the regional separator counts as a decimal separator.
  if (decimalSeparator != '.' && copy.find('.') != std::string::npos) return false;
  for (char& c : copy)
    if (c == decimalSeparator) c = '.';
  for (char c : copy)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E'))
      return false;  // no hexadecimal, infinity or NaN
  // from_chars reads the point whatever the process locale; it takes no plus sign.
  std::string_view number = copy;
  if (number.front() == '+') {
    number.remove_prefix(1);
    if (number.empty() || number.front() == '-') return false;
  }
  double parsed = 0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), parsed,
                                      std::chars_format::general);
  if (end != number.data() + number.size()) return false;
  if (error == std::errc::result_out_of_range) {
    // Overflow is refused; a number too small for a double reads as zero.
    if (!TooSmallForDouble(number)) return false;
    parsed = number.front() == '-' ? -0.0 : 0.0;
  } else if (error != std::errc() || !std::isfinite(parsed)) {
    return false;
  }
  value = parsed;
  return true;
}

bool ParseInteger(std::string_view text, int& value) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return false;
  }
  if (text.empty()) return false;
  long long parsed = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (error != std::errc() || end != text.data() + text.size() || parsed < INT_MIN || parsed > INT_MAX)
    return false;
  value = static_cast<int>(parsed);
  return true;
}

}  // namespace orven
