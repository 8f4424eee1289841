// The player's controls: today's keys and buttons as the defaults, a key or button moved from the
// action that had it, the keys that keep their own meaning, and options.cfg's [controls] and
// [assists] read, written and read back, each bad line left out while the rest holds.
#include "state/bindings.h"

#include <gtest/gtest.h>

#include <string>

#include "persist/assists.h"

namespace {

// Used for writing and reading alike; the order here is the order of the sections in the written
// text.
const OptionSection SECTIONS[] = {CONTROLS_OPTIONS, ASSISTS_OPTIONS};

// The bindings and assists are globals that loading a file changes, so each test starts by putting
// the defaults back.
class BindingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vya::bindings = default_bindings();
    vya::chosen_assists = {};
  }
};

TEST_F(BindingsTest, TheDefaultsAreTheGamesOwnKeysAndPadButtons) {
  // One row for each flight action that has a default; BACK has none and is checked after the
  // loop.
  const struct {
    Action action;
    Key key;
    PadControl pad;
  } defaults[] = {
      {Action::LEFT, Key::LEFT, PAD_DPAD_LEFT},          {Action::RIGHT, Key::RIGHT, PAD_DPAD_RIGHT},
      {Action::UP, Key::UP, PAD_DPAD_UP},                {Action::DOWN, Key::DOWN, PAD_DPAD_DOWN},
      {Action::FIRE, Key::SPACE, PAD_SOUTH},             {Action::SWITCH_GUNS, Key::G, PAD_WEST},
      {Action::FULL_GUNS, Key::F, PAD_NORTH},            {Action::MISSILES, Key::M, PAD_EAST},
      {Action::SOUND, Key::F5, PAD_LEFT_SHOULDER},       {Action::MUSIC, Key::F6, PAD_RIGHT_SHOULDER},
      {Action::SOUND_VOLUME, Key::F7, PAD_LEFT_TRIGGER}, {Action::MUSIC_VOLUME, Key::F8, PAD_RIGHT_TRIGGER},
  };
  const Bindings bindings = default_bindings();
  for (const auto& d : defaults) {
    // Looks up from the key to the action, the way a press is resolved, so a key held by two
    // actions would show up here.
    EXPECT_EQ(action_of_key(bindings, d.key), d.action) << action_name(d.action);
    EXPECT_EQ(action_of_pad(bindings, d.pad), d.action) << action_name(d.action);
  }
  const ActionBinding quit = bindings.of[static_cast<int>(Action::BACK)];
  EXPECT_EQ(quit, ActionBinding{}) << "Esc, back and start open the quit question of themselves";
  EXPECT_EQ(action_of_key(bindings, Key::A), std::nullopt);
}

TEST_F(BindingsTest, AKeyOrButtonBoundToOneActionMovesFromTheActionThatHadIt) {
  Bindings bindings = default_bindings();
  // Slot 1 is the second key of the row, so FIRE should gain G and keep SPACE in slot 0.
  Rebinding done = bind_key(bindings, Action::FIRE, 1, Key::G);
  EXPECT_TRUE(done.bound);
  EXPECT_EQ(done.taken_from, Action::SWITCH_GUNS);
  EXPECT_EQ(action_of_key(bindings, Key::G), Action::FIRE);
  EXPECT_EQ(action_of_key(bindings, Key::SPACE), Action::FIRE) << "its first key stays";
  EXPECT_EQ(bindings.of[static_cast<int>(Action::SWITCH_GUNS)].keys[0], Key::NONE);

  // G now moves from slot 1 to slot 0 of the same action. It replaces SPACE and leaves slot 1
  // empty, and as no other action loses anything, none is reported.
  done = bind_key(bindings, Action::FIRE, 0, Key::G);
  EXPECT_EQ(done.taken_from, std::nullopt) << "within its own row";
  EXPECT_EQ(bindings.of[static_cast<int>(Action::FIRE)], (ActionBinding{{Key::G, Key::NONE}, PAD_SOUTH}));

  // BACK starts without a button, so this also shows that an empty row can take one from another
  // action.
  done = bind_pad(bindings, Action::BACK, PAD_SOUTH);
  EXPECT_EQ(done.taken_from, Action::FIRE);
  EXPECT_EQ(action_of_pad(bindings, PAD_SOUTH), Action::BACK);
  EXPECT_EQ(bindings.of[static_cast<int>(Action::FIRE)].pad, NO_PAD_CONTROL);

  // G sat only in slot 0 and PAD_SOUTH only on BACK, so after both are cleared neither may lead to
  // an action.
  clear_key(bindings, Action::FIRE, 0);
  clear_pad(bindings, Action::BACK);
  EXPECT_EQ(action_of_key(bindings, Key::G), std::nullopt);
  EXPECT_EQ(action_of_pad(bindings, PAD_SOUTH), std::nullopt);
}

