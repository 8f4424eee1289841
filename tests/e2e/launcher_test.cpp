// The real VYA launcher on its own X server: profiles typed into the input dialog, the game
// started from the program folder in the launcher's working folder, the list file, the banner.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "e2e.h"
#include "file_age.h"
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
    add_profile_in_launcher(run, form, name);
    run.click(form, LAUNCH_X, LAUNCH_Y);
    ASSERT_TRUE(wait_until(5000, [&] { return program.exists("record.txt"); })) << name;
    EXPECT_EQ(program.read("record.txt"), "1\n" + work.path() + "\n[" + name + "]\n");
    fs::remove(program.file("record.txt"));
    EXPECT_TRUE(run.running());
  }
  // A name longer than ten characters is stored cut; the launch wrote the list already.
  add_profile_in_launcher(run, form, "Maverick2000");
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

// The confirmation's own buttons: No keeps the first name, then Yes removes the second.
TEST(Launcher, RemoveConfirmationKeepsTheNameOnNoAndRemovesItOnYes) {
  XServer x;
  ProgramFolder program;
  WorkingFolder work;
  program.write("profiles.cfg", "Ace\r\nBlue\r\n");
  ProgramRun run(x, work.path(), program.vya(), {}, VYA_ENV);
  const std::string form = run.wait_for_window(FORM_TITLE, FORM_TIMEOUT_MS);
  ASSERT_NE(form, "");
  constexpr int ITEM_HEIGHT = 13;
  const struct {
    int item_y;
    const char* answer;
  } removals[] = {{FIRST_ITEM_Y, "alt+n"}, {FIRST_ITEM_Y + ITEM_HEIGHT, "alt+y"}};
  for (const auto& r : removals) {
    SCOPED_TRACE(r.answer);
    run.click(form, FIRST_ITEM_X, r.item_y);
    run.focus_window(form);
    run.key("alt+r");
    ASSERT_NE(run.wait_for_window("Confirm"), "");
    run.key(r.answer);
    ASSERT_TRUE(wait_until(5000, [&] { return run.wait_for_window("Confirm", 0).empty(); }));
  }
  run.close_window(form);
  EXPECT_EQ(run.wait_exit(5000), 0);
  EXPECT_EQ(program.read("profiles.cfg"), "Ace\r\n");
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

// Ctrl+C, kill and a closed terminal end the launcher as its close button does: the list is
// saved, also while a dialog is up, and the exit status is 0.
TEST(Launcher, StopSignalsEndItWithTheListSaved) {
  const struct {
    const char* what;
    int signal;
    bool input_box_up;
  } cases[] = {
      {"SIGTERM", SIGTERM, false},
      {"SIGINT", SIGINT, false},
      {"SIGHUP", SIGHUP, false},
      {"SIGTERM while the input box is up", SIGTERM, true},
  };
  XServer x;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramFolder program;
    WorkingFolder work;
    program.write("profiles.cfg", "Ace\r\n");
    ProgramRun run(x, work.path(), program.vya(), {}, VYA_ENV);
    const std::string form = run.wait_for_window(FORM_TITLE, FORM_TIMEOUT_MS);
    ASSERT_NE(form, "");
    add_profile_in_launcher(run, form, "Cobra");
    if (c.input_box_up) {
      run.focus_window(form);
      run.key("alt+a");
      ASSERT_NE(run.wait_for_window(INPUT_TITLE), "");
    }
    ASSERT_EQ(kill(run.pid(), c.signal), 0);
    EXPECT_EQ(run.wait_exit(5000), 0);
    EXPECT_EQ(program.read("profiles.cfg"), "Ace\r\nCobra\r\n");
  }
}

