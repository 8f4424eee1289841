#include "text_log.h"

#include <GL/gl.h>

#include <algorithm>

#include "media/text.h"

namespace {

std::vector<DrawnText> drawn;

void record(float x, float y, int font, const char* text) {
  GLfloat colour[4] = {};
  glGetFloatv(GL_CURRENT_COLOR, colour);
  drawn.push_back({text ? text : "(null)", x, y, font, colour[0], colour[1], colour[2]});
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const DrawnText& t) {
  return out << "\"" << t.text << "\" at (" << t.x << ", " << t.y << ") font " << t.font << " colour (" << t.r
             << ", " << t.g << ", " << t.b << ")";
}

TextLog::TextLog() {
  drawn.clear();
  text_drawn = record;
}

TextLog::~TextLog() { text_drawn = nullptr; }

const std::vector<DrawnText>& TextLog::lines() const { return drawn; }

int TextLog::count(const std::string& text) const {
  return static_cast<int>(std::count_if(drawn.begin(), drawn.end(), [&](const DrawnText& t) { return t.text == text; }));
}

void TextLog::clear() { drawn.clear(); }