TEST_F(BindingsTest, KeysAndButtonsWithAMeaningOfTheirOwnCannotBeBound) {
  for (const Key key : {Key::ESC, Key::BACKSPACE, Key::ENTER, Key::KP_ENTER, Key::Y, Key::N, Key::F11, Key::NONE}) {
    // A fresh copy for each key, so that one wrongly accepted key cannot affect the checks of the
    // next.
    Bindings bindings = default_bindings();
    EXPECT_FALSE(bind_key(bindings, Action::FIRE, 0, key).bound) << key_name(key);
    // Comparing the whole set shows that a refusal changes nothing, neither the row asked for nor
    // another one.
    EXPECT_EQ(bindings, default_bindings()) << key_name(key);
  }
  for (const PadControl control : {PAD_BACK, PAD_START, PAD_STICK_UP, PAD_STICK_DOWN, PAD_STICK_LEFT, PAD_STICK_RIGHT}) {
    Bindings bindings = default_bindings();
    EXPECT_FALSE(bind_pad(bindings, Action::FIRE, control).bound) << pad_control_name(control);
    EXPECT_EQ(bindings, default_bindings()) << pad_control_name(control);
  }
  Bindings bindings = default_bindings();
  // Key A is free and bindable, so the refusal can only come from the action.
  EXPECT_FALSE(bind_key(bindings, Action::CONFIRM, 0, Key::A).bound) << "only the flight's actions are bound";
}

TEST_F(BindingsTest, TheFileHoldsEveryActionsKeysAndButtonAndReadsBackTheSame) {
  // The whole text is compared, which fixes the order of the lines, the spelling of the names and
  // the word none for an empty row. A lone first key is written without a second.
  EXPECT_EQ(options_file_text(SECTIONS),
            "[controls]\n"
            "left=left\nleft_pad=dpad_left\n"
            "right=right\nright_pad=dpad_right\n"
            "up=up\nup_pad=dpad_up\n"
            "down=down\ndown_pad=dpad_down\n"
            "fire=space\nfire_pad=south\n"
            "switch_guns=g\nswitch_guns_pad=west\n"
            "full_guns=f\nfull_guns_pad=north\n"
            "missiles=m\nmissiles_pad=east\n"
            "sound=f5\nsound_pad=left_shoulder\n"
            "music=f6\nmusic_pad=right_shoulder\n"
            "sound_volume=f7\nsound_volume_pad=left_trigger\n"
            "music_volume=f8\nmusic_volume_pad=right_trigger\n"
            "back=none\nback_pad=none\n"
            "\n[assists]\nhold_to_fire=off\ngame_speed=100\n");

  bind_key(vya::bindings, Action::FIRE, 1, Key::LEFT_CTRL);
  bind_key(vya::bindings, Action::LEFT, 1, Key::A);
  // Emptying slot 0 before filling slot 1 leaves a gap in the row. It has to be written as none,w,
  // or W would come back as the first key.
  clear_key(vya::bindings, Action::UP, 0);
  bind_key(vya::bindings, Action::UP, 1, Key::W);
  // PAD_EAST belongs to MISSILES by default, so this one call changes two lines of the file:
  // back_pad gains it and missiles_pad becomes none.
  bind_pad(vya::bindings, Action::BACK, PAD_EAST);
  vya::chosen_assists = {1, GAME_SPEED_HALF};
  const Bindings chosen = vya::bindings;
  const std::string text = options_file_text(SECTIONS);
  // The line breaks around each expected line make it match as a whole, so a longer name or an
  // extra key would fail.
  EXPECT_NE(text.find("\nfire=space,left_ctrl\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nup=none,w\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nmissiles_pad=none\nsound=f5\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nback_pad=east\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nhold_to_fire=on\ngame_speed=50\n"), std::string::npos) << text;

  EXPECT_EQ(load_options_text(text, SECTIONS).left_out, 0);
  EXPECT_EQ(vya::bindings, chosen);
  EXPECT_EQ(vya::chosen_assists, (Assists{1, GAME_SPEED_HALF}));
  // Writing again after reading must give the same text, so saving and loading over and over
  // cannot make the file drift.
  EXPECT_EQ(options_file_text(SECTIONS), text);
}

