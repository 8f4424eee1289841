/*
 * Keeps one GL window open for the whole test process and gives each test a clean frame in it. A
 * test fills the list, draw() renders it to the back buffer, and the pixel helpers read that
 * buffer back, mapping 0..1 screen points to window pixels. Since no swap happens here, what was
 * drawn stays readable. The texture helpers work on names the caller supplies and leave the name
 * bound.
 */
#include "gl_fixture.h"

#include <GL/gl.h>

#include <cstdlib>
#include <ostream>
#include <vector>

#include "media/drawer.h"
#include "platform/report.h"
#include "platform/window.h"
#include "shell/frame_loop.h"
#include "state/run.h"
#include "x_server.h"

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

namespace {
bool window_open = false;
}

void GlTest::SetUpTestSuite() {
  // This runs once for each suite built on the fixture, but the window and the exit handler must
  // be set up only once.
  if (window_open) return;
  use_own_x_server();
  ASSERT_TRUE(open_window("gl-test", WIDTH, HEIGHT, false));
  // Tear the GL context down before the renderer's own static objects are destroyed at exit; the
  // other order now and then crashes the software renderer's threads as the process ends.
  std::atexit(close_window);
  init_game();
  // Set last, so a suite whose window failed to open leaves the next one free to try again.
  window_open = true;
}

void GlTest::SetUp() {
  reset_game_state();
  forget_reports();
  list.clear();
  // White and untextured, so colour or texture state left by an earlier test does not tint this
  // one.
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glDisable(GL_TEXTURE_2D);
  begin_frame();
}

// Drawing still queued at exit would be rendered while the process ends, when the software
// renderer's own objects may already be gone; each test finishes its drawing instead.
void GlTest::TearDown() { glFinish(); }

void GlTest::begin_frame() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
}

void GlTest::draw() {
  draw_items(list);
  list.clear();
}

Rgb GlTest::pixel(int x, int y) {
  glFinish();
  unsigned char px[3] = {0, 0, 0};
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, px);
  return Rgb{px[0], px[1], px[2]};
}

Rgb GlTest::pixel_at(double sx, double sy) {
  // Points must stay below 1.0, which would give column 800, one past the last.
  return pixel(static_cast<int>(sx * WIDTH), static_cast<int>(sy * HEIGHT));
}

namespace {
std::vector<unsigned char> read_box(int x0, int y0, int w, int h) {
  glFinish();
  std::vector<unsigned char> px(static_cast<size_t>(w) * h * 3);
  glReadBuffer(GL_BACK);
  // Rows are packed without padding. At GL's default alignment of 4 a row of 5 pixels would take
  // 16 bytes instead of 15 and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x0, y0, w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
  return px;
}
}  // namespace

bool GlTest::any_lit(double left, double bottom, double right, double top) {
  const int x0 = static_cast<int>(left * WIDTH), y0 = static_cast<int>(bottom * HEIGHT);
  // The right and top edges are left out: 0.25 to 0.5 covers columns 200 to 399. A box that rounds
  // to no pixels counts as unlit.
  const int w = static_cast<int>(right * WIDTH) - x0, h = static_cast<int>(top * HEIGHT) - y0;
  if (w <= 0 || h <= 0) return false;
  for (unsigned char c : read_box(x0, y0, w, h))
    if (c != 0) return true;
  return false;
}

int GlTest::first_lit_column(double bottom, double top) {
  const int y0 = static_cast<int>(bottom * HEIGHT);
  const int h = static_cast<int>(top * HEIGHT) - y0;
  const std::vector<unsigned char> px = read_box(0, y0, WIDTH, h);
  // Goes column by column, so the first lit pixel found is in the leftmost lit column.
  for (int x = 0; x < WIDTH; ++x)
    for (int y = 0; y < h; ++y) {
      const size_t i = (static_cast<size_t>(y) * WIDTH + x) * 3;
      if (px[i] || px[i + 1] || px[i + 2]) return x;
    }
  return -1;
}

Rgb first_texel(unsigned id) {
  glBindTexture(GL_TEXTURE_2D, id);
  GLint width = 0, height = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  // A name without an image has size 0, and there would be no texel to read.
  if (width == 0 || height == 0) return {-1, -1, -1};
  std::vector<unsigned char> texels(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  return {texels[0], texels[1], texels[2]};
}

static void upload_2x2(unsigned id, const uint8_t* texels) {
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Only level 0 is uploaded, and GL's default minifying filter needs mipmaps, without which the
  // texture would not be applied. Nearest also keeps the four colours from blending.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // Texels are multiplied by the current colour, so they appear unchanged only under white.
  glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
}

void upload_solid_texture(unsigned id, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  const uint8_t texels[16] = {r, g, b, a, r, g, b, a, r, g, b, a, r, g, b, a};
  upload_2x2(id, texels);
}

void upload_quadrant_texture(unsigned id, Rgb bottom_left, Rgb bottom_right, Rgb top_left, Rgb top_right) {
  uint8_t texels[16];
  // GL takes the bottom row first, each row from left to right.
  const Rgb order[4] = {bottom_left, bottom_right, top_left, top_right};
  for (int i = 0; i < 4; i++) {
    texels[i * 4 + 0] = static_cast<uint8_t>(order[i].r);
    texels[i * 4 + 1] = static_cast<uint8_t>(order[i].g);
    texels[i * 4 + 2] = static_cast<uint8_t>(order[i].b);
    texels[i * 4 + 3] = 255;
  }
  upload_2x2(id, texels);
}
