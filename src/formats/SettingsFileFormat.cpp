/*
 * Writes and reads the fixed-width fields and the lines of the settings file. The Field functions
 * right-align numbers and text in their widths, with a decimal point that does not depend on the
 * locale. SplitSettingsLines and JoinSettingsLines move whole files between Windows-1252 bytes and
 * UTF-8 lines. LineFields walks one line with a position shared by its readers, so each read
 * consumes the token it looks at. HashFields cuts grid lines at '#'.
 */
#include "formats/SettingsFileFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "formats/NumberText.h"
#include "formats/Windows1252.h"

namespace orven {
namespace {

std::string RightAligned(std::string text, int width) {
  // Text already as wide as the field, or wider, is returned whole and never cut: FieldI(12345, 3)
  // gives "12345".
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::optional<double> FiniteNumber(std::string_view token) {
  double value = 0;
  if (!ParseFloat(token, '.', value)) return std::nullopt;
  return value;
}

}  // namespace

std::string FieldI(long long value, int width) { return RightAligned(std::to_string(value), width); }

// The file always holds the decimal point, whatever the process locale.
std::string FieldR(double value, int decimals) { return RightAligned(FormatFixed(value, decimals, '.'), 9); }

std::string FieldE15(double value) {
  // to_chars gives "2.500000e+01"; the field wants a sign place, a capital E
  // and four exponent digits.
  char buffer[64];
  // The absolute value is formatted and the sign is added at the end, so a negative number fills
  // the sign place instead of widening the field. A failed conversion leaves the text empty, and
  // empty text, "inf" and "nan" hold no 'e', so they give a blank field.
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific, 6);
  const std::string text(buffer, error == std::errc() ? end : buffer);
  const std::size_t e = text.find('e');
  if (e == std::string::npos) return std::string(15, ' ');
  int exponent = 0;
  const char* digits = text.data() + e + 1;
  // from_chars accepts a minus but not a plus, so the plus is skipped here and cut from the token
  // in Integer: for 0.025 the text "2.500000e-02" gives exponent -2 and the field "
  // 2.500000E-0002".
  if (*digits == '+') ++digits;
  std::from_chars(digits, text.data() + text.size(), exponent);
  std::string tail = std::to_string(std::abs(exponent));
  tail.insert(0, tail.size() < 4 ? 4 - tail.size() : 0, '0');
  return (value < 0 ? "-" : " ") + text.substr(0, e) + "E" + (exponent < 0 ? '-' : '+') + tail;
}

std::string FieldT9(std::string_view text) { return RightAligned(std::string(text), 9); }

std::vector<std::string> SplitSettingsLines(std::string_view fileBytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < fileBytes.size()) {
    std::size_t end = fileBytes.find('\n', start);
    std::size_t next = end == std::string_view::npos ? fileBytes.size() : end + 1;
    // A final line feed yields no empty last line, because the loop stops once start reaches the
    // end: "a\r\nb\n" gives "a" and "b", and empty input gives no lines.
    std::string_view line = fileBytes.substr(start, (end == std::string_view::npos ? fileBytes.size() : end) - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(Windows1252ToUtf8(line));
    start = next;
  }
  return lines;
}

std::string JoinSettingsLines(const std::vector<std::string>& lines) {
  std::string bytes;
  // The last line also gets a CRLF, so splitting the joined bytes gives the lines back, provided
  // none holds a line feed and every character fits Windows-1252.
  for (const std::string& line : lines) bytes += Utf8ToWindows1252(line) + "\r\n";
  return bytes;
}

std::string_view LineFields::NextToken(std::string_view separators) {
  while (position_ < line_.size() && separators.find(line_[position_]) != std::string_view::npos)
    ++position_;
  std::size_t start = position_;
  while (position_ < line_.size() && separators.find(line_[position_]) == std::string_view::npos)
    ++position_;
  return line_.substr(start, position_ - start);
}

std::optional<long long> LineFields::Integer() {
  std::string_view token = NextToken(" \t");
  // Tokens longer than 18 characters are refused before conversion, so from_chars never sees a
  // value beyond the range of long long; a lone sign is not a number.
  if (token.empty() || token.size() > 18) return std::nullopt;
  std::size_t i = token[0] == '-' || token[0] == '+' ? 1 : 0;
  if (i == token.size()) return std::nullopt;
  for (std::size_t k = i; k < token.size(); ++k)
    if (token[k] < '0' || token[k] > '9') return std::nullopt;
  if (token[0] == '+') token.remove_prefix(1);
  long long value = 0;
  std::from_chars(token.data(), token.data() + token.size(), value);
  return value;
}

std::optional<double> LineFields::Real() { return FiniteNumber(NextToken(" \t")); }

std::optional<double> LineFields::Lenient() {
  std::string token(NextToken(" \t;"));
  // The loop starts at index 1, so "2,5" reads as 2.5 while a leading comma is left in place.
  for (std::size_t k = 1; k < token.size(); ++k)
    if (token[k] == ',') token[k] = '.';
  return FiniteNumber(token);
}

bool LineFields::AtEnd() const {
  for (std::size_t k = position_; k < line_.size(); ++k)
    if (line_[k] != ' ' && line_[k] != '\t') return false;
  return true;
}

std::vector<std::string> HashFields(std::string_view line, int count) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (int k = 0; k < count; ++k) {
    // Once the line is used up, each remaining field is empty: "a#b" with a count of 3 gives "a",
    // "b" and "".
    if (start >= line.size()) {
      fields.emplace_back();
      continue;
    }
    std::size_t hash = line.find('#', start);
    std::size_t end = hash == std::string_view::npos ? line.size() : hash;
    fields.emplace_back(line.substr(start, end - start));
    start = hash == std::string_view::npos ? line.size() : hash + 1;
  }
  return fields;
}

}  // namespace orven
