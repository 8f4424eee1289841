#pragma once
// settings.cfg in the working folder: sound, music and video settings and the highscore table.

#include <cstddef>
#include <iosfwd>
#include <string>

constexpr double SETTINGS_FILE_VERSION = 1.1;
constexpr const char* SETTINGS_FILE = "settings.cfg";
// Far more than the game ever writes: a larger file is a device's or a runaway program's, and is
// neither read nor written over.
constexpr std::size_t SETTINGS_MAX_BYTES = 64 * 1024 * 1024;

// Volume steps run 1..9; a volume read from the file is brought into this range.
constexpr int VOLUME_STEP_MIN = 1;
constexpr int VOLUME_STEP_MAX = 9;

constexpr int DEFAULT_FULLSCREEN = 0;
constexpr int DEFAULT_SFX_ON = 1;
constexpr int DEFAULT_MUSIC_ON = 1;
constexpr int DEFAULT_SFX_VOLUME = 5;
constexpr int DEFAULT_MUSIC_VOLUME = 5;

namespace vya {

struct Settings {
  int fullscreen = DEFAULT_FULLSCREEN;
  int sfx_on = DEFAULT_SFX_ON;
  int music_on = DEFAULT_MUSIC_ON;
  int sfx_volume = DEFAULT_SFX_VOLUME;
  int music_volume = DEFAULT_MUSIC_VOLUME;
};

extern Settings settings;

}  // namespace vya

// Loads SETTINGS_FILE of the working folder; nothing is written or removed.
void load_settings();
// From now on the loader keeps its two messages on standard output (the file's version, a line it
// does not know) to itself: vya-replay's output is its own.
void keep_settings_messages_unsaid();
// Removes the temporary files beside SETTINGS_FILE that saves killed midway left (the game's, at
// its start: a replay's playback writes nothing).
void sweep_unfinished_settings_saves();
// Writes SETTINGS_FILE of the working folder; a failed write leaves the old file as it was and
// says why in one line on standard error. A file that load_settings could not read whole is
// left as it was too (what was not read would be lost).
void save_settings();

// Program-start values: the default settings and an empty highscore table.
void reset_settings();
// Defaults, then the file at path if it is a regular file of at most SETTINGS_MAX_BYTES (a pipe
// or a device in its place neither stalls nor floods the game). False when a file is there that
// could not be read whole: one line on standard error says so, and it must not be written over.
bool load_settings_file(const char* path);
// Defaults, then the lines of in as the settings file; volumes outside 1..9 are brought to the
// nearest step, and the highscore table is reset unless the text carries the matching checksum.
void load_settings_from(std::istream& in);
// The whole file as save_settings writes it.
std::string settings_file_text();
// Writes a temporary file beside path and renames it over path. Returns 1 on success, 0 if
// nothing was changed (then one line on standard error names the file and the reason).
int save_settings_file(const char* path);

// 32-bit wrap-around checksum over the ten scores of the highscore table.
int highscore_checksum();
