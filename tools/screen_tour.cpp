// Walks the real game through every screen, frame by frame, and saves the window after chosen
// frames as binary PPM files. Frames run back to back and keys are handed to the keyboard
// callbacks between frames, so with the same seed two runs save the same pixels: a change that
// should not touch the picture can be checked by comparing two tours. Last, a recorded flight
// through both NAVs is played back, for what only a long flight reaches: the end-of-NAV banners
// and tallies, the raider and its shots, the raiders left.
// The tour runs in classic motion, one picture per frame; in the flight, two pictures that smooth
// motion presents between two ticks are saved as well.
// Usage (in a folder holding tex/, sfx/ and mus/, under an X server): screen_tour OUTPUT_FOLDER FLIGHT

#include <GL/glx.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "persist/motion_option.h"
#include "persist/replay_file.h"
#include "platform/frame_clock.h"
#include "platform/input_wait.h"
#include "shell/controls.h"
#include "shell/entry.h"
#include "shell/flight_playback.h"
#include "shell/frame_loop.h"
#include "shell/game_exit.h"
#include "shell/keys.h"
#include "shell/presentation.h"
#include "shell/tick.h"

namespace {

constexpr Key ESC = Key::ESC, ENTER = Key::ENTER, Y = Key::Y, N = Key::N;
constexpr Key UP = Key::UP, DOWN = Key::DOWN, RIGHT = Key::RIGHT;

// Keys pressed one frame apart, then frames run, then the window saved under name (none: "").
struct Step {
  std::vector<Key> keys;
  int frames;
  const char* name;
};

const Step TOUR[] = {
    {{}, 40, "01-intro-fading-in"},
    {{}, 60, "02-intro-full"},
    {{ESC}, 12, "03-main-menu"},
    {{DOWN, ENTER}, 12, "04-stage-select"},
    {{ESC, DOWN, ENTER}, 12, "05-settings"},
    {{DOWN, DOWN, DOWN, DOWN, ENTER, UP, UP, ENTER, UP, ENTER}, 8, "06-settings-changed"},
    {{ENTER, DOWN, DOWN, DOWN, ENTER, ESC, DOWN, ENTER}, 12, "07-highscores"},
    {{ESC, DOWN, ENTER}, 12, "08-credits-start"},
    {{}, 200, "09-credits-scrolling"},
    {{ESC, UP, UP, UP, UP, ENTER}, 12, "10-ship-sarune"},
    {{RIGHT}, 8, "11-ship-morrask"},
    {{RIGHT}, 8, "12-ship-tessaline"},
    {{RIGHT, ENTER}, 75, "13-flight"},
    {{}, 100, "14-flight-rocks"},
    {{ESC}, 12, "15-quit-prompt"},
    {{N}, 60, "16-flight-resumed"},
    {{}, 60, "17-ship-lost"},
    {{ESC}, 12, "18-quit-prompt-ship-lost"},
    {{Y}, 12, "19-back-in-menu"},
    {{DOWN, DOWN, ENTER, DOWN}, 12, "19b-settings-controls-entry"},
    {{ENTER}, 12, "19c-controls"},
    {{DOWN, DOWN, DOWN, DOWN, RIGHT, RIGHT, ENTER}, 8, "19d-controls-waiting-for-a-button"},
};

// Frames of the recorded flight (counted from its first, the ship selection's) after which the
// window is saved. A smooth pair: the next two ticks run for smooth motion, then the two pictures
// it presents one after the other between them at 60 a second, the second named second_name.
struct FlightPicture {
  unsigned frame;
  const char* name;
  const char* second_name = nullptr;
};
const FlightPicture FLIGHT_PICTURES[] = {
    {1510, "20-nav1-won-tally"},
    {3140, "21-nav2-raider-hit"},
    {3300, "22-nav2-raider-firing"},
    {3300, "25-smooth-first", "26-smooth-second"},
    {3340, "23-nav2-won-tally"},
    {3420, "24-nav2-new-highscore"},
};

// The presentations' clock, set by the tour: the time of each tick and picture.
std::int64_t tour_us = 0;
FrameClock tour_clock;

// Two ticks 40 ms apart, then pictures 11.7 and 28.3 ms after the second: 60 a second, either
// side of halfway.
constexpr int SMOOTH_TICKS = 2;
constexpr std::int64_t TICK_US = 40000;
constexpr std::int64_t SMOOTH_PICTURE_US[] = {TICK_US + 11667, TICK_US + 28333};

// A key as the player presses it: down, then up.
void press(Key key) {
  on_keyboard_key({key, true, false});
  on_keyboard_key({key, false, false});
}

void run_frame() {
  take_pending_input();
  display_frame();
}

// The window's pixels as the X server shows them on the screen, rows top down: read from the root
// window (the GL window's visual need not match the screen's), the part off the screen black.
bool save_window(const std::string& path) {
  glFinish();
  Display* display = glXGetCurrentDisplay();
  const Window window = glXGetCurrentDrawable();
  const Window root = DefaultRootWindow(display);
  XSync(display, False);
  XWindowAttributes attributes;
  int left = 0, top = 0;
  Window child;
  if (XGetWindowAttributes(display, window, &attributes) == 0 ||
      !XTranslateCoordinates(display, window, root, 0, 0, &left, &top, &child)) {
    return false;
  }
  const int x0 = std::max(left, 0), y0 = std::max(top, 0);
  const int x1 = std::min(left + attributes.width, DisplayWidth(display, DefaultScreen(display)));
  const int y1 = std::min(top + attributes.height, DisplayHeight(display, DefaultScreen(display)));
  if (x1 <= x0 || y1 <= y0) return false;
  XImage* image = XGetImage(display, root, x0, y0, x1 - x0, y1 - y0, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  std::vector<unsigned char> rgb(static_cast<size_t>(attributes.width) * attributes.height * 3, 0);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const unsigned long p = XGetPixel(image, x - x0, y - y0);
      unsigned char* out = &rgb[(static_cast<size_t>(y - top) * attributes.width + (x - left)) * 3];
      out[0] = static_cast<unsigned char>(p >> 16);
      out[1] = static_cast<unsigned char>(p >> 8);
      out[2] = static_cast<unsigned char>(p);
    }
  }
  XDestroyImage(image);
  FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  std::fprintf(out, "P6\n%d %d\n255\n", attributes.width, attributes.height);
  std::fwrite(rgb.data(), 1, rgb.size(), out);
  return std::fclose(out) == 0;
}

}  // namespace

