// What the player's keyboard shows on a key, for a controls screen: read from the layout of the X
// server the tests run on (its US layout), once the window is open.
#include <gtest/gtest.h>

#include <string>

#include "gl_fixture.h"
#include "platform/keys.h"

namespace {

class KeyLabels : public GlTest {};

TEST_F(KeyLabels, EachKeyShowsTheLabelOfTheLayoutsKey) {
  const struct {
    Key key;
    const char* label;
  } cases[] = {
      {Key::Y, "Y"},          {Key::DIGIT_0, "0"}, {Key::SEMICOLON, ";"},     {Key::SPACE, "Space"},
      {Key::LEFT, "Left"},    {Key::F5, "F5"},     {Key::KP_ENTER, "Keypad Enter"},
      {Key::ESC, "Escape"},   {Key::LEFT_SHIFT, "Left Shift"},
  };
  for (const auto& c : cases) EXPECT_EQ(key_label(c.key), c.label) << key_name(c.key);
  EXPECT_EQ(key_label(Key::NONE), "");
}

}  // namespace
