/*
 * Draws overlapping quads through the draw list and reads pixels back to pin down the layering
 * rule: what is added first stays in front, unless its texels are nearly transparent. The last
 * test checks instead how a picture's colour scales its texels.
 */
#include <GL/gl.h>

#include "gl_fixture.h"
#include "media/draw_list.h"

namespace {

constexpr unsigned TEX_FIXTURE = 900;

constexpr DrawTag FIRST{DrawObject::SCREEN_PICTURE, 0}, SECOND{DrawObject::SCREEN_PICTURE, 1};

class Layering : public GlTest {
 protected:
  // A textured quad of one colour and alpha, then a plain green quad over the same pixels.
  void textured_then_green(uint8_t alpha) {
    upload_solid_texture(TEX_FIXTURE, 255, 0, 0, alpha);
    add_picture(list, FIRST, TEX_FIXTURE, WHITE, {0.2, 0.2, 0.6, 0.6});
    add_plain_quad(list, SECOND, {0, 1, 0}, {0.2, 0.2, 0.6, 0.6});
    draw();
  }
};

TEST_F(Layering, FirstOpaqueQuadStaysInFrontOfALaterOne) {
  add_plain_quad(list, FIRST, {1, 0, 0}, {0.2, 0.2, 0.6, 0.6});
  // The quads share only 0.4 to 0.6, so 0.5 probes the overlap and 0.7 the second quad alone.
  add_plain_quad(list, SECOND, {0, 0, 1}, {0.4, 0.4, 0.8, 0.8});
  draw();
  EXPECT_EQ(pixel_at(0.5, 0.5), (Rgb{255, 0, 0}));
  EXPECT_EQ(pixel_at(0.7, 0.7), (Rgb{0, 0, 255}));
}

TEST_F(Layering, TexelsOfAlphaAtMostOneTenthHideNothing) {
  // 25 / 255 is 0.098, just under the tenth; 28 / 255 below is 0.110, just over.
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
    // Red 255 times alpha / 255 over black leaves the alpha itself, so 128 reads back as about
    // 128.
    EXPECT_NEAR(p.r, alpha, 1) << "blended over black by its alpha";
  }
}

TEST_F(Layering, PicturesAreModulatedByTheCurrentColour) {
  upload_solid_texture(TEX_FIXTURE, 255, 255, 255);
  add_picture(list, FIRST, TEX_FIXTURE, {0.7f, 0.7f, 0.7f}, {0.1, 0.1, 0.3, 0.3});
  draw();
  const Rgb p = pixel_at(0.2, 0.2);
  // 255 * 0.7 is 178.5, so the tolerance accepts rounding either way.
  EXPECT_NEAR(p.r, 178, 1);
  EXPECT_EQ(p.r, p.g);
  EXPECT_EQ(p.g, p.b);
}

}  // namespace
