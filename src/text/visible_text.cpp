#include "visible_text.h"

namespace {

constexpr char hex_digits[] = "0123456789abcdef";

void add_escape(std::string& out, unsigned value) {
  out += "\\x";
  out += hex_digits[(value >> 4) & 0xF];
  out += hex_digits[value & 0xF];
}

// The length of the well-formed UTF-8 sequence that starts the text, or 0.
std::size_t sequence_length(std::string_view text, unsigned& code_point) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned first = byte(0);
  std::size_t length = 0;
  unsigned lowest = 0;
  if (first >= 0xC2 && first <= 0xDF) {
    length = 2;
    code_point = first & 0x1F;
    lowest = 0x80;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3;
    code_point = first & 0x0F;
    lowest = 0x800;
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4;
    code_point = first & 0x07;
    lowest = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) {
      return 0;
    }
    code_point = (code_point << 6) | (byte(i) & 0x3F);
  }
  // Overlong forms, surrogates and what lies beyond Unicode are not text.
  if (code_point < lowest || (code_point >= 0xD800 && code_point <= 0xDFFF) || code_point > 0x10FFFF) {
    return 0;
  }
  return length;
}

// Characters that reorder or break the text around them: the
// bidirectional marks, embeddings, overrides and isolates, and the line
// and paragraph separators.
bool reorders_or_breaks(unsigned code_point) {
  return code_point == 0x061C || code_point == 0x200E || code_point == 0x200F ||
         (code_point >= 0x2028 && code_point <= 0x202E) || (code_point >= 0x2066 && code_point <= 0x2069);
}

void add_code_point(std::string& out, unsigned code_point) {
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) {
    out += hex_digits[(code_point >> shift) & 0xF];
  }
}

}  // namespace

std::string visible_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    // Plain printable characters, mostly all of it, are copied as a run.
    std::size_t plain = 0;
    while (plain < text.size() && static_cast<unsigned char>(text[plain]) >= 0x20 &&
           static_cast<unsigned char>(text[plain]) < 0x7F && text[plain] != '\\') {
      ++plain;
    }
    if (plain > 0) {
      out.append(text.substr(0, plain));
      text.remove_prefix(plain);
      continue;
    }
    const auto c = static_cast<unsigned char>(text[0]);
    if (c == '\\') {
      out += "\\\\";
      text.remove_prefix(1);
      continue;
    }
    if (c < 0x80) {
      switch (c) {
        case 0x1B:
          out += "\\e";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        default:
          add_escape(out, c);
      }
      text.remove_prefix(1);
      continue;
    }
    unsigned code_point = 0;
    const std::size_t length = sequence_length(text, code_point);
    if (length == 0) {
      add_escape(out, c);
      text.remove_prefix(1);
    } else if (code_point <= 0x9F) {
      // A C1 control, by its code.
      add_escape(out, code_point);
      text.remove_prefix(length);
    } else if (reorders_or_breaks(code_point)) {
      add_code_point(out, code_point);
      text.remove_prefix(length);
    } else {
      out.append(text.substr(0, length));
      text.remove_prefix(length);
    }
  }
  return out;
}
