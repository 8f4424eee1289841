/*
 * Turns cairo drawings into TGA, JPEG and PNG, and lays pictures and sounds out on one sheet for
 * viewing. A picture starts as a canvas, loses its drawing context in finish and lives on as a
 * bare surface that the encoders read without changing. TGA and JPEG both go through
 * straight_texels, which undoes cairo's premultiplied alpha, while PNG leaves that to cairo. The
 * sheet is measured first and drawn second, because its height depends on how the labelled
 * pictures wrap.
 */
#include "picture.h"

#include "output.h"

#include <cmath>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace {

struct Rgba {
  unsigned char r, g, b, a;
};

// Cairo keeps premultiplied native-endian ARGB words; the files want straight alpha.
Rgba texel(const unsigned char* row, int x) {
  uint32_t v = reinterpret_cast<const uint32_t*>(row)[x];
  Rgba p{(unsigned char)(v >> 16), (unsigned char)(v >> 8), (unsigned char)v, (unsigned char)(v >> 24)};
  // Alpha 255 needs no division and alpha 0 allows none. Otherwise the result is rounded to
  // nearest: red 64 at alpha 128 becomes (64 * 255 + 64) / 128 = 128. The cap covers a channel
  // larger than its alpha.
  if (p.a != 0 && p.a != 255) {
    p.r = (unsigned char)std::min(255, (p.r * 255 + p.a / 2) / p.a);
    p.g = (unsigned char)std::min(255, (p.g * 255 + p.a / 2) / p.a);
    p.b = (unsigned char)std::min(255, (p.b * 255 + p.a / 2) / p.a);
  }
  return p;
}

}  // namespace

Canvas new_canvas(int w, int h) {
  Canvas c;
  c.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  c.cr = cairo_create(c.surface);
  // Grey antialiasing keeps colour fringes out of the glyphs. The context copies the options, so
  // this object can be destroyed at once.
  cairo_font_options_t* fo = cairo_font_options_create();
  cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(c.cr, fo);
  cairo_font_options_destroy(fo);
  return c;
}

Picture finish(Canvas& c, const std::string& file, int alpha_only) {
  // The flush completes pending drawing so that the surface's bytes can be read directly. The
  // surface is not copied: canvas and Picture hold the same pointer, and it stays alive for the
  // encoders.
  cairo_destroy(c.cr);
  c.cr = nullptr;
  cairo_surface_flush(c.surface);
  return Picture{below_run_folder(file), c.surface, alpha_only};
}

namespace {

// Straight-alpha colour for every texel. Visible texels keep theirs; invisible ones take the
// average of visible neighbours, spread outward a few rings, so that linear filtering at a
// picture's edge does not blend in black.
std::vector<Rgba> straight_texels(cairo_surface_t* s) {
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  std::vector<Rgba> px(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[size_t(y) * w + x] = texel(data + size_t(y) * stride, x);
  std::vector<unsigned char> known(px.size());
  for (size_t i = 0; i < px.size(); ++i) known[i] = px[i].a > 0;
  for (int ring = 0; ring < 4; ++ring) {
    // Reading the old arrays and writing copies moves colour exactly one texel per pass. Writing
    // in place would smear it along the scan, to the right and down. Four passes reach four texels
    // out from the visible ones.
    std::vector<Rgba> next = px;
    std::vector<unsigned char> next_known = known;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        size_t i = size_t(y) * w + x;
        if (known[i]) continue;
        int r = 0, g = 0, b = 0, n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            size_t j = size_t(ny) * w + nx;
            if (!known[j]) continue;
            r += px[j].r, g += px[j].g, b += px[j].b, ++n;
          }
        if (n) {
          // Alpha stays 0, so the texel remains invisible and just its colour changes: neighbours
          // of 200 and 100 give 150.
          next[i] = Rgba{(unsigned char)(r / n), (unsigned char)(g / n), (unsigned char)(b / n), 0};
          next_known[i] = 1;
        }
      }
    px.swap(next);
    known.swap(next_known);
  }
  return px;
}

// Low byte first, as TGA wants: 355 is stored as 99, 1. Holds for 0 to 65535.
void put16(std::vector<unsigned char>& v, int n) {
  v.push_back((unsigned char)(n & 255));
  v.push_back((unsigned char)(n >> 8));
}

}  // namespace

std::vector<unsigned char> encode_tga(cairo_surface_t* s, int alpha_only) {
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  std::vector<Rgba> px = straight_texels(s);
  std::vector<unsigned char> out;
  out.push_back(0);                    // image ID length: none
  out.push_back(0);                    // no colour map
  out.push_back(alpha_only ? 3 : 2);   // uncompressed grey / true colour
  for (int i = 0; i < 9; ++i) out.push_back(0);  // colour-map fields, origin 0,0
  put16(out, w);
  put16(out, h);
  out.push_back(alpha_only ? 8 : 32);
  out.push_back(alpha_only ? 0 : 8);   // alpha bits; origin bottom-left
  // The header is now 18 bytes long and the pixels follow directly. Cairo's rows run top down,
  // hence the backward walk.
  for (int y = h - 1; y >= 0; --y)     // bottom row first
    for (int x = 0; x < w; ++x) {
      const Rgba& p = px[size_t(y) * w + x];
      if (alpha_only) {
        out.push_back(p.a);
      } else {
        out.push_back(p.b);
        out.push_back(p.g);
        out.push_back(p.r);
        out.push_back(p.a);
      }
    }
  return out;
}

