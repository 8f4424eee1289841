#include <gtest/gtest.h>

#include <string>

#include "e2e.h"

namespace {

TEST(SettingsFileEndToEnd, EngineReportsTheVersionAndABadKeyWhileRunning) {
  XServer x;
  EngineFolder folder(false);
  folder.write("settings.cfg", "[ver]\nid=1.1\n\n[sound]\nsfx = 0\nmusic=0\n");
  ProgramRun run(x, folder.path(), folder.engine_path(), {"ACE"});

  const std::string expected =
      "Configuration file found, file version: 1.1\n"
      "Warning: invalid property in 'settings.cfg' (line 5): sfx \n";
  // Output to a file is block-buffered: the lines only show up early if the loader flushes them.
  EXPECT_TRUE(wait_until(10000, [&] { return run.stdout_text() == expected; }))
      << "standard output: " << run.stdout_text();
  EXPECT_TRUE(run.running());
}

}  // namespace
