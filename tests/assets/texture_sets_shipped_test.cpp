// The texture sets the screens load, against the run folder: every picture a set names is
// shipped and loads, so no screen shows a plain quad for want of a file.
#include "gl_fixture.h"
#include "media/texture_sets.h"
#include "media/tga.h"
#include "shell/screen_table.h"
#include "state/run.h"
#include "temp_dir.h"

namespace {

class ShippedTextureSets : public GlTest {};

TEST_F(ShippedTextureSets, EveryPictureOfEverySetLoadsFromTheRunFolder) {
  ScopedChdir in_run_folder(dist_dir());
  const int states[] = {STATE_INTRO,      STATE_MAIN_MENU, STATE_SETTINGS,    STATE_STAGE_SELECT,
                        STATE_HIGHSCORES, STATE_CREDITS,   STATE_SHIP_SELECT, STATE_NAV1,
                        STATE_NAV2};
  for (int state : states) {
    for (const TextureFile& file : texture_set_files(texture_set_of(state))) {
      EXPECT_EQ(load_tga_texture(file.path, file.id), TGA_LOADED) << "state " << state << ": " << file.path;
    }
  }
}

}  // namespace