bool save(const std::string& folder, const char* name) {
  const std::string path = folder + "/" + name + ".ppm";
  if (!save_window(path)) {
    std::fprintf(stderr, "screen_tour: could not save %s\n", path.c_str());
    return false;
  }
  std::printf("%s\n", path.c_str());
  return true;
}

bool save_smooth_pair(const std::string& folder, const FlightPicture& picture) {
  tour_clock = frame_clock.standard();
  tour_clock.elapsed_us = [] { return tour_us; };
  const FrameClock* replaced = frame_clock.use(&tour_clock);
  set_motion(Motion::SMOOTH);
  bool saved = true;
  for (int i = 0; i < SMOOTH_TICKS && saved; ++i) {
    tour_us = i * TICK_US;
    saved = run_tick(&list_for_tick());
    take_tick(tour_us);
  }
  for (int i = 0; i < 2 && saved; ++i) {
    tour_us = SMOOTH_PICTURE_US[i];
    present();
    saved = save(folder, i == 0 ? picture.name : picture.second_name);
  }
  set_motion(Motion::CLASSIC);
  frame_clock.use(replaced);
  return saved;
}

// The flight played back from its ship selection, the pictures saved on the way.
bool tour_recorded_flight(const std::string& folder, const char* file) {
  Replay replay;
  const ReplayRead read = read_replay(file, replay);
  if (read.outcome != ReplayRead::READ) {
    std::fprintf(stderr, "screen_tour: %s\n", replay_read_message(file, read).c_str());
    return false;
  }
  start_playback(replay, nullptr);
  unsigned frame = 0;
  for (const FlightPicture& picture : FLIGHT_PICTURES) {
    while (frame < picture.frame && !playback_end().ended) {
      run_frame();
      ++frame;
    }
    if (frame < picture.frame) {
      std::fprintf(stderr, "screen_tour: the flight ended before frame %u\n", picture.frame);
      return false;
    }
    if (picture.second_name != nullptr) {
      if (!save_smooth_pair(folder, picture)) return false;
      frame += SMOOTH_TICKS;
    } else if (!save(folder, picture.name)) {
      return false;
    }
  }
  return true;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: screen_tour OUTPUT_FOLDER FLIGHT\n");
    return 2;
  }
  const std::string folder = argv[1];
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  start_engine("Ace");
  set_motion(Motion::CLASSIC);
  for (const Step& step : TOUR) {
    for (const Key key : step.keys) {
      press(key);
      run_frame();
    }
    for (int i = 0; i < step.frames; ++i) run_frame();
    if (!save(folder, step.name)) return 1;
  }
  if (!tour_recorded_flight(folder, argv[2])) return 1;
  return shut_down() == 0 ? 0 : 1;
}
