#pragma once
// What lives for the whole run, from the program's start to its end: which screen runs, the
// screens' cursors, and the flight values that no reset touches.

#include "platform/backend.h"
#include "state/bindings.h"
#include "state/ship.h"
#include "state/world.h"

// The screen codes of game_state.
enum GameState {
  STATE_INTRO = -1,
  STATE_MAIN_MENU = 0,
  STATE_SHIP_SELECT = 1,
  STATE_NAV1 = 2,
  STATE_NAV2 = 3,
  STATE_QUIT_PROMPT = 99,
  STATE_SETTINGS = 100,
  STATE_STAGE_SELECT = 101,
  STATE_CREDITS = 102,
  STATE_HIGHSCORES = 103,
  STATE_CONTROLS = 104,
};

constexpr int FLIGHT_STATE_FIRST = 2;
constexpr int FLIGHT_STATE_LAST = 98;
inline bool in_flight(int state) { return state >= FLIGHT_STATE_FIRST && state <= FLIGHT_STATE_LAST; }

// The cursors' items.
enum MainMenuItem {
  MENU_START_GAME = 1,
  MENU_SELECT_STAGE = 2,
  MENU_SETTINGS = 3,
  MENU_HIGHSCORES = 4,
  MENU_CREDITS = 5,
  MENU_EXIT = 6,
};
constexpr int MAIN_MENU_ITEM_COUNT = 6;

enum SettingsItem {
  SETTINGS_SOUND = 1,
  SETTINGS_MUSIC = 2,
  SETTINGS_SOUND_VOLUME = 3,
  SETTINGS_MUSIC_VOLUME = 4,
  SETTINGS_VIDEO = 5,
  SETTINGS_CONTROLS = 6,
};
constexpr int SETTINGS_ITEM_COUNT = 6;

// The three fighters the ship selection cycles through.
constexpr int SELECTABLE_SHIP_COUNT = 3;

// The logo intro starts black.
constexpr float INTRO_START_BRIGHTNESS = 0.0f;

namespace vya {

struct Run {
  int game_state = STATE_INTRO;
  // 0 until the current screen's entry (its pictures, a NAV's set-up) has run; whoever changes
  // game_state to a new screen clears it.
  int screen_loaded = 0;
  int last_frame_time = 0;  // toolkit milliseconds of the last frame posted; 0: none yet
  const char* profile_name = "";
  int main_menu_item = 1;
  int settings_item = 1;
  int stage1_unlocked = 1;
  double credits_scroll = 0.0;
  int restart_notice = 0;
  // The controls screen: its cursor (a row from 1; in a binding row the column of the first key,
  // the second key or the pad control), whether it waits for the key or control to bind, and what
  // it told the player last. Kept between visits, as the settings' cursor.
  int controls_row = 1;
  int controls_column = 0;
  int binding_wait = 0;
  BindingNotice binding_notice;
  int resume_state = 0;  // the flight state the quit prompt returns to
  int selected_ship = SHIP_SARUNE;
  // The logo intro's fade: its grey level and whether it still rises (1) or falls (-1).
  float intro_brightness = INTRO_START_BRIGHTNESS;
  int intro_direction = 1;

  // Flight values that carry over from NAV to NAV; only a new flight starts them afresh
  // (start_new_flight).
  int nav1_hit_side = SIDE_NONE;
  int nav2_hit_side = SIDE_NONE;
  int shield_flash_side = SIDE_NONE;  // the ship's set-up leaves it
  int gharn_heading_left = 0;         // the next raider keeps it
  int gharn_fire_counter = 0;         // as the heading: the next raider fires on its timing
  int hit_spark_ring = 0;             // carries over (the four rings): parked columns are all alike
  int shield_spark_ring = 0;
  int rock_explosion_ring = 0;
  int ship_explosion_ring = 0;
  int banner_countdown = 0;  // carries over, but is always set before it is read
  int gharn_destroyed = 0;   // carries over, but is always set before it is read
  bool operator==(const Run&) const = default;
};

extern Run run;

}  // namespace vya

// Ends a flight (or abandons it) and returns to the main menu, whose song starts again: the flight
// and the NAV's progress start afresh, the menu cursor is on its first item. The ship, the NAV's
// objects and the stage's clock stay as they are until the next NAV's set-up.
void reset_to_main_menu();

// A new flight (the ship selection entered, or a restart once the ship was lost): the flight, the
// stage, the NAV, its progress, the ship, the values that carry over from NAV to NAV and the quit
// question's way back as a fresh run has them, so nothing of an earlier flight reaches it. The
// screen and the selected ship stay.
void start_new_flight();

// Told as a flight ends, first thing in reset_to_main_menu while its score still stands (the
// shell's recorder puts its table in); the standard one does nothing.
struct FlightEndHook {
  void (*flight_ends)();
};
extern Backend<FlightEndHook> flight_end_hook;

// Every value as a fresh run has it, the game's, the settings' and the player's controls and
// assists (the tests start from it). The
// sounds still loaded are freed, so call it while the sound library is open (or before anything
// was played).
void reset_game_state();
