// The real game among files an unlucky player may find in their place: a pipe, an endless
// device, an enormous file, temporary files of a save that was killed, links. Each case starts the game,
// waits for its window and closes it: the game must neither hang nor crash, must keep within a
// sane amount of memory, and must save every setting and highscore it was given, or leave a
// settings file it could not read whole as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "e2e.h"
#include "file_age.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* GAME_TITLE = "Veyrant Arcade \\[Playable Demo\\]";
constexpr int AN_HOUR = 60 * 60;
constexpr std::uintmax_t GIGABYTE = std::uintmax_t(1) << 30;
// The game's resident memory at its highest; far below what reading an endless file takes.
constexpr long MAX_RESIDENT_KB = 512 * 1024;

// sfxvol 8 and one highscore (500 by ANNA in a Morrask) that carries its checksum.
constexpr const char* SETTINGS = "[sound]\nsfxvol=8\n[scores]\n1=500\n1n=ANNA\n1s=1\nchecksum=3972500\n";
constexpr const char* KEPT_LINES[] = {"\nsfxvol=8\n", "\n1=500\n1n=ANNA\n1s=1\n"};
constexpr const char* DEFAULT_LINES[] = {"\nsfxvol=5\n", "\n1=0\n1n=EMPTY\n1s=-1\n"};

// The highest resident memory of a running process, in kB (0 if unknown).
long peak_resident_kb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// Swaps one asset file of the working folder for something else. The asset's folder becomes
// the working folder's own first, with every other file linked from the run folder.
void replace_asset(EngineFolder& folder, const std::string& path, const std::function<void(const std::string&)>& make) {
  const fs::path sub = fs::path(path).parent_path();
  if (fs::is_symlink(folder.file(sub.string()))) {
    fs::remove(folder.file(sub.string()));
    fs::create_directory(folder.file(sub.string()));
    for (const fs::directory_entry& file : fs::directory_iterator(fs::path(dist_dir()) / sub))
      fs::create_symlink(file.path(), folder.file((sub / file.path().filename()).string()));
  }
  fs::remove(folder.file(path));
  make(folder.file(path));
}

void make_pipe(const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path; }
void link_to_zero(const std::string& path) { fs::create_symlink("/dev/zero", path); }

struct Case {
  const char* what;
  std::function<void(EngineFolder&)> prepare;
  const char* const* settings_after;  // two lines the saved settings must hold; none: not saved
  std::function<void(EngineFolder&)> check;
  std::function<void(ProgramRun&, const std::string& window, EngineFolder&)> while_open = nullptr;
};

// The intro's first frame plays its sound. Escape then leaves the intro for the menu, whose song
// the game says it cannot play, and Down moves the menu's pointer with a click.
void play_intro_menu_song_and_click(ProgramRun& run, const std::string& window, EngineFolder& folder) {
  run.focus_window(window);
  run.key("Escape");
  ASSERT_TRUE(wait_until(10000, [&] {
    return folder.read("stderr.txt").find("mus_menu.mid not played") != std::string::npos;
  })) << folder.read("stderr.txt");
  run.key("Down");
}

void run_case(const XServer& x, const Case& c) {
  EngineFolder folder;
  c.prepare(folder);
  ProgramRun run(x, folder.path(), folder.engine_path(), {"Ace"});
  const std::string window = run.wait_for_window(GAME_TITLE);
  ASSERT_NE(window, "") << "the game did not open its window; exit status " << run.wait_exit(0)
                        << ", standard error:\n" << folder.read("stderr.txt");
  if (c.while_open) c.while_open(run, window, folder);
  EXPECT_LT(peak_resident_kb(run.pid()), MAX_RESIDENT_KB);
  run.close_window(window);
  // Only a game that still handles its window's events ends here in time.
  ASSERT_EQ(run.wait_exit(10000), 0);
  ASSERT_TRUE(fs::is_regular_file(folder.file("settings.cfg")));
  if (c.settings_after) {
    const std::string saved = folder.read("settings.cfg");
    for (int i = 0; i < 2; ++i)
      EXPECT_NE(saved.find(c.settings_after[i]), std::string::npos) << c.settings_after[i] << "\nin\n" << saved;
  }
  if (c.check) c.check(folder);
}