// One launcher per list, whatever the working folder: the second says so in a warning and ends,
// the first goes on. A launcher killed outright holds nothing: the next one opens.
TEST(Launcher, ASecondLauncherOfTheListSaysSoAndEndsAndAKilledOneHoldsNothing) {
  XServer x;
  ProgramFolder program;
  WorkingFolder work, other_work;
  program.write("profiles.cfg", "Ace\r\n");
  ProgramRun first(x, work.path(), program.vya(), {}, VYA_ENV);
  ASSERT_NE(first.wait_for_window(FORM_TITLE, FORM_TIMEOUT_MS), "");
  ProgramRun second(x, other_work.path(), program.vya(), {}, VYA_ENV);
  ASSERT_NE(second.wait_for_window("Warning", FORM_TIMEOUT_MS), "");
  second.key("Return");
  EXPECT_EQ(second.wait_exit(5000), 0);
  EXPECT_TRUE(first.running());
  EXPECT_EQ(program.read("profiles.cfg"), "Ace\r\n");

  kill(first.pid(), SIGKILL);
  first.wait_exit(5000);
  ProgramRun third(x, work.path(), program.vya(), {}, VYA_ENV);
  const std::string form = third.wait_for_window(FORM_TITLE, FORM_TIMEOUT_MS);
  ASSERT_NE(form, "");
  third.close_window(form);
  EXPECT_EQ(third.wait_exit(5000), 0);
}

