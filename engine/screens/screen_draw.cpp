#include "screens/screen_draw.h"

#include <GL/gl.h>

#include <cstdio>

#include "media/text.h"
#include "shell/game_state.h"

namespace {

constexpr float PROFILE_X = 0.01f;
constexpr float VERSION_X = 0.87f;
constexpr float BOTTOM_LINE_Y = 0.01f;

}  // namespace

char profile_line[PROFILE_LINE_SIZE] = "";

void set_tint(Tint tint) { glColor3f(tint.r, tint.g, tint.b); }

void texturing_on() { glEnable(GL_TEXTURE_2D); }

void texturing_off() { glDisable(GL_TEXTURE_2D); }

void draw_picture(unsigned texture, const ScreenRect& rect) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 0.0f);
  glVertex2d(rect.left, rect.bottom);
  glTexCoord2f(1.0f, 0.0f);
  glVertex2d(rect.right, rect.bottom);
  glTexCoord2f(1.0f, 1.0f);
  glVertex2d(rect.right, rect.top);
  glTexCoord2f(0.0f, 1.0f);
  glVertex2d(rect.left, rect.top);
  glEnd();
}

void format_profile_line() {
  std::snprintf(profile_line, sizeof profile_line, "active profile: %s", profile_name);
}

void draw_profile_and_version() {
  format_profile_line();
  draw_text(PROFILE_X, BOTTOM_LINE_Y, FONT_TIMES_ROMAN_10, profile_line);
  draw_text(VERSION_X, BOTTOM_LINE_Y, FONT_TIMES_ROMAN_10, VERSION_TEXT);
}
