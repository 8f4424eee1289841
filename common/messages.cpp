#include "messages.h"

namespace {

constexpr const char* DEFAULT_PROGRAM_NAME = "engine";
constexpr const char* HEX_DIGITS = "0123456789abcdef";
constexpr unsigned char FIRST_PRINTABLE = 0x20;
constexpr unsigned char DELETE_BYTE = 0x7F;
constexpr char32_t LAST_C1_CONTROL = 0x9F;
constexpr char32_t LAST_CODE_POINT = 0x10FFFF;
constexpr char32_t FIRST_SURROGATE = 0xD800, LAST_SURROGATE = 0xDFFF;
constexpr const char* REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

const char* name_in_use = DEFAULT_PROGRAM_NAME;

void append_hex(std::string& out, unsigned char c) {
  out += '\\';
  out += 'x';
  out += HEX_DIGITS[c >> 4];
  out += HEX_DIGITS[c & 0xF];
}

void append_json_escape(std::string& out, char32_t point) {
  out += "\\u00";
  out += HEX_DIGITS[point >> 4];
  out += HEX_DIGITS[point & 0xF];
}

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The lead bytes of UTF-8 characters of two, three and four bytes: the bits of the code point they
// hold, and the smallest code point that needs that many bytes (a longer form is not UTF-8).
struct LeadByte {
  unsigned char first, last;
  std::size_t length;
  unsigned char bits;
  char32_t smallest;
};
constexpr LeadByte LEAD_BYTES[] = {
    {0xC2, 0xDF, 2, 0x1F, 0x80},
    {0xE0, 0xEF, 3, 0x0F, 0x800},
    {0xF0, 0xF4, 4, 0x07, 0x10000},
};

// The length of the well-formed UTF-8 character at the start of text, its code point in `point`;
// 0 when text does not start with one (a stray, overlong, surrogate or cut-short sequence).
std::size_t utf8_character(std::string_view text, char32_t& point) {
  const unsigned char lead = static_cast<unsigned char>(text[0]);
  for (const LeadByte& form : LEAD_BYTES) {
    if (lead < form.first || lead > form.last) continue;
    if (text.size() < form.length) return 0;
    point = lead & form.bits;
    for (std::size_t i = 1; i < form.length; ++i) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      if (!is_continuation(c)) return 0;
      point = (point << 6) | (c & 0x3F);
    }
    const bool surrogate = point >= FIRST_SURROGATE && point <= LAST_SURROGATE;
    return point < form.smallest || point > LAST_CODE_POINT || surrogate ? 0 : form.length;
  }
  return 0;
}

}  // namespace

void set_program_name(const char* name) { name_in_use = name; }

const char* program_name() { return name_in_use; }

std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const unsigned char c = static_cast<unsigned char>(text[0]);
    if (c < 0x80) {
      if (c < FIRST_PRINTABLE || c == DELETE_BYTE) {
        append_hex(out, c);
      } else {
        out += static_cast<char>(c);
      }
      text.remove_prefix(1);
      continue;
    }
    char32_t point = 0;
    const std::size_t length = utf8_character(text, point);
    if (length == 0 || point <= LAST_C1_CONTROL) {
      // A byte that is no character's, or a C1 control: every byte of it written out.
      const std::size_t shown = length == 0 ? 1 : length;
      for (std::size_t i = 0; i < shown; ++i) append_hex(out, static_cast<unsigned char>(text[i]));
      text.remove_prefix(shown);
      continue;
    }
    out.append(text.substr(0, length));
    text.remove_prefix(length);
  }
  return out;
}

std::string json_string(std::string_view text) {
  std::string out = "\"";
  while (!text.empty()) {
    const unsigned char c = static_cast<unsigned char>(text[0]);
    if (c < 0x80) {
      if (c == '"' || c == '\\') {
        out += '\\';
        out += static_cast<char>(c);
      } else if (c < FIRST_PRINTABLE || c == DELETE_BYTE) {
        append_json_escape(out, c);
      } else {
        out += static_cast<char>(c);
      }
      text.remove_prefix(1);
      continue;
    }
    char32_t point = 0;
    const std::size_t length = utf8_character(text, point);
    if (length == 0) {
      out += REPLACEMENT_CHARACTER;
      text.remove_prefix(1);
      continue;
    }
    if (point <= LAST_C1_CONTROL) {
      append_json_escape(out, point);
    } else {
      out.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return out + '"';
}