// A terminal closed under the launcher and the game it started (one job of the shell, one
// process group): each gets the two hang-ups, and each ends as Ctrl+C ends it, its file saved.
TEST(Launcher, ATerminalClosedUnderTheLauncherAndItsGameEndsBothSaved) {
  XServer x;
  TempDir program;
  fs::copy_file(dist_dir() + "/VYA", program.file("VYA"));
  fs::create_symlink(dist_dir() + "/engine", program.file("engine"));
  EngineFolder work;
  work.write("engine", "");
  ProgramRun run(x, work.path(), program.file("VYA"), {}, VYA_ENV, true);
  const std::string form = run.wait_for_window(FORM_TITLE, FORM_TIMEOUT_MS);
  ASSERT_NE(form, "");
  add_profile_in_launcher(run, form, "Ace");
  run.click(form, LAUNCH_X, LAUNCH_Y);
  ASSERT_NE(run.wait_for_window("Veyrant Arcade \\[Playable Demo\\]", FORM_TIMEOUT_MS), "");
  hang_up_as_a_closed_terminal(-run.pid());
  EXPECT_EQ(run.wait_exit(5000), 0);
  EXPECT_EQ(program.read("profiles.cfg"), "Ace\r\n");
  EXPECT_TRUE(wait_until(FORM_TIMEOUT_MS, [&] { return work.exists("settings.cfg"); })) << "the game's settings";
  EXPECT_NE(work.read("settings.cfg").find("\nchecksum="), std::string::npos) << work.read("settings.cfg");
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
  EXPECT_NE(props.find("WM_CLASS(STRING) = \"VYA\", \"VYA\"\n"), std::string::npos) << props;
  EXPECT_NE(props.find("WM_ICON_NAME(STRING) = \"VYA Launcher\""), std::string::npos) << props;
  EXPECT_NE(props.find("minimum size: 355 by 204"), std::string::npos) << props;
  EXPECT_NE(props.find("maximum size: 355 by 204"), std::string::npos) << props;
  EXPECT_NE(props.find("Icon (16 x 16)"), std::string::npos) << props;

  // A window is mapped before it is first drawn: the form's face below the banner shows that it was.
  const std::string png = work.file("form.png");
  const std::string black = "0,0,0";
  ASSERT_TRUE(wait_until(FORM_TIMEOUT_MS, [&] {
    run.screenshot(png);
    return pixel(png, left + 177, top + 68) != black;
  }));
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

// profiles.cfg and its folder as an unlucky player may find them. Each case starts the
// launcher, adds a profile and closes the window: the launcher must not crash or hang, and
// the list file must then hold every name it held before, and the new one.
namespace hostile {

constexpr const char* ADDED = "Cobra";
constexpr int SECOND_ITEM_Y = FIRST_ITEM_Y + 13;
constexpr int REMOVE_X = 301, REMOVE_Y = 124;
constexpr const char* CONFIRM_TITLE = "Confirm";
constexpr const char* WARNING_TITLE = "Warning";
constexpr int AN_HOUR = 60 * 60;

const std::string LONG_LINE(300 * 1024, 'x');

std::vector<std::string> entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

struct Case {
  const char* what;
  std::function<void(ProgramFolder&)> prepare;
  std::function<void(ProgramRun&, const std::string& form)> while_open;
  std::string list_after;
  std::function<void(ProgramFolder&)> check;
};

void ask_to_remove_the_second_item_and_answer_no(ProgramRun& run, const std::string& form) {
  run.click(form, FIRST_ITEM_X, SECOND_ITEM_Y);
  run.click(form, REMOVE_X, REMOVE_Y);
  ASSERT_NE(run.wait_for_window(CONFIRM_TITLE), "");
  run.key("Escape");
  ASSERT_TRUE(wait_until(5000, [&] { return run.wait_for_window(CONFIRM_TITLE, 0).empty(); }));
}

void run_case(const XServer& x, const Case& c) {
  ProgramFolder program;
  WorkingFolder work;
  c.prepare(program);
  ProgramRun run(x, work.path(), program.vya(), {}, VYA_ENV);
  const std::string form = run.wait_for_window(FORM_TITLE, FORM_TIMEOUT_MS);
  ASSERT_NE(form, "");
  if (c.while_open) c.while_open(run, form);
  add_profile_in_launcher(run, form, ADDED);
  ASSERT_TRUE(run.running()) << "the launcher ended early, status " << run.wait_exit(0);
  run.close_window(form);
  EXPECT_EQ(run.wait_exit(5000), 0);
  // Read only once it is a file: reading a pipe left in place would stall the test.
  ASSERT_TRUE(fs::is_regular_file(program.file("profiles.cfg")));
  EXPECT_EQ(program.read("profiles.cfg"), c.list_after);
  if (c.check) c.check(program);
}

TEST(LauncherHostileFiles, NoFileOrFolderCrashesHangsOrLosesAProfile) {
  const Case cases[] = {
      {"a line of 300 KB, shown cut also in the remove question",
       [](ProgramFolder& p) { p.write("profiles.cfg", "Ace\r\n" + LONG_LINE + "\r\nBlue\r\n"); },
       ask_to_remove_the_second_item_and_answer_no,
       "Ace\r\n" + LONG_LINE + "\r\nBlue\r\nCobra\r\n",
       nullptr},
      {"a link planted at the temporary file's old name",
       [](ProgramFolder& p) {
         p.write("profiles.cfg", "Ace\r\n");
         fs::permissions(p.file("profiles.cfg"), fs::perms::owner_read | fs::perms::owner_write |
                                                     fs::perms::group_read);
         p.write("victim", "precious");
         fs::create_symlink(p.file("victim"), p.file("profiles.cfg.tmp"));
       },
       nullptr,
       "Ace\r\nCobra\r\n",
       [](ProgramFolder& p) {
         EXPECT_EQ(p.read("victim"), "precious");
         EXPECT_EQ(fs::status(p.file("profiles.cfg")).permissions(),
                   fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
         EXPECT_EQ(entries(p.path()), (std::vector<std::string>{".launcher.lock", "VYA", "engine", "profiles.cfg",
                                                                "profiles.cfg.tmp", "victim"}));
       }},
      {"the list file is a pipe",
       [](ProgramFolder& p) { ASSERT_EQ(mkfifo(p.file("profiles.cfg").c_str(), 0600), 0); },
       nullptr,
       "Cobra\r\n",
       nullptr},
      {"the list file is a link to an endless device: a file of its own, of a new file's mode",
       [](ProgramFolder& p) { fs::create_symlink("/dev/zero", p.file("profiles.cfg")); },
       nullptr,
       "Cobra\r\n",
       [](ProgramFolder& p) {
         EXPECT_FALSE(fs::is_symlink(p.file("profiles.cfg")));
         p.write("new", "");
         EXPECT_EQ(fs::status(p.file("profiles.cfg")).permissions(), fs::status(p.file("new")).permissions());
       }},
      {"the list file is a link to a list kept elsewhere: the link keeps working",
       [](ProgramFolder& p) {
         fs::create_directory(p.file("kept"));
         p.write("kept/profiles.cfg", "Ace\r\n");
         fs::permissions(p.file("kept/profiles.cfg"), fs::perms::owner_read | fs::perms::owner_write);
         fs::create_symlink(p.file("kept/profiles.cfg"), p.file("profiles.cfg"));
       },
       nullptr,
       "Ace\r\nCobra\r\n",
       [](ProgramFolder& p) {
         EXPECT_TRUE(fs::is_symlink(p.file("profiles.cfg")));
         EXPECT_EQ(p.read("kept/profiles.cfg"), "Ace\r\nCobra\r\n");
         EXPECT_EQ(fs::status(p.file("kept/profiles.cfg")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
       }},
      {"temporary files of killed launchers",
       [](ProgramFolder& p) {
         p.write("profiles.cfg", "Ace\r\n");
         for (const char* name : {"profiles.cfg.tmp.Ab12Cd", "profiles.cfg.tmp.Ab12C"}) {
           p.write(name, "Ace\r\nLost\r\n");
           ASSERT_TRUE(set_file_age(p.file(name), AN_HOUR));
         }
         p.write("profiles.cfg.tmp.Xy34Ef", "another launcher is saving right now");
       },
       nullptr,
       "Ace\r\nCobra\r\n",
       [](ProgramFolder& p) {
         EXPECT_FALSE(p.exists("profiles.cfg.tmp.Ab12Cd"));
         EXPECT_TRUE(p.exists("profiles.cfg.tmp.Ab12C"));
         EXPECT_TRUE(p.exists("profiles.cfg.tmp.Xy34Ef"));
       }},
  };
  XServer x;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run_case(x, c);
  }
}

// The list file cannot be replaced (here a folder stands in its place, which stops root too):
// the player is told once, the list stays in memory and every launch still starts the game.
TEST(LauncherHostileFiles, AFailedSaveIsReportedOnceAndTheListIsKept) {
  XServer x;
  ProgramFolder program;
  WorkingFolder work;
  fs::create_directory(program.file("profiles.cfg"));
  program.write("profiles.cfg/kept", "kept");
  ProgramRun run(x, work.path(), program.vya(), {}, VYA_ENV);
  const std::string form = run.wait_for_window(FORM_TITLE, FORM_TIMEOUT_MS);
  ASSERT_NE(form, "");
  add_profile_in_launcher(run, form, ADDED);

  run.click(form, LAUNCH_X, LAUNCH_Y);
  ASSERT_NE(run.wait_for_window(WARNING_TITLE), "");
  EXPECT_FALSE(program.exists("record.txt"));
  run.key("Return");
  ASSERT_TRUE(wait_until(5000, [&] { return program.exists("record.txt"); }));
  EXPECT_EQ(program.read("record.txt"), "1\n" + work.path() + "\n[Cobra]\n");
  fs::remove(program.file("record.txt"));

  // The same list again: no second message stands in the way of the game.
  run.click(form, LAUNCH_X, LAUNCH_Y);
  ASSERT_TRUE(wait_until(5000, [&] { return program.exists("record.txt"); }));
  EXPECT_EQ(program.read("record.txt"), "1\n" + work.path() + "\n[Cobra]\n");
  run.close_window(form);
  EXPECT_EQ(run.wait_exit(5000), 0);
  EXPECT_EQ(program.read("profiles.cfg/kept"), "kept");
  EXPECT_EQ(entries(program.path()), (std::vector<std::string>{".launcher.lock", "VYA", "engine", "profiles.cfg",
                                                               "record.txt"}));
}

}  // namespace hostile
}  // namespace
