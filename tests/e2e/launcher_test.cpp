// The real VYA launcher on its own X server: profiles typed into the input dialog, the game
// started from the program folder in the launcher's working folder, the list file, the banner.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "e2e.h"
#include "launcher_window.h"

namespace fs = std::filesystem;

namespace {

constexpr int SCREEN_W = 1024, SCREEN_H = 768, FORM_W = 355, FORM_H = 204;

// The launcher's program folder: a copy of VYA beside a stand-in game that records its argument
// count, each argument in brackets and its working folder in record.txt here.
struct ProgramFolder : TempDir {
  ProgramFolder() {
    fs::copy_file(dist_dir() + "/VYA", file("VYA"));
    write("engine", "#!/bin/sh\n{ echo \"$#\"; pwd; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > '" +
                        file("record.part") + "'\nmv '" + file("record.part") + "' '" + file("record.txt") + "'\n");
    fs::permissions(file("engine"), fs::perms::owner_all);
  }
  std::string vya() const { return file("VYA"); }
};

// A working folder other than the program folder, with a file named engine for the launcher's
// existence test (it is not the program that is started).
struct WorkingFolder : TempDir {
  explicit WorkingFolder(bool with_engine = true) {
    if (with_engine) write("engine", "");
  }
};

// How many ended children of the process wait to be collected.
int zombie_children(pid_t parent) {
  int zombies = 0;
  for (const ChildProcess& child : child_processes(parent)) zombies += child.state == 'Z';
  return zombies;
}

std::string command_output(const std::string& command) {
  FILE* p = popen(command.c_str(), "r");
  std::string out;
  char buffer[256];
  size_t n;
  while (p && (n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
  if (p) pclose(p);
  return out;
}

// The colour of one pixel of a screenshot as "r,g,b".
std::string pixel(const std::string& png, int x, int y) {
  std::ostringstream command;
  command << "convert '" << png << "' -crop 1x1+" << x << "+" << y
          << " -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:";
  return command_output(command.str());
}

TEST(Launcher, TypedProfilesStartTheProgramFoldersGameWithOneArgumentInTheWorkingFolder) {
  XServer x;
  ProgramFolder program;
  WorkingFolder work;
  program.write("profiles.cfg", "Ace\rBlue\n");
  ProgramRun run(x, work.path(), program.vya(), {}, VYA_ENV);
  const std::string form = run.wait_for_window(FORM_TITLE, FORM_TIMEOUT_MS);
  ASSERT_NE(form, "");

  const std::string names[] = {"Red Five", "Jo \"X\"; y", "it's $HOME"};
  for (const std::string& name : names) {
    add_profile(run, form, name);
    run.click(form, LAUNCH_X, LAUNCH_Y);
    ASSERT_TRUE(wait_until(5000, [&] { return program.exists("record.txt"); })) << name;
    EXPECT_EQ(program.read("record.txt"), "1\n" + work.path() + "\n[" + name + "]\n");
    fs::remove(program.file("record.txt"));
    EXPECT_TRUE(run.running());
  }
  // A name longer than ten characters is stored cut; the launch wrote the list already.
  add_profile(run, form, "Maverick2000");
  run.click(form, LAUNCH_X, LAUNCH_Y);
  ASSERT_TRUE(wait_until(5000, [&] { return program.exists("record.txt"); }));
  EXPECT_EQ(program.read("record.txt"), "1\n" + work.path() + "\n[Maverick20]\n");
  EXPECT_EQ(program.read("profiles.cfg"),
            "Ace\r\nBlue\r\nRed Five\r\nJo \"X\"; y\r\nit's $HOME\r\nMaverick20\r\n");
  EXPECT_FALSE(work.exists("profiles.cfg"));

  // Every game has ended by now; the launcher has collected them all.
  EXPECT_TRUE(wait_until(5000, [&] { return zombie_children(run.pid()) == 0; }));

  // Closing the window writes the list too.
  program.write("profiles.cfg", "");
  run.close_window(form);
  EXPECT_EQ(run.wait_exit(5000), 0);
  EXPECT_EQ(program.read("profiles.cfg"),
            "Ace\r\nBlue\r\nRed Five\r\nJo \"X\"; y\r\nit's $HOME\r\nMaverick20\r\n");
}

TEST(Launcher, WithoutTheGameInTheWorkingFolderReportsMissingPartsAndEnds) {
  XServer x;
  ProgramFolder program;
  WorkingFolder work(false);
  program.write("profiles.cfg", "Ace\r\n");
  ProgramRun run(x, work.path(), program.vya(), {}, VYA_ENV);
  const std::string form = run.wait_for_window(FORM_TITLE, FORM_TIMEOUT_MS);
  ASSERT_NE(form, "");
  run.click(form, FIRST_ITEM_X, FIRST_ITEM_Y);
  run.click(form, LAUNCH_X, LAUNCH_Y);
  ASSERT_NE(run.wait_for_window(MESSAGE_TITLE), "");
  EXPECT_TRUE(run.running());
  run.key("Return");
  EXPECT_EQ(run.wait_exit(5000), 0);
  EXPECT_FALSE(program.exists("record.txt"));
}

TEST(Launcher, FirstLaunchWithoutProfilesWritesAnEmptyListAndStaysOpen) {
  XServer x;
  ProgramFolder program;
  WorkingFolder work;
  ProgramRun run(x, work.path(), program.vya(), {}, VYA_ENV);
  const std::string form = run.wait_for_window(FORM_TITLE, FORM_TIMEOUT_MS);
  ASSERT_NE(form, "");
  EXPECT_FALSE(program.exists("profiles.cfg"));
  run.click(form, LAUNCH_X, LAUNCH_Y);
  ASSERT_NE(run.wait_for_window(MESSAGE_TITLE), "");
  EXPECT_TRUE(program.exists("profiles.cfg"));
  EXPECT_EQ(program.read("profiles.cfg"), "");
  run.key("Return");
  EXPECT_TRUE(wait_until(5000, [&] { return run.wait_for_window(MESSAGE_TITLE, 0).empty(); }));
  EXPECT_TRUE(run.running());
  EXPECT_FALSE(program.exists("record.txt"));
}

TEST(Launcher, FixedSizeCentredFormWithTaskBarNameIconAndTheBannerStretchedOverTheTop) {
  XServer x;
  ProgramFolder program;
  WorkingFolder work;
  // A small one-colour picture: stretched, it must cover the whole 355 x 65 banner.
  ASSERT_EQ(std::system(("convert -size 71x13 xc:'rgb(0,200,0)' -quality 100 '" +
                         program.file("vya_banner.jpg") + "'").c_str()),
            0);
  ASSERT_EQ(std::system(("convert -size 16x16 xc:red '" + program.file("vya_icon.png") + "'").c_str()), 0);
  ProgramRun run(x, work.path(), program.vya(), {}, VYA_ENV);
  const std::string form = run.wait_for_window(FORM_TITLE, FORM_TIMEOUT_MS);
  ASSERT_NE(form, "");
  const std::string geometry = run.xdotool("getwindowgeometry --shell " + form);
  const int left = (SCREEN_W - FORM_W) / 2, top = (SCREEN_H - FORM_H) / 2;
  std::ostringstream expected;
  expected << "X=" << left << "\nY=" << top << "\nWIDTH=" << FORM_W << "\nHEIGHT=" << FORM_H << "\n";
  EXPECT_NE(geometry.find(expected.str()), std::string::npos) << geometry;
  const std::string props = command_output("DISPLAY=" + x.display() + " xprop -id " + form +
                                           " WM_CLASS WM_ICON_NAME WM_NORMAL_HINTS _NET_WM_ICON");
  EXPECT_NE(props.find("WM_CLASS(STRING) = \"VYA Launcher\""), std::string::npos) << props;
  EXPECT_NE(props.find("WM_ICON_NAME(STRING) = \"VYA Launcher\""), std::string::npos) << props;
  EXPECT_NE(props.find("minimum size: 355 by 204"), std::string::npos) << props;
  EXPECT_NE(props.find("maximum size: 355 by 204"), std::string::npos) << props;
  EXPECT_NE(props.find("Icon (16 x 16)"), std::string::npos) << props;

  const std::string png = work.file("form.png");
  run.screenshot(png);
  for (auto [bx, by] : {std::pair{1, 1}, {353, 1}, {1, 63}, {353, 63}, {177, 32}}) {
    const std::string rgb = pixel(png, left + bx, top + by);
    int r = -1, g = -1, b = -1;
    ASSERT_EQ(std::sscanf(rgb.c_str(), "%d,%d,%d", &r, &g, &b), 3) << rgb;
    EXPECT_LT(r, 20) << bx << "," << by;
    EXPECT_GT(g, 180) << bx << "," << by;
    EXPECT_LT(b, 20) << bx << "," << by;
  }
  // Below the banner is the form's face, not the picture.
  EXPECT_NE(pixel(png, left + 177, top + 68), pixel(png, left + 177, top + 32));
}

}  // namespace
