#pragma once
// Pictures drawn with cairo and stored as the uncompressed TGA files the game loads.

#include <cairo.h>
#include <string>
#include <vector>

struct Picture {
  std::string file;       // path below the run folder, e.g. "tex/tex_hud.tga"
  cairo_surface_t* surface;
  int alpha_only;         // 1: written as 8-bit alpha (a one-colour picture tinted by the game)
};

// A transparent ARGB canvas of the given size with its drawing context.
struct Canvas {
  cairo_surface_t* surface;
  cairo_t* cr;
};
Canvas new_canvas(int w, int h);
// Ends drawing and hands the surface over as a picture.
Picture finish(Canvas& c, const std::string& game_path, int alpha_only = 0);

// TGA as the game's loader reads it: no image ID, no colour map, bottom-up rows,
// 32-bit B,G,R,A (type 2) or 8-bit alpha (type 3).
std::vector<unsigned char> encode_tga(cairo_surface_t* s, int alpha_only);
std::vector<unsigned char> encode_jpeg(cairo_surface_t* s, int quality);
void write_png(cairo_surface_t* s, const std::string& path);

// One review sheet: every picture on a dark background with its file name, then every
// sound as a waveform over its spectrogram.
struct ReviewSound;
void write_contact_sheet(const std::vector<Picture>& pictures, const std::vector<ReviewSound>& sounds,
                         const std::string& path);
