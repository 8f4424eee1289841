// The game's keys as the toolkit's arrive, the names of keys and pad controls, and the hook for an
// input source that the wait must poll.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/input_wait.h"
#include "platform/keys.h"
#include "platform/pads.h"

namespace {

// Letters and punctuation by the layout's character, wherever the key is; a key whose character is
// none of the game's by its place; the rest by what they are.
TEST(ToolkitKeys, ByTheLayoutsLabelElseByPlace) {
  struct Case {
    const char* what;
    int keycode;
    int scancode;
    Key key;
  };
  const Case cases[] = {
      {"Y on a US layout", SDLK_y, SDL_SCANCODE_Y, Key::Y},
      {"Y where a German layout has it", SDLK_y, SDL_SCANCODE_Z, Key::Y},
      {"Z where a German layout has it", SDLK_z, SDL_SCANCODE_Y, Key::Z},
      {"A where a French layout has it", SDLK_a, SDL_SCANCODE_Q, Key::A},
      {"a Cyrillic letter at Y's place", 0x043D, SDL_SCANCODE_Y, Key::Y},
      {"German sharp s at the minus key's place", 0x00DF, SDL_SCANCODE_MINUS, Key::MINUS},
      {"a comma where the M key is", SDLK_COMMA, SDL_SCANCODE_M, Key::COMMA},
      {"Return", SDLK_RETURN, SDL_SCANCODE_RETURN, Key::ENTER},
      {"Escape put on Caps Lock", SDLK_ESCAPE, SDL_SCANCODE_CAPSLOCK, Key::ESC},
      {"the keypad's Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, Key::KP_ENTER},
      {"F11", SDLK_F11, SDL_SCANCODE_F11, Key::F11},
      {"AltGr", SDLK_MODE, SDL_SCANCODE_RALT, Key::RIGHT_ALT},
      {"the ISO key beside left shift", SDLK_LESS, SDL_SCANCODE_NONUSBACKSLASH, Key::LESS},
      {"a key the game has no name for", SDLK_AUDIOMUTE, SDL_SCANCODE_AUDIOMUTE, Key::NONE},
  };
  for (const Case& c : cases) EXPECT_EQ(key_of_toolkit(c.keycode, c.scancode), c.key) << c.what;
}

// Every key and pad control has one name of its own, which reads back as that key or control.
TEST(InputNames, EveryKeyAndPadControlHasAStableNameOfItsOwn) {
  const std::pair<Key, const char*> samples[] = {
      {Key::SPACE, "space"}, {Key::LEFT, "left"}, {Key::F5, "f5"},   {Key::A, "a"},
      {Key::KP_ENTER, "kp_enter"}, {Key::ESC, "esc"}, {Key::DIGIT_0, "0"}, {Key::LEFT_SHIFT, "left_shift"},
  };
  for (const auto& [key, name] : samples) EXPECT_STREQ(key_name(key), name);
  for (int k = 1; k < KEY_COUNT; ++k) {
    const std::string name = key_name(static_cast<Key>(k));
    ASSERT_FALSE(name.empty()) << "key " << k;
    EXPECT_EQ(key_of_name(name), static_cast<Key>(k)) << name;
  }
  EXPECT_EQ(key_of_name(""), std::nullopt);
  EXPECT_EQ(key_of_name("Space"), std::nullopt) << "names are lower case";
  EXPECT_STREQ(pad_control_name(PAD_SOUTH), "south");
  EXPECT_STREQ(pad_control_name(PAD_LEFT_TRIGGER), "left_trigger");
  for (int c = 0; c < PAD_CONTROL_COUNT; ++c) {
    EXPECT_EQ(pad_control_of_name(pad_control_name(static_cast<PadControl>(c))), static_cast<PadControl>(c));
  }
  EXPECT_EQ(pad_control_of_name("jump"), std::nullopt);
}

int pumps = 0;
void count_pump() { ++pumps; }

TEST(PolledInput, EveryWaitEndsWithinTheSourcesLimitAndPumpsIt) {
  const PolledInput pad{count_pump, [] { return 1000; }};
  polled_input.use(&pad);
  pumps = 0;
  const auto start = std::chrono::steady_clock::now();
  wait_for_input(60 * 1000 * 1000);
  const auto waited = std::chrono::steady_clock::now() - start;
  polled_input.use(nullptr);
  EXPECT_LT(waited, std::chrono::seconds(30)) << "the source's limit, not the minute asked for";
  EXPECT_EQ(pumps, 1);
  wait_for_input(1000);
  EXPECT_EQ(pumps, 1) << "a removed source is not pumped";
}

}  // namespace
