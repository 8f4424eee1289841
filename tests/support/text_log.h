#pragma once
// The lines of text the game draws, with where, in which font and in which colour, for as long
// as the log lives. Needs the GL context (the colour is the one current at the call).
#include <ostream>
#include <string>
#include <vector>

#include "media/text.h"

struct DrawnText {
  std::string text;
  float x, y;
  int font;
  float r, g, b;
  bool operator==(const DrawnText& o) const {
    return text == o.text && x == o.x && y == o.y && font == o.font && r == o.r && g == o.g && b == o.b;
  }
};
std::ostream& operator<<(std::ostream& out, const DrawnText& t);

class TextLog {
 public:
  TextLog();
  ~TextLog();
  TextLog(const TextLog&) = delete;
  TextLog& operator=(const TextLog&) = delete;
  const std::vector<DrawnText>& lines() const;
  // How many of the lines read exactly this.
  int count(const std::string& text) const;
  void clear();

 private:
  const TextOutput* replaced_;
};
