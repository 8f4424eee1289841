#pragma once
// The run folder's asset files as the game names them, and small readers for checking them.

#include <cstdint>
#include <string>
#include <vector>

struct PictureFile {
  const char* path;  // as the game names it, relative to the run folder
  int width, height; // one texel for about one screen pixel of the box it is drawn in
};

// Every picture of every screen's texture set.
extern const std::vector<PictureFile> PICTURE_FILES;
// Every effect of the sound tables, the intro sound, and the songs.
extern const std::vector<const char*> WAV_FILES;
extern const std::vector<const char*> MP3_FILES;
extern const std::vector<const char*> SONG_FILES;

std::string dist_path(const std::string& relative);
std::vector<uint8_t> read_bytes(const std::string& path);
