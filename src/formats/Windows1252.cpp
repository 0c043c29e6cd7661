/*
 * Converts between Windows-1252 bytes and UTF-8 text. Each byte maps to one code point through
 * CodePointOf, which consults the table only for bytes 0x80 to 0x9F, and AppendUtf8 encodes it.
 * The way back decodes each UTF-8 sequence, and ByteFor searches the same table, so both
 * directions share one mapping.
 */
#include "formats/Windows1252.h"

#include <array>
#include <cstdint>

namespace orven {
namespace {

// Code points of bytes 0x80..0x9F; 0 marks the five undefined bytes, which
// are passed through as the C1 control of the same number.
constexpr std::array<char32_t, 32> HighControlRange = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t CodePointOf(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) {
    char32_t mapped = HighControlRange[byte - 0x80];
    return mapped != 0 ? mapped : byte;
  }
  return byte;
}

char ByteFor(char32_t c) {
  // Below 0x80 and from 0xA0 to 0xFF the byte equals the code point. Anything else is looked up
  // among the 32 high bytes, so an undefined byte that was passed through as its C1 control
  // returns to that same byte.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (int i = 0; i < 32; ++i) {
    if (CodePointOf(static_cast<unsigned char>(0x80 + i)) == c) return static_cast<char>(0x80 + i);
  }
  return '?';
}

}  // namespace

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // Code points up to 0x7FF take two bytes: 0xE9 gives 0xC3 0xA9.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char byte : bytes) AppendUtf8(out, CodePointOf(byte));
  return out;
}

std::string Utf8ToWindows1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length; a stray continuation byte or an invalid lead gives
    // 0.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                                 : (lead >> 3) == 0x1E ? 4 : 0;
    // A bad or cut-off sequence costs one '?' and one byte, so the bytes after the lead are
    // examined again as leads of their own.
    if (length == 0 || i + length > text.size()) {
      out += '?';
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the lead: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    bool wellFormed = true;
    for (int k = 1; k < length; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) wellFormed = false;
      c = (c << 6) | (next & 0x3F);
    }
    if (!wellFormed) {
      out += '?';
      ++i;
      continue;
    }
    out += ByteFor(c);
    i += length;
  }
  return out;
}

}  // namespace orven
