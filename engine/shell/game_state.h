#pragma once
// The screen state machine: which screen runs, the one-time entry flags, and the menu cursors.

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
};

constexpr int FLIGHT_STATE_FIRST = 2;
constexpr int FLIGHT_STATE_LAST = 98;
inline bool in_flight(int state) { return state >= FLIGHT_STATE_FIRST && state <= FLIGHT_STATE_LAST; }

extern int game_state;
extern int screen_loaded;
extern int last_frame_time;
extern const char* profile_name;
extern int main_menu_item;
extern int settings_item;
extern int stage1_unlocked;
extern double credits_scroll;
extern int restart_notice;
extern int resume_state;

// Ends a flight (or abandons it) and returns to the main menu with its song.
void reset_to_main_menu();

// Program-start values of the shell's state (the menu cursors etc. are set by init_game).
void reset_shell_state();

// Program-start values of every subsystem, as a fresh run has them: each subsystem's own reset.
// The sound part frees what is still loaded, so call it while the sound library is open (or
// before anything was played).
void reset_game_state();