// A key a line gives to an action is taken from the action that had it, so a hand-edited file
// still gives each key one action.
TEST_F(BindingsTest, AKeyTheFileGivesToOneActionIsTakenFromAnother) {
  // Neither line is counted as left out: taking a key from another action is a valid request.
  EXPECT_EQ(load_options_text("[controls]\nfire=g\nmissiles_pad=south\n", SECTIONS).left_out, 0);
  EXPECT_EQ(action_of_key(vya::bindings, Key::G), Action::FIRE);
  EXPECT_EQ(vya::bindings.of[static_cast<int>(Action::SWITCH_GUNS)].keys[0], Key::NONE);
  // The line replaces FIRE's whole row, so SPACE is dropped and not kept beside G.
  EXPECT_EQ(action_of_key(vya::bindings, Key::SPACE), std::nullopt);
  // PAD_SOUTH moves over from FIRE, and PAD_EAST, which MISSILES had, is left without an action.
  EXPECT_EQ(action_of_pad(vya::bindings, PAD_SOUTH), Action::MISSILES);
  EXPECT_EQ(action_of_pad(vya::bindings, PAD_EAST), std::nullopt);
}

TEST_F(BindingsTest, EachLineTheGameCannotReadIsLeftOutAndTheRestHold) {
  // Each line has one thing wrong: a reserved key or button, an unknown or miswritten name, a key
  // given twice, too many keys, none in second place, an empty value, an action that cannot be
  // bound, or a setting outside its choices.
  const char* bad_lines[] = {
      "fire=esc",           "fire=enter",       "fire=y",         "fire=spacebar",   "fire=Space",
      "fire=space,space",   "fire=a,b,c",       "fire=space,none", "fire=",           "fire_pad=start",
      "fire_pad=stick_up",  "fire_pad=wheel",   "fire_pad=",       "confirm=a",       "yes_pad=north",
      "jump=a",             "fire pad=south",   "_pad=south",      "hold_to_fire=yes", "game_speed=60",
      "game_speed=100 %",
  };
  for (const char* line : bad_lines) {
    // Every pass loads into the same globals, so they go back to the defaults before each line.
    SetUp();
    // The line must stand under its own section, so that it is refused for its content and not for
    // its place.
    const std::string section = std::string(line).starts_with("hold") || std::string(line).starts_with("game")
                                    ? "[assists]\n"
                                    : "[controls]\n";
    const OptionsRead read =
        load_options_text(section + line + "\n[controls]\nmissiles=q\n[assists]\nhold_to_fire=on\n", SECTIONS);
    EXPECT_EQ(read.left_out, 1) << line;
    EXPECT_NE(read.report.find("line 2 left out (not understood)"), std::string::npos) << line << ": " << read.report;
    // FIRE must keep its default key: a line such as fire=a,b,c is dropped whole, without its
    // first keys taking effect.
    EXPECT_EQ(action_of_key(vya::bindings, Key::SPACE), Action::FIRE) << line;
    EXPECT_EQ(action_of_pad(vya::bindings, PAD_SOUTH), Action::FIRE) << line;
    EXPECT_EQ(action_of_key(vya::bindings, Key::Q), Action::MISSILES) << line << ": the lines after it hold";
    // The later hold_to_fire=on is applied while the speed stays at its default, so a refused
    // assist line changes neither value.
    EXPECT_EQ(vya::chosen_assists, (Assists{1, GAME_SPEED_FULL})) << line;
  }
}

}  // namespace
