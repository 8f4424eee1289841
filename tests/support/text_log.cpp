/*
 * Stands in for the game's text output: each call is stored with the current GL colour and then
 * passed to the standard output. The list is shared by the whole file, so a new log empties it and
 * lines() refers to live data.
 */
#include "text_log.h"

#include <GL/gl.h>

#include <algorithm>

#include "media/text.h"

namespace {

std::vector<DrawnText> drawn;

// Each line is drawn as ever once it is recorded.
void record_and_draw(float x, float y, int font, const char* text) {
  GLfloat colour[4] = {};
  glGetFloatv(GL_CURRENT_COLOR, colour);
  // A null text is recorded as a word, while the drawing call below still gets the null itself.
  drawn.push_back({text ? text : "(null)", x, y, font, colour[0], colour[1], colour[2]});
  text_output.standard().draw(x, y, font, text);
}

const TextOutput recording_text{record_and_draw};

}  // namespace

std::ostream& operator<<(std::ostream& out, const DrawnText& t) {
  return out << "\"" << t.text << "\" at (" << t.x << ", " << t.y << ") font " << t.font << " colour (" << t.r
             << ", " << t.g << ", " << t.b << ")";
}

TextLog::TextLog() : replaced_(text_output.use(&recording_text)) { drawn.clear(); }

TextLog::~TextLog() { text_output.use(replaced_); }

const std::vector<DrawnText>& TextLog::lines() const { return drawn; }

int TextLog::count(const std::string& text) const {
  return static_cast<int>(std::count_if(drawn.begin(), drawn.end(), [&](const DrawnText& t) { return t.text == text; }));
}

void TextLog::clear() { drawn.clear(); }
