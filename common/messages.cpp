#include "messages.h"

namespace {

constexpr const char* DEFAULT_PROGRAM_NAME = "engine";
constexpr const char* HEX_DIGITS = "0123456789abcdef";
constexpr unsigned char FIRST_PRINTABLE = 0x20;
constexpr unsigned char DELETE_BYTE = 0x7F;
constexpr char32_t FIRST_NON_ASCII = 0x80;  // the first C1 control too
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

// Any control: below 0x20, DEL, or a C1 control.
bool is_control(char32_t point) {
  return point < FIRST_PRINTABLE || point == DELETE_BYTE || (point >= FIRST_NON_ASCII && point <= LAST_C1_CONTROL);
}

// text cut into its UTF-8 characters (ASCII among them) and the bytes that are no character's,
// each given to take with its bytes, its code point and whether it is such a stray byte.
template <typename Take>
void for_each_character(std::string_view text, Take take) {
  while (!text.empty()) {
    char32_t point = static_cast<unsigned char>(text[0]);
    const std::size_t length = point < FIRST_NON_ASCII ? 1 : utf8_character(text, point);
    const bool stray = length == 0;
    take(text.substr(0, stray ? 1 : length), point, stray);
    text.remove_prefix(stray ? 1 : length);
  }
}

}  // namespace

void set_program_name(const char* name) { name_in_use = name; }

const char* program_name() { return name_in_use; }

std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // A byte that is no character's, or a control: every byte of it written out.
  for_each_character(text, [&out](std::string_view bytes, char32_t point, bool stray) {
    if (!stray && !is_control(point)) {
      out.append(bytes);
      return;
    }
    for (const char c : bytes) append_hex(out, static_cast<unsigned char>(c));
  });
  return out;
}

std::string json_string(std::string_view text) {
  std::string out = "\"";
  for_each_character(text, [&out](std::string_view bytes, char32_t point, bool stray) {
    if (stray) {
      out += REPLACEMENT_CHARACTER;
    } else if (is_control(point)) {
      append_json_escape(out, point);
    } else {
      if (point == '"' || point == '\\') out += '\\';
      out.append(bytes);
    }
  });
  return out + '"';
}
