#include <gtest/gtest.h>

#include "e2e.h"

namespace {

constexpr const char* GAME_TITLE = "Veyrant Arcade \\[Playable Demo\\]";

TEST(EngineEntry, WithoutAProfileEndsAtOnceWithStatus0AndNoWindow) {
  XServer x;
  EngineFolder dir;
  dir.write("settings.cfg", "fullscreen=1\n");
  ProgramRun run(x, dir.path(), dir.engine_path(), {});
  EXPECT_EQ(run.wait_exit(5000), 0);
  EXPECT_EQ(run.xdotool("search --name Veyrant"), "");
  EXPECT_EQ(run.stdout_text(), "") << "no settings are read";
}

TEST(EngineEntry, OpensThe800x600WindowForAnyProfileNameEvenEmpty) {
  for (const char* name : {"Ace", ""}) {
    XServer x;
    EngineFolder dir;
    ProgramRun run(x, dir.path(), dir.engine_path(), {name, "ignored", "--also-ignored"});
    const std::string window = run.wait_for_window(GAME_TITLE);
    ASSERT_NE(window, "") << "profile '" << name << "'";
    EXPECT_NE(run.xdotool("getwindowgeometry --shell " + window).find("WIDTH=800\nHEIGHT=600"), std::string::npos);
    EXPECT_TRUE(run.running());
  }
}

TEST(EngineEntry, GameModeThatCannotBeEnteredFallsBackToTheWindow) {
  XServer x;
  EngineFolder dir;
  dir.write("settings.cfg", "fullscreen=1\n");
  ProgramRun run(x, dir.path(), dir.engine_path(), {"Ace"});
  EXPECT_NE(run.wait_for_window(GAME_TITLE), "");
}

TEST(EngineEntry, ClosingTheWindowSavesTheSettingsAndEndsWithStatus0) {
  XServer x;
  EngineFolder dir;
  dir.write("settings.cfg", "[sound]\nsfxvol=8\n");
  ProgramRun run(x, dir.path(), dir.engine_path(), {"Ace"});
  const std::string window = run.wait_for_window(GAME_TITLE);
  ASSERT_NE(window, "");
  run.close_window(window);
  EXPECT_EQ(run.wait_exit(5000), 0);
  const std::string saved = dir.read("settings.cfg");
  EXPECT_NE(saved.find("\nsfxvol=8\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("\nchecksum="), std::string::npos) << saved;
}

}  // namespace
