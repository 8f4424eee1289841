// Text from outside the program as a message shows it: readable, and nothing a terminal acts on.
#include "messages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Messages, PrintableWritesOutEveryByteATerminalWouldActOnAndKeepsUtf8) {
  const struct {
    std::string text, shown;
  } cases[] = {
      {"/home/ace/replays/last.vyr", "/home/ace/replays/last.vyr"},
      {"\x1b]0;title\a", "\\x1b]0;title\\x07"},
      {std::string("nul\0tab\tdel\x7f", 12), "nul\\x00tab\\x09del\\x7f"},
      {"Zo\xc3\xab \xe2\x9c\x88 \xf0\x9f\x9a\x80", "Zo\xc3\xab \xe2\x9c\x88 \xf0\x9f\x9a\x80"},
      // U+009B, the one-byte CSI, as UTF-8 and as a bare byte.
      {"\xc2\x9b" "2J", "\\xc2\\x9b" "2J"},
      {"\x9b" "2J", "\\x9b" "2J"},
      // Latin-1, an overlong slash, a surrogate, a character cut short at the end.
      {"caf\xe9", "caf\\xe9"},
      {"\xc0\xaf", "\\xc0\\xaf"},
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"a\xe2\x9c", "a\\xe2\\x9c"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(printable(c.text), c.shown) << c.shown;
}

// Any bytes as a string a JSON reader takes: each byte that is no character's one U+FFFD.
TEST(Messages, JsonStringEscapesControlsAndReplacesWhatIsNotUtf8) {
  const std::string replaced = "\xef\xbf\xbd";
  const struct {
    std::string text, json;
  } cases[] = {
      {"Ace", "\"Ace\""},
      {"a\"b\\c/", "\"a\\\"b\\\\c/\""},
      {std::string("nul\0tab\tnl\ndel\x7f", 15), "\"nul\\u0000tab\\u0009nl\\u000adel\\u007f\""},
      {"\x1b[2J", "\"\\u001b[2J\""},
      {"Zo\xc3\xab \xe2\x9c\x88 \xf0\x9f\x9a\x80", "\"Zo\xc3\xab \xe2\x9c\x88 \xf0\x9f\x9a\x80\""},
      {"\xc2\x9b", "\"\\u009b\""},
      {"caf\xe9", "\"caf" + replaced + "\""},
      {"\xc0\xaf", "\"" + replaced + replaced + "\""},
      {"\xed\xa0\x80", "\"" + replaced + replaced + replaced + "\""},
      {"a\xe2\x9c", "\"a" + replaced + replaced + "\""},
      {"", "\"\""},
  };
  for (const auto& c : cases) EXPECT_EQ(json_string(c.text), c.json) << c.json;
}

}  // namespace
