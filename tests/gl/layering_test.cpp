#include <GL/gl.h>

#include "gl_fixture.h"
#include "media/quad.h"

namespace {

constexpr unsigned TEX_FIXTURE = 900;

// A textured quad of one colour and alpha, then a plain green quad over the same pixels.
void textured_then_green(uint8_t alpha) {
  upload_solid_texture(TEX_FIXTURE, 255, 0, 0, alpha);
  glEnable(GL_TEXTURE_2D);
  glColor3f(1, 1, 1);
  draw_quad({0.2, 0.2, 0.6, 0.6});
  glDisable(GL_TEXTURE_2D);
  glColor3f(0, 1, 0);
  draw_quad({0.2, 0.2, 0.6, 0.6});
}

class Layering : public GlTest {};

TEST_F(Layering, FirstOpaqueQuadStaysInFrontOfALaterOne) {
  glColor3f(1, 0, 0);
  draw_quad({0.2, 0.2, 0.6, 0.6});
  glColor3f(0, 0, 1);
  draw_quad({0.4, 0.4, 0.8, 0.8});
  EXPECT_EQ(pixel_at(0.5, 0.5), (Rgb{255, 0, 0}));
  EXPECT_EQ(pixel_at(0.7, 0.7), (Rgb{0, 0, 255}));
}

TEST_F(Layering, TexelsOfAlphaAtMostOneTenthHideNothing) {
  for (uint8_t alpha : {0, 12, 25}) {
    begin_frame();
    textured_then_green(alpha);
    EXPECT_EQ(pixel_at(0.4, 0.4), (Rgb{0, 255, 0})) << "alpha " << int(alpha);
  }
}

TEST_F(Layering, TexelsAboveOneTenthHideWhatComesLater) {
  for (uint8_t alpha : {28, 128, 255}) {
    begin_frame();
    textured_then_green(alpha);
    const Rgb p = pixel_at(0.4, 0.4);
    EXPECT_EQ(p.g, 0) << "alpha " << int(alpha);
    EXPECT_NEAR(p.r, alpha, 1) << "blended over black by its alpha";
  }
}

TEST_F(Layering, PicturesAreModulatedByTheCurrentColour) {
  upload_solid_texture(TEX_FIXTURE, 255, 255, 255);
  glEnable(GL_TEXTURE_2D);
  glColor3f(0.7f, 0.7f, 0.7f);
  draw_quad({0.1, 0.1, 0.3, 0.3});
  glDisable(GL_TEXTURE_2D);
  const Rgb p = pixel_at(0.2, 0.2);
  EXPECT_NEAR(p.r, 178, 1);
  EXPECT_EQ(p.r, p.g);
  EXPECT_EQ(p.g, p.b);
}

}  // namespace
