// vya_assetgen: writes every picture, sound and song of the game into a run folder.
//   vya_assetgen OUT_DIR                      tex/, sfx/, mus/, the launcher banner and icon,
//                                             icons/ (the icon in the desktop's icon theme)
//   vya_assetgen OUT_DIR --contact-sheet PNG  the same, and a review sheet of every picture
#include "output.h"
#include "picture.h"
#include "pictures.h"
#include "sounds.h"
#include "media/asset_names.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int LAUNCHER_ICON_SIZE = 64;
// The game window's icon, a picture of its own (tex/ holds only TGA files).
constexpr int WINDOW_ICON_SIZE = 64;
constexpr int THEME_ICON_SIZES[] = {64, 128, 256};
constexpr const char* THEME_ICON_FOLDER = "icons/hicolor";

// The desktop's icon theme layout, ready to install: icons/hicolor/NxN/apps/vya.png (the
// folders are made here).
std::string theme_icon_path(const GenContext& ctx, int size) {
  std::string folder = THEME_ICON_FOLDER;
  for (const std::string& sub : {std::to_string(size) + "x" + std::to_string(size), std::string("apps")}) {
    folder += "/" + sub;
    make_dir(out_path(ctx, folder));
  }
  return folder + "/vya.png";
}

void usage() { std::fprintf(stderr, "usage: vya_assetgen OUT_DIR [--contact-sheet OUT.png]\n"); }

// Writes the pictures; with a sheet path, hands them back for the review sheet.
void write_pictures(GenContext& ctx, const char* sheet_path, std::vector<Picture>& kept) {
  std::vector<Picture> pictures;
  make_logo_pictures(pictures);
  make_menu_pictures(pictures);
  make_banner_pictures(pictures);
  make_panel_pictures(pictures);
  make_flight_pictures(pictures);
  pictures.push_back(make_launcher_icon(WINDOW_ICON_SIZE, WINDOW_ICON_PICTURE));
  for (const Picture& p : pictures) {
    std::vector<unsigned char> tga = encode_tga(p.surface, p.alpha_only);
    write_file(out_path(ctx, p.file), tga.data(), tga.size());
  }
  Picture banner = make_launcher_banner();
  std::vector<unsigned char> jpeg = encode_jpeg(banner.surface, 92);
  write_file(out_path(ctx, banner.file), jpeg.data(), jpeg.size());
  pictures.push_back(banner);
  Picture icon = make_launcher_icon(LAUNCHER_ICON_SIZE, "vya_icon.png");
  write_png(icon.surface, out_path(ctx, icon.file));
  pictures.push_back(icon);
  for (int size : THEME_ICON_SIZES) {  // the same drawing, so only the launcher's is reviewed
    Picture theme_icon = make_launcher_icon(size, theme_icon_path(ctx, size));
    write_png(theme_icon.surface, out_path(ctx, theme_icon.file));
    cairo_surface_destroy(theme_icon.surface);
  }
  if (sheet_path) {
    kept = pictures;
  } else {
    for (const Picture& p : pictures) cairo_surface_destroy(p.surface);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* sheet = nullptr;
  if (argc == 4 && std::strcmp(argv[2], "--contact-sheet") == 0) {
    sheet = argv[3];
  } else if (argc != 2) {
    usage();
    return 1;
  }
  GenContext ctx{argv[1], {}, sheet != nullptr, {}};
  make_dir(ctx.out_dir);
  for (const char* sub : {"tex", "sfx", "mus", "icons", THEME_ICON_FOLDER}) make_dir(out_path(ctx, sub));

  std::vector<Picture> pictures;
  write_pictures(ctx, sheet, pictures);
  make_effects(ctx);
  make_voices(ctx);
  make_songs(ctx);
  for (const std::string& line : ctx.sound_listing) std::printf("%s\n", line.c_str());
  if (sheet) {
    write_contact_sheet(pictures, ctx.sounds, sheet);
    for (const Picture& p : pictures) cairo_surface_destroy(p.surface);
  }
  return 0;
}