std::vector<unsigned char> encode_jpeg(cairo_surface_t* s, int quality) {
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  std::vector<Rgba> px = straight_texels(s);
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* mem = nullptr;
  unsigned long mem_size = 0;
  // Given a null pointer, libjpeg allocates the buffer itself and enlarges it as needed. mem and
  // mem_size are final only after jpeg_finish_compress, so the copy waits until then, and the
  // buffer is ours to free.
  jpeg_mem_dest(&cinfo, &mem, &mem_size);
  cinfo.image_width = w;
  cinfo.image_height = h;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that is set first; the quality call replaces tables
  // the defaults install, so it comes after.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(size_t(w) * 3);
  while (cinfo.next_scanline < cinfo.image_height) {
    int y = int(cinfo.next_scanline);
    for (int x = 0; x < w; ++x) {
      // Opaque picture: blend any transparency over black.
      const Rgba& p = px[size_t(y) * w + x];
      // Alpha 0 cancels the colour that straight_texels spread into invisible texels, so they come
      // out black; 200 at alpha 128 becomes 100.
      row[x * 3 + 0] = (unsigned char)(p.r * p.a / 255);
      row[x * 3 + 1] = (unsigned char)(p.g * p.a / 255);
      row[x * 3 + 2] = (unsigned char)(p.b * p.a / 255);
    }
    JSAMPROW rp = row.data();
    jpeg_write_scanlines(&cinfo, &rp, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<unsigned char> out(mem, mem + mem_size);
  std::free(mem);
  return out;
}

void write_png(cairo_surface_t* s, const std::string& path) {
  if (cairo_surface_write_to_png(s, path.c_str()) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "vya_assetgen: cannot write %s\n", path.c_str());
    std::exit(2);
  }
}

namespace {

constexpr int STRIP_W = 760, STRIP_H = 120, SPECTRUM_BINS = 128;

// Magnitudes of one frame of 2 * SPECTRUM_BINS samples, Hann-windowed, by plain DFT.
void spectrum(const float* x, double* out) {
  // x must hold 256 samples and out 128 values. Bin k lies at about k * 172.3 Hz for 44.1 kHz
  // sound, and a sine of amplitude 1 centred on a bin above 0 gives a magnitude of 64, a quarter
  // of the frame. The window keeps jumps at the frame's ends from spreading over the bins.
  const int n = 2 * SPECTRUM_BINS;
  for (int k = 0; k < SPECTRUM_BINS; ++k) {
    double re = 0, im = 0;
    for (int i = 0; i < n; ++i) {
      double w = 0.5 - 0.5 * std::cos(2 * M_PI * i / n), a = 2 * M_PI * k * i / n;
      re += x[i] * w * std::cos(a);
      im -= x[i] * w * std::sin(a);
    }
    out[k] = std::sqrt(re * re + im * im);
  }
}

// A sound as a strip: spectrogram (0 to 22 kHz upward, louder brighter) under its waveform.
void draw_sound_strip(cairo_t* cr, const ReviewSound& s, double x0, double y0) {
  cairo_set_source_rgb(cr, 0.02, 0.02, 0.04);
  cairo_rectangle(cr, x0, y0, STRIP_W, STRIP_H);
  cairo_fill(cr);
  size_t n = s.samples.size();
  const int frame = 2 * SPECTRUM_BINS;
  if (n > size_t(frame)) {
    double mags[SPECTRUM_BINS];
    for (int col = 0; col < STRIP_W; ++col) {
      // Spreads the frames evenly: column 0 starts at sample 0 and column 759 at n - 256, so the
      // last frame ends exactly with the sound.
      size_t at = (n - frame) * col / (STRIP_W - 1);
      spectrum(&s.samples[at], mags);
      for (int k = 0; k < SPECTRUM_BINS; ++k) {
        double db = 20 * std::log10(mags[k] + 1e-9);
        // Maps -30 dB to 0 and +30 dB to 1, so magnitude 1, which is 0 dB, gives 0.5. The 1e-9
        // above turns silence into -180 dB instead of the log of 0.
        double v = std::clamp((db + 30) / 60, 0.0, 1.0);
        cairo_set_source_rgb(cr, v, v * v * 0.8, 0.25 * v + 0.15 * (1 - v) * (v > 0));
        double h = double(STRIP_H) / SPECTRUM_BINS;
        cairo_rectangle(cr, x0 + col, y0 + STRIP_H - (k + 1) * h, 1, h + 0.5);
        cairo_fill(cr);
      }
    }
  }
  cairo_set_source_rgba(cr, 0.6, 0.9, 1.0, 0.9);
  cairo_set_line_width(cr, 1);
  for (int col = 0; col < STRIP_W; ++col) {  // peak envelope per column
    // A column covers at least one sample even when the sound has fewer than 760, and the i < n
    // test covers an empty sound.
    size_t a = n * col / STRIP_W, b = std::max(a + 1, n * (col + 1) / STRIP_W);
    // Starting at 0 makes the line touch the centre even where the wave stays on one side; the 0.5
    // added below keeps silence visible as a flat line.
    float lo = 0, hi = 0;
    for (size_t i = a; i < b && i < n; ++i) lo = std::min(lo, s.samples[i]), hi = std::max(hi, s.samples[i]);
    cairo_move_to(cr, x0 + col + 0.5, y0 + STRIP_H / 2.0 - hi * STRIP_H / 2);
    cairo_line_to(cr, x0 + col + 0.5, y0 + STRIP_H / 2.0 - lo * STRIP_H / 2 + 0.5);
  }
  cairo_stroke(cr);
}

}  // namespace

void write_contact_sheet(const std::vector<Picture>& pictures, const std::vector<ReviewSound>& sounds,
                         const std::string& path) {
  const int sheet_w = 1600, pad = 14, label_h = 16;
  // Text can be measured only through a context, hence this one-pixel surface. Font and size must
  // match those set for the sheet, or labels outgrow their places.
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
  cairo_t* measure = cairo_create(scratch);
  cairo_select_font_face(measure, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(measure, 11);
  // Shelf packing in the order given, pictures at their own size, each as wide as its label.
  struct Place { int x, y, w, h; };
  std::vector<Place> places;
  std::vector<std::string> labels;
  int x = pad, y = pad, shelf_h = 0;
  for (const Picture& p : pictures) {
    char size[32];
    std::snprintf(size, sizeof size, " %dx%d", cairo_image_surface_get_width(p.surface),
                  cairo_image_surface_get_height(p.surface));
    // Drops the first folder. Without a slash, find gives npos, which wraps to 0 with the + 1 and
    // keeps the whole name.
    labels.push_back(p.file.substr(p.file.find('/') + 1) + size);
    cairo_text_extents_t e;
    cairo_text_extents(measure, labels.back().c_str(), &e);
    int w = std::max(cairo_image_surface_get_width(p.surface), int(e.x_advance) + 4);
    int h = cairo_image_surface_get_height(p.surface) + label_h;
    if (x + w + pad > sheet_w) {
      x = pad;
      y += shelf_h + pad;
      shelf_h = 0;
    }
    places.push_back(Place{x, y, w, h});
    x += w + pad;
    shelf_h = std::max(shelf_h, h);
  }
  cairo_destroy(measure);
  cairo_surface_destroy(scratch);
  int pictures_h = y + shelf_h + pad;
  int sound_rows = int(sounds.size() + 1) / 2;
  int sheet_h = pictures_h + sound_rows * (STRIP_H + label_h + pad);
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sheet_w, sheet_h);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.06, 0.06, 0.09);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 11);
  for (size_t i = 0; i < pictures.size(); ++i) {
    const Picture& p = pictures[i];
    const Place& pl = places[i];
    int w = cairo_image_surface_get_width(p.surface), h = cairo_image_surface_get_height(p.surface);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.17);  // the picture's box, to show its extent
    cairo_rectangle(cr, pl.x, pl.y, w, h);
    cairo_fill(cr);
    if (p.alpha_only) {  // shown white, as the game's tint would colour it
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_mask_surface(cr, p.surface, pl.x, pl.y);
    } else {
      cairo_set_source_surface(cr, p.surface, pl.x, pl.y);
      cairo_paint(cr);
    }
    cairo_set_source_rgb(cr, 0.85, 0.8, 0.8);
    cairo_move_to(cr, pl.x, pl.y + h + 12);
    cairo_show_text(cr, labels[i].c_str());
  }
  for (size_t i = 0; i < sounds.size(); ++i) {
    // Even sounds start at x = 14 and odd ones at 814, whose strips end at 1574 of 1600.
    double sx = pad + (i % 2) * (STRIP_W + 40), sy = pictures_h + (i / 2) * (STRIP_H + label_h + pad);
    draw_sound_strip(cr, sounds[i], sx, sy);
    char label[200];
    std::snprintf(label, sizeof label, "%s  %.2f s", sounds[i].file.c_str(), sounds[i].samples.size() / 44100.0);
    cairo_set_source_rgb(cr, 0.85, 0.8, 0.8);
    cairo_move_to(cr, sx, sy + STRIP_H + 12);
    cairo_show_text(cr, label);
  }
  cairo_destroy(cr);
  write_png(sheet, path);
  cairo_surface_destroy(sheet);
}
