/*
 * Feeds hand-written settings texts to the loader and checks the resulting globals together with
 * the exact text printed on stdout. The settings and the highscore table belong to the whole
 * process, so the fixture resets them before and after a test. Several tests first set values
 * unlike the defaults, which shows that a load starts from the defaults and not from what was
 * there before. The table outlives a load when the checksum in the text matches its scores; the
 * other settings do not depend on it. One test kills a forked child to see whether its messages
 * were flushed, and the last tries the checksum alone.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <sstream>
#include <string>

#include "persist/highscores.h"
#include "persist/settings.h"

using vya::highscores;
using vya::settings;

namespace {

// Loads text as the settings file and returns what the loader printed.
std::string load_text(const std::string& text) {
  std::istringstream in(text);
  ::testing::internal::CaptureStdout();
  // Output on stderr is not captured, so an expected empty string speaks for stdout alone.
  load_settings_from(in);
  return ::testing::internal::GetCapturedStdout();
}

// Lines count from 1, and the key is shown exactly as it stood before the '=', so the blank in
// "sfx " must appear here too.
std::string warning(int line, const std::string& key) {
  return "Warning: invalid property in 'settings.cfg' (line " + std::to_string(line) + "): " +
         key + "\n";
}

// A table whose checksum the file carries, and settings that differ from the defaults.
void set_non_default_state() {
  reset_settings();
  settings.fullscreen = 1;
  settings.sfx_on = 0;
  settings.music_on = 0;
  settings.sfx_volume = 9;
  settings.music_volume = 2;
  // ANNA goes in second but takes place 1, since 500 beats 300; the checksum test below relies on
  // finding the line "1=500".
  insert_highscore(300, "CARL", 2);
  insert_highscore(500, "ANNA", 1);
}

void expect_empty_table() {
  for (int i = 0; i < HIGHSCORE_COUNT; ++i) {
    EXPECT_EQ(highscore_score_at(i), 0);
    EXPECT_STREQ(highscore_name_at(i), "EMPTY");
    EXPECT_EQ(highscores.highscore_ship[i], SHIP_NONE);
  }
}

class SettingsLoad : public ::testing::Test {
 protected:
  void SetUp() override { reset_settings(); }
  void TearDown() override { reset_settings(); }
};

struct ParseCase {
  const char* what;
  std::string text;
  std::string output;
  // A plain function pointer, so the lambdas cannot capture anything and look at the global state
  // instead.
  void (*check)();
};

TEST_F(SettingsLoad, KeyValueLinesAreReadByExactKeyWithWarningsForUnknownKeys) {
  // Names only survive with a checksum line; ten zero scores sum to a checksum of 0.
  const ParseCase cases[] = {
      {"blank on each side of '=' makes an unknown key", "sfx = 0\n", warning(1, "sfx "),
       [] { EXPECT_EQ(settings.sfx_on, 1); }},
      {"keys are case-sensitive", "SFX=0\n", warning(1, "SFX"),
       [] { EXPECT_EQ(settings.sfx_on, 1); }},
      {"empty key", "=5\n", warning(1, ""), [] {}},
      {"'#' and blank lines count for the line number", "#sfx=0\n\nbad=1\n[x]\n\nmusic=0\nX=2\n",
       warning(3, "bad") + warning(7, "X"), [] { EXPECT_EQ(settings.music_on, 0); }},
      {"lines without '=' and section lines are skipped silently", "hello\n[sfx=0]\n#music=0\n",
       "", [] {
         // Both were 0 before the load, so a 1 shows that the loader went back to the defaults and
         // took neither line as a setting.
         EXPECT_EQ(settings.sfx_on, 1);
         EXPECT_EQ(settings.music_on, 1);
       }},
      {"a further '=' belongs to the value", "3n=a=b\nchecksum=0\n", "",
       [] { EXPECT_STREQ(highscore_name_at(2), "a=b"); }},
      {"nothing after '=' gives an empty name", "3n=\nchecksum=0\n", "",
       [] { EXPECT_STREQ(highscore_name_at(2), ""); }},
      {"integers: no range limit, letters give 0, blanks and sign",
       "music= \t-3x\nsfx=+7\nfullscreen=-\n", "", [] {
         // " \t-3x" reads as -3: leading blanks are passed over, the sign counts and reading stops
         // at the x. A lone "-" has no digits and gives 0.
         EXPECT_EQ(settings.music_on, -3);
         EXPECT_EQ(settings.sfx_on, 7);
         EXPECT_EQ(settings.fullscreen, 0);
       }},
      {"integers beyond int are held at its limits", "sfx=99999999999\nmusic=-2147483649\n", "",
       [] {
         // 99999999999 is beyond 2147483647, and -2147483649 is one below the lowest int; wrapping
         // in 32 bits would miss both limits.
         EXPECT_EQ(settings.sfx_on, INT_MAX);
         EXPECT_EQ(settings.music_on, INT_MIN);
       }},
      {"a key counts in any section", "[scores]\nfullscreen=1\n", "",
       [] { EXPECT_EQ(settings.fullscreen, 1); }},
      {"the last occurrence wins", "sfxvol=2\n[sound]\nsfxvol=7\n", "",
       [] { EXPECT_EQ(settings.sfx_volume, 7); }},
      {"the version is shown, not compared", "[ver]\nid=2.0 beta\n",
       "Configuration file found, file version: 2.0 beta\n", [] {}},
      {"place keys of places 1 and 10", "10n=LAST\n10s=2\n1s=0\n1n=FIRST\nchecksum=0\n", "", [] {
         // Place 1 is index 0 and place 10 is index 9. No score is given, so the scores sum to 0
         // and the names are kept.
         EXPECT_STREQ(highscore_name_at(0), "FIRST");
         EXPECT_EQ(highscores.highscore_ship[0], 0);
         EXPECT_STREQ(highscore_name_at(9), "LAST");
         EXPECT_EQ(highscores.highscore_ship[9], 2);
       }},
      {"place-like keys that are not places", "0=5\n11=5\n1x=5\n01=5\n", 
       warning(1, "0") + warning(2, "11") + warning(3, "1x") + warning(4, "01"), [] {}},
      {"a 200-character line is one line", std::string(200, 'k') + "=1\nbad=2\n",
       warning(1, std::string(200, 'k')) + warning(2, "bad"), [] {}},
      {"a long name is cut to 31 bytes", "1n=" + std::string(200, 'x') + "\nchecksum=0\n", "",
       [] { EXPECT_EQ(highscore_name_at(0), std::string(31, 'x')); }},
      {"a last line without newline is read", "sfxvol=3", "", [] { EXPECT_EQ(settings.sfx_volume, 3); }},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this a default expected by one case could be left over from the fixture or the case
    // before, instead of coming from the loader.
    set_non_default_state();
    EXPECT_EQ(load_text(c.text), c.output);
    c.check();
  }
}

// The settings screen shows a volume as one digit picture, 1 to 9: a volume beyond them is read as
// the nearest step.
TEST_F(SettingsLoad, VolumesAreBroughtIntoTheirStepsWhenRead) {
  const struct {
    const char* line;
    int sfx_volume, music_volume;
  } cases[] = {
      {"sfxvol=2147483647\nmusicvol=-99\n", 9, 1},
      {"sfxvol=12\nmusicvol=0\n", 9, 1},
      {"sfxvol=-2147483648\nmusicvol=99999999999\n", 1, 9},
      {"sfxvol=abc\nmusicvol=10\n", 1, 9},
      {"sfxvol=1\nmusicvol=9\n", 1, 9},
      {"sfxvol=3\nmusicvol=7\n", 3, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    set_non_default_state();
    // Bringing a volume into its range is silent, unlike an unknown key. "abc" reads as 0 and so
    // becomes 1, while 12 becomes 9.
    EXPECT_EQ(load_text(c.line), "");
    EXPECT_EQ(settings.sfx_volume, c.sfx_volume);
    EXPECT_EQ(settings.music_volume, c.music_volume);
  }
}

TEST_F(SettingsLoad, AnUnguardedTableIsResetButTheOtherSettingsStay) {
  set_non_default_state();
  const std::string good = settings_file_text();
  const std::string score_line = "1=500\n";
  const std::string checksum_line = "checksum=" + std::to_string(highscore_checksum()) + "\n";
  // If either line were missing, find would give npos and the replace or erase below would throw,
  // so the test stops here first.
  ASSERT_NE(good.find(score_line), std::string::npos);
  ASSERT_NE(good.find(checksum_line), std::string::npos);

  std::string changed_score = good;
  // The checksum line still belongs to 500, so the text now contradicts itself by one point.
  changed_score.replace(changed_score.find(score_line), score_line.size(), "1=501\n");
  std::string no_checksum = good;
  // Erases from the checksum line to the end of the text, which loses nothing else because that
  // line is the last.
  no_checksum.erase(no_checksum.find(checksum_line));

  for (const std::string& text : {changed_score, no_checksum}) {
    reset_settings();
    // Nothing on stdout tells that the table was dropped; the version line is all there is.
    EXPECT_EQ(load_text(text), "Configuration file found, file version: 1.1\n");
    expect_empty_table();
    // These five values differ from the defaults, so they can only have come from the file.
    EXPECT_EQ(settings.fullscreen, 1);
    EXPECT_EQ(settings.sfx_on, 0);
    EXPECT_EQ(settings.music_on, 0);
    EXPECT_EQ(settings.sfx_volume, 9);
    EXPECT_EQ(settings.music_volume, 2);
  }
}

TEST_F(SettingsLoad, AWindowsFileReadsTheSameAsAnOrdinaryOne) {
  set_non_default_state();
  std::string text = settings_file_text();
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);

  reset_settings();
  // A carriage return kept by the loader would show up after the version here, and in the names
  // compared below.
  EXPECT_EQ(load_text(crlf), "Configuration file found, file version: 1.1\n");
  EXPECT_EQ(settings_file_text(), text);
}

TEST_F(SettingsLoad, MessagesReachAPipeEvenIfTheProcessIsKilledAfterwards) {
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  // The child inherits a copy of whatever stdout still holds, and would flush it into the pipe
  // ahead of the loader's messages.
  std::fflush(stdout);
  pid_t child = fork();
  if (child == 0) {
    dup2(pipe_fds[1], STDOUT_FILENO);
    // Output into a pipe is block-buffered; a kill discards whatever was not flushed.
    std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
    std::istringstream in("id=1.1\nbad=1\n");
    load_settings_from(in);
    // SIGKILL cannot be caught, so no exit handler gets to flush stdout for the loader.
    raise(SIGKILL);
  }
  // While the parent holds a write end, read never reports the end of the pipe and the loop below
  // would hang.
  close(pipe_fds[1]);
  std::string output;
  char buffer[256];
  for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, n);
  close(pipe_fds[0]);
  waitpid(child, nullptr, 0);
  EXPECT_EQ(output, "Configuration file found, file version: 1.1\n" + warning(2, "bad"));
}

TEST_F(SettingsLoad, MissingFileGivesTheDefaultsSilently) {
  set_non_default_state();
  ::testing::internal::CaptureStdout();
  // The state set above must give way to the defaults even though there is nothing to read.
  load_settings_file("/nonexistent-folder/settings.cfg");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(settings.fullscreen, 0);
  EXPECT_EQ(settings.sfx_on, 1);
  EXPECT_EQ(settings.music_on, 1);
  EXPECT_EQ(settings.sfx_volume, 5);
  EXPECT_EQ(settings.music_volume, 5);
  expect_empty_table();
}

TEST_F(SettingsLoad, ChecksumNoticesAChangeOfAnyScoreAndWraps) {
  EXPECT_EQ(highscore_checksum(), 0);
  // INT_MIN is the hard one: multiplied by an even weight in 32 bits it wraps to 0, and the change
  // would go unnoticed.
  for (int score : {1, -1, INT_MAX, INT_MIN}) {
    for (int i = 0; i < HIGHSCORE_COUNT; ++i) {
      // Leaves a single score that is not 0, so no other place can hide or cancel its share of the
      // checksum.
      reset_highscores();
      highscores.highscore_score[i] = score;
      EXPECT_NE(highscore_checksum(), 0) << "score " << score << " at index " << i;
    }
  }
  // The same scores in other places give another checksum.
  reset_highscores();
  highscores.highscore_score[0] = 100;
  int top = highscore_checksum();
  reset_highscores();
  highscores.highscore_score[9] = 100;
  EXPECT_NE(highscore_checksum(), top);
}

}  // namespace
