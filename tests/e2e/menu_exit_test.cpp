#include <gtest/gtest.h>

#include "e2e.h"

namespace {

constexpr const char* GAME_TITLE = "Veyrant Arcade \\[Playable Demo\\]";

// Intro skipped, sound switched off in the settings, the game left through its last menu entry:
// the status is 1 and the file holds the change.
TEST(FrontEnd, ASettingChangedInTheMenuIsSavedWhenLeavingWithStatus1) {
  XServer x;
  EngineFolder dir;
  ProgramRun run(x, dir.path(), dir.engine_path(), {"Ace"});
  const std::string window = run.wait_for_window(GAME_TITLE);
  ASSERT_NE(window, "");
  run.focus_window(window);
  for (const char* key : {"Escape", "Down", "Down", "Return", "Return", "Escape", "Down", "Down", "Down"})
    ASSERT_TRUE(run.key_seen(window, key)) << key << ": nothing so far leaves the game";
  run.key("Return");
  EXPECT_EQ(run.wait_exit(30000), 1);
  const std::string cfg = dir.read("settings.cfg");
  EXPECT_NE(cfg.find("\nsfx=0\n"), std::string::npos) << cfg;
  EXPECT_NE(cfg.find("\nmusic=1\n"), std::string::npos) << cfg;
}

}  // namespace
