#pragma once
// The game's screens, a row each: the pictures and the sound a frame starts there, what runs on
// entry and every frame, where Esc leads and how keys and pads read.

#include "media/draw_list.h"
#include "media/texture_sets.h"

// How keys and pads read on a screen.
enum InputContext { INPUT_INTRO, INPUT_MENU, INPUT_FLIGHT, INPUT_QUIT_PROMPT };

// The stars behind a screen, moved one frame and drawn after everything else.
enum StarMotion { NO_STARS, STARS_LEFT, STARS_DOWN };

// Started every frame; each start function acts only on the first frame after music_started was
// cleared (media/audio.h).
struct ScreenSound {
  void (*start)(const char* path);
  const char* path;
};

struct Screen {
  int state;  // its code in game_state
  TextureSetId texture_set;
  // On the first frame after the screen was entered: its pictures loaded, then `enter`. The
  // intro's pictures are loaded at start, and the quit prompt keeps the flight's.
  bool entered_by_frame;
  void (*enter)();
  ScreenSound sound;
  void (*draw)(DrawList& list);  // adds the screen's picture to the list; changes nothing
  void (*update)();              // after the draw: what the frame changes; draws nothing
  // A NAV's stage step, in place of both: its parts change the game and draw it in its order.
  void (*stage_step)(DrawList* list);
  StarMotion stars;
  void (*escape)();  // null: Esc does nothing there
  InputContext input;
};

// The row of a screen code; null for a code no screen has.
const Screen* screen_of(int state);
// The set of a screen code's pictures; NO_TEXTURE_SET for a code no screen has.
TextureSetId texture_set_of(int state);
// Where the player is now; a code no screen has reads as a menu.
InputContext input_context();
// One frame of a screen: its entry on its first frame (its pictures loaded as the list's next
// item), its sound, then run_screen_frame. Without a list nothing is drawn, and no picture loaded.
// True when the screen was entered in this frame.
bool run_screen(const Screen& screen, DrawList* list);
// Its draw, its update, then its stars moved and drawn; or its stage step.
void run_screen_frame(const Screen& screen, DrawList* list);