TEST(EngineHostileFiles, NoFileInPlaceOfSettingsOrPicturesHangsCrashesOrLosesSettings) {
  const Case cases[] = {
      {"settings.cfg is a pipe",
       [](EngineFolder& f) { make_pipe(f.file("settings.cfg")); }, DEFAULT_LINES, nullptr},
      {"settings.cfg is a link to an endless device",
       [](EngineFolder& f) { link_to_zero(f.file("settings.cfg")); }, DEFAULT_LINES, nullptr},
      {"settings.cfg runs on for a gigabyte after its last line: not read, and not saved over",
       [](EngineFolder& f) {
         f.write("settings.cfg", SETTINGS);
         fs::resize_file(f.file("settings.cfg"), GIGABYTE);
       },
       nullptr,
       [](EngineFolder& f) {
         EXPECT_EQ(fs::file_size(f.file("settings.cfg")), GIGABYTE);
         std::ifstream in(f.file("settings.cfg"), std::ios::binary);
         std::string head(std::string(SETTINGS).size(), '\0');
         in.read(head.data(), std::streamsize(head.size()));
         EXPECT_EQ(head, SETTINGS);
         EXPECT_NE(f.read("stderr.txt").find("settings.cfg not read: larger than 64 MiB"), std::string::npos)
             << f.read("stderr.txt");
       }},
      {"temporary files of saves that were killed",
       [](EngineFolder& f) {
         f.write("settings.cfg", SETTINGS);
         for (const char* file : {"settings.cfg", "options.cfg"}) {
           f.write(file + std::string(".tmp.Ab12Cd"), "[sound]\nsfxvol=1\n");
           ASSERT_TRUE(set_file_age(f.file(file + std::string(".tmp.Ab12Cd")), AN_HOUR));
           f.write(file + std::string(".tmp.Xy34Ef"), "another game is saving right now");
         }
       },
       KEPT_LINES,
       [](EngineFolder& f) {
         for (const char* file : {"settings.cfg", "options.cfg"}) {
           EXPECT_FALSE(f.exists(file + std::string(".tmp.Ab12Cd"))) << file;
           EXPECT_TRUE(f.exists(file + std::string(".tmp.Xy34Ef"))) << file;
         }
       }},
      {"settings.cfg and options.cfg are links to /dev/null: files of their own, of a new file's mode",
       [](EngineFolder& f) {
         fs::create_symlink("/dev/null", f.file("settings.cfg"));
         fs::create_symlink("/dev/null", f.file("options.cfg"));
       },
       DEFAULT_LINES,
       [](EngineFolder& f) {
         f.write("new", "");
         const fs::perms created = fs::status(f.file("new")).permissions();
         for (const char* file : {"settings.cfg", "options.cfg"}) {
           EXPECT_FALSE(fs::is_symlink(f.file(file))) << file;
           EXPECT_TRUE(fs::is_regular_file(f.file(file))) << file;
           EXPECT_EQ(fs::status(f.file(file)).permissions(), created) << file;
         }
         EXPECT_TRUE(fs::is_character_file("/dev/null"));
       }},
      {"settings.cfg and options.cfg are links to files kept elsewhere: the links keep working",
       [](EngineFolder& f) {
         fs::create_directory(f.file("kept"));
         f.write("kept/settings.cfg", SETTINGS);
         f.write("kept/options.cfg", "[assists]\n");
         fs::permissions(f.file("kept/settings.cfg"), fs::perms::owner_read | fs::perms::owner_write);
         fs::create_symlink("kept/settings.cfg", f.file("settings.cfg"));
         fs::create_symlink(f.file("kept/options.cfg"), f.file("options.cfg"));
       },
       KEPT_LINES,
       [](EngineFolder& f) {
         for (const char* file : {"settings.cfg", "options.cfg"}) EXPECT_TRUE(fs::is_symlink(f.file(file))) << file;
         EXPECT_NE(f.read("kept/options.cfg").find("[controls]\n"), std::string::npos) << f.read("kept/options.cfg");
         EXPECT_EQ(fs::status(f.file("kept/settings.cfg")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
       }},
      {"the intro's pictures are a pipe, an endless device and a folder",
       [](EngineFolder& f) {
         f.write("settings.cfg", SETTINGS);
         replace_asset(f, "tex/tex_logo_kzrv.tga", make_pipe);
         replace_asset(f, "tex/tex_logo_gl.tga", link_to_zero);
         replace_asset(f, "tex/tex_logo_fmod.tga", [](const std::string& p) { fs::create_directory(p); });
       },
       KEPT_LINES, nullptr},
      {"the intro sound, the menu song and the pointer's click are pipes and an endless device",
       [](EngineFolder& f) {
         f.write("settings.cfg", SETTINGS);
         replace_asset(f, "mus/mus_logo.mp3", make_pipe);
         replace_asset(f, "mus/mus_menu.mid", link_to_zero);
         replace_asset(f, "sfx/sfx_gun_2.wav", make_pipe);
       },
       KEPT_LINES, nullptr, play_intro_menu_song_and_click},
  };
  XServer x;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run_case(x, c);
  }
}

// VYA_TRACE naming a pipe nobody reads: the game starts at once all the same, and says in one line
// that the trace is not written.
TEST(EngineHostileFiles, AFrameTraceNamingAPipeIsNotWrittenAndTheGameStarts) {
  XServer x;
  EngineFolder folder;
  make_pipe(folder.file("trace"));
  ProgramRun run(x, folder.path(), folder.engine_path(), {"Ace"}, {{"VYA_TRACE", folder.file("trace")}});
  const std::string window = run.wait_for_window(GAME_TITLE);
  ASSERT_NE(window, "") << "the game did not open its window";
  run.close_window(window);
  ASSERT_EQ(run.wait_exit(10000), 0);
  EXPECT_EQ(folder.read("stderr.txt"), "engine: frame trace " + folder.file("trace") + " not written: not a regular file\n");
}

}  // namespace
