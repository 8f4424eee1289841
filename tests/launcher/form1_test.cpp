// The launcher's form with its real handlers and list box, its dialogs answered by the test:
// the texts the player is shown, the list file written around them, and the game it starts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "answered_dialogs.h"
#include "e2e.h"
#include "engine_start.h"
#include "form1.h"
#include "install_layout.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

const ShownDialog NEW_PROFILE_BOX{INPUT_BOX, "New Profile", "Enter Your Callsign (max. 10 chrs)", ""};
const ShownDialog DUPLICATE{SHOW_MESSAGE, "", "A Profile with that name already exists!", ""};
const ShownDialog NOTHING_TO_REMOVE{SHOW_MESSAGE, "", "No Profile Selected!", ""};
const ShownDialog CREATE_FIRST{SHOW_MESSAGE, "", "Please first create a profile!", ""};
const ShownDialog SELECT_ONE{SHOW_MESSAGE, "", "Please select a profile!", ""};
const ShownDialog MISSING_PARTS{
    SHOW_MESSAGE, "", "Could not find parts of VYA! Please remove and re-install this software", ""};
const ShownDialog ENGINE_FAILED{MESSAGE_BOX, "Error",
                                "Engine could not be started! Please re-install this software",
                                "warning icon ok"};
const ShownDialog GAME_RUNNING{SHOW_MESSAGE, "", "The game is already running!", ""};
ShownDialog warning(const std::string& text) { return {MESSAGE_DLG, "", text, "warning ok"}; }
ShownDialog remove_question(const std::string& name) {
  return {MESSAGE_DLG, "", "Are you sure you want to remove profile \"" + name + "\"?",
          "confirmation yes/no"};
}

enum Click { ADD, REMOVE, LAUNCH };

// The launcher's program folder is this test program's own; the working folder is a fresh one.
// The tests share the program folder, so they run one at a time. The form's toolkit needs a
// display: the test process's own X server.
class LauncherForm : public ::testing::Test {
 protected:
  static constexpr const char* FILES[] = {"profiles.cfg", "engine", "record.txt", "starts.txt", "stop"};
  TempDir work;
  ScopedChdir in_work{work.path()};
  const std::string folder = program_folder();
  std::unique_ptr<TForm1> form;

  static void SetUpTestSuite() {
    use_own_x_server();
    Application->Initialize();
  }
  void SetUp() override {
    for (const char* name : FILES) fs::remove(folder + name);
    forget_dialogs();
    Application->Terminated = false;
    reset_engine_start();
  }
  void TearDown() override {
    std::ofstream(folder + "stop");
    while (reap_engines() > 0) usleep(1000);
    for (const char* name : FILES) fs::remove(folder + name);
  }

  void open_form(const std::string& list_file) {
    std::ofstream(folder + "profiles.cfg", std::ios::binary) << list_file;
    form = std::make_unique<TForm1>();
    form->FormCreate();
  }
  void select(int item) { form->ListBox1->SetItemIndex(item); }
  void click(Click button) {
    TButton* buttons[] = {form->Button1, form->Button2, form->Button3};
    buttons[button]->do_callback();
  }
  std::vector<std::string> items() const {
    std::vector<std::string> shown;
    for (int line = 1; line <= form->ListBox1->size(); line++) shown.push_back(form->ListBox1->text(line));
    return shown;
  }
  std::string list_file() const {
    std::ifstream file(folder + "profiles.cfg", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }
  // The program folder's game: a script that records its arguments, or a file that cannot run.
  void install_engine(bool runnable) {
    std::ofstream(folder + "engine") << "#!/bin/sh\nprintf '%s|' \"$@\" > '" << folder << "record.part'\n"
                                     << "mv '" << folder << "record.part' '" << folder << "record.txt'\n";
    chmod((folder + "engine").c_str(), runnable ? 0755 : 0644);
  }
  // A game that notes each start in starts.txt and runs until the file stop appears.
  void install_lasting_engine() {
    std::ofstream(folder + "engine") << "#!/bin/sh\nprintf '%s|' \"$@\" >> '" << folder << "starts.txt'\n"
                                     << "while [ ! -e '" << folder << "stop' ]; do sleep 0.05; done\n";
    chmod((folder + "engine").c_str(), 0755);
  }
  // The launcher looks for the game by name in the working folder.
  void game_in_working_folder() { work.write("engine", ""); }
};

// Each message, from the state and the click that brings it up.
struct MessageCase {
  const char* name;
  const char* list_file;
  int selected;
  const char* typed;
  Click click;
  bool game_here;
  std::vector<ShownDialog> shown;
};

TEST_F(LauncherForm, EachRefusalShowsItsOwnText) {
  const MessageCase cases[] = {
      {"Add of a name listed in other letters", "Ace\r\nBlue\r\n", -1, "bLUE", ADD, true,
       {NEW_PROFILE_BOX, DUPLICATE}},
      {"Add of a long name whose first ten letters are listed", "Maverick20\r\n", -1, "MAVERICK2000",
       ADD, true, {NEW_PROFILE_BOX, DUPLICATE}},
      {"Remove with nothing selected", "Ace\r\n", -1, "", REMOVE, true, {NOTHING_TO_REMOVE}},
      {"Remove asks about the selected name", "Ace\r\nBlue\r\n", 1, "", REMOVE, true,
       {remove_question("Blue")}},
      {"Launch with an empty list", "", -1, "", LAUNCH, true, {CREATE_FIRST}},
      {"Launch with nothing selected", "Ace\r\n", -1, "", LAUNCH, true, {SELECT_ONE}},
      {"Launch without the game in the working folder", "Ace\r\n", 0, "", LAUNCH, false,
       {MISSING_PARTS}},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (c.game_here) game_in_working_folder();
    open_form(c.list_file);
    select(c.selected);
    typed_answers = {c.typed};
    click(c.click);
    EXPECT_EQ(shown_dialogs, c.shown);
    fs::remove(work.file("engine"));
  }
}

TEST_F(LauncherForm, RemoveDeletesOnYesKeepsOnNoAndClearsTheSelectionEitherWay) {
  struct {
    TModalResult answer;
    std::vector<std::string> left;
  } const answers[] = {{mrYes, {"Ace", "Cy"}}, {mrNo, {"Ace", "Blue", "Cy"}}};
  for (const auto& a : answers) {
    SCOPED_TRACE(a.answer == mrYes ? "Yes" : "No");
    SetUp();
    game_in_working_folder();
    open_form("Ace\r\nBlue\r\nCy\r\n");
    select(1);
    confirm_answers = {a.answer};
    click(REMOVE);
    EXPECT_EQ(items(), a.left);
    EXPECT_EQ(form->ListBox1->ItemIndex(), -1);
    EXPECT_EQ(list_file(), "Ace\r\nBlue\r\nCy\r\n") << "the file waits for the next launch";

    // With nothing selected now, the launch asks for a selection; the list is written first.
    click(LAUNCH);
    EXPECT_EQ(shown_dialogs.back(), SELECT_ONE);
    EXPECT_EQ(shown_dialogs.back().list_file, a.answer == mrYes ? "Ace\r\nCy\r\n" : "Ace\r\nBlue\r\nCy\r\n");
    fs::remove(work.file("engine"));
  }
}

TEST_F(LauncherForm, MissingPartsAreReportedAfterTheListIsWrittenAndTheLauncherEnds) {
  install_engine(true);
  open_form("Ace\r\n");
  typed_answers = {"Nova"};
  click(ADD);
  click(LAUNCH);
  ASSERT_EQ(shown_dialogs.size(), 2u);
  EXPECT_EQ(shown_dialogs[1], MISSING_PARTS);
  EXPECT_EQ(shown_dialogs[1].list_file, "Ace\r\nNova\r\n");
  EXPECT_TRUE(Application->Terminated);
  EXPECT_FALSE(fs::exists(folder + "record.txt")) << "the program folder's game is not started";
}

TEST_F(LauncherForm, GameThatCannotBeStartedShowsTheErrorBoxAndTheLauncherStays) {
  install_engine(false);
  game_in_working_folder();
  open_form("Ace\r\nBlue\r\n");
  select(1);
  click(LAUNCH);
  EXPECT_EQ(shown_dialogs, std::vector<ShownDialog>{ENGINE_FAILED});
  EXPECT_EQ(shown_dialogs[0].list_file, "Ace\r\nBlue\r\n");
  EXPECT_FALSE(Application->Terminated);
  EXPECT_EQ(form->ListBox1->ItemIndex(), 1) << "the selection stays for another try";
}

TEST_F(LauncherForm, LaunchStartsTheProgramFoldersGameWithTheSelectedNameAndShowsNothing) {
  install_engine(true);
  game_in_working_folder();
  open_form("Ace\r\nRed Five\r\n");
  select(1);
  click(LAUNCH);
  EXPECT_TRUE(shown_dialogs.empty());
  EXPECT_FALSE(Application->Terminated);
  ASSERT_TRUE(wait_until(10000, [&] { return fs::exists(folder + "record.txt"); }));
  std::ifstream record(folder + "record.txt");
  std::string args;
  std::getline(record, args);
  EXPECT_EQ(args, "Red Five|");
}

// Two games in one folder would write over each other's settings.
TEST_F(LauncherForm, LaunchStartsNoSecondGameWhileTheFirstRuns) {
  install_lasting_engine();
  game_in_working_folder();
  open_form("Ace\r\nBlue\r\n");
  select(0);
  click(LAUNCH);
  ASSERT_TRUE(wait_until(10000, [&] { return fs::exists(folder + "starts.txt"); }));
  select(1);
  click(LAUNCH);
  click(LAUNCH);
  EXPECT_EQ(shown_dialogs, (std::vector<ShownDialog>{GAME_RUNNING, GAME_RUNNING}));
  EXPECT_EQ(shown_dialogs[0].list_file, "Ace\r\nBlue\r\n");
  EXPECT_EQ(reap_engines(), 1);

  // Once it has ended, the next launch starts the game again.
  std::ofstream(folder + "stop");
  ASSERT_TRUE(wait_until(10000, [] { return reap_engines() == 0; }));
  fs::remove(folder + "stop");
  forget_dialogs();
  click(LAUNCH);
  EXPECT_TRUE(shown_dialogs.empty());
  ASSERT_TRUE(wait_until(10000, [&] {
    std::ifstream starts(folder + "starts.txt");
    std::string text;
    std::getline(starts, text);
    return text == "Ace|Blue|";
  }));
}

// A list file larger than any list (a device's output, a runaway program's) is not read and
// never written over: the player is told once, and the names added last while the launcher runs.
TEST_F(LauncherForm, AListFileOverTheLimitIsLeftAsItIsAndThePlayerIsToldOnce) {
  install_engine(true);
  game_in_working_folder();
  std::ofstream(folder + "profiles.cfg", std::ios::binary) << "Ace\r\n";
  const std::uintmax_t size = std::uintmax_t(64) * 1024 * 1024 + 1;
  fs::resize_file(folder + "profiles.cfg", size);
  const fs::file_time_type written = fs::last_write_time(folder + "profiles.cfg");
  form = std::make_unique<TForm1>();
  form->FormCreate();
  EXPECT_EQ(shown_dialogs, std::vector<ShownDialog>{warning(
                               "Could not read the profile list \"" + folder +
                               "profiles.cfg\" (larger than 64 MiB). It is left as it is, and profiles "
                               "added now last only until the launcher closes.")});
  EXPECT_TRUE(items().empty());

  typed_answers = {"Nova"};
  click(ADD);
  click(LAUNCH);
  ASSERT_TRUE(wait_until(10000, [&] { return fs::exists(folder + "record.txt"); }));
  form->FormClose();
  EXPECT_EQ(shown_dialogs.size(), 2u) << "the warning and the input box, nothing more";
  EXPECT_EQ(fs::file_size(folder + "profiles.cfg"), size);
  EXPECT_EQ(fs::last_write_time(folder + "profiles.cfg"), written);
}

// Written with CRLF, lines read with LF alone grow: a list read whole at the limit would not be
// read back whole, so it is not written, and the player hears why.
TEST_F(LauncherForm, AListThatWouldGrowPastTheLimitIsNotSavedAndThePlayerHearsWhy) {
  install_engine(true);
  game_in_working_folder();
  const std::string list = "Ace\n" + std::string(64 * 1024 * 1024 - 5, 'x') + "\n";
  open_form(list);
  select(0);
  click(LAUNCH);
  ASSERT_EQ(shown_dialogs.size(), 1u);
  EXPECT_EQ(shown_dialogs[0], warning("Could not save the profile list to \"" + folder +
                                      "profiles.cfg\": it would be larger than 64 MiB, more than the "
                                      "launcher reads back."));
  EXPECT_EQ(shown_dialogs[0].list_file.size(), list.size());
  ASSERT_TRUE(wait_until(10000, [&] { return fs::exists(folder + "record.txt"); }))
      << "the game starts all the same";
}

TEST_F(LauncherForm, CancelledAddAddsNothingAndSelectsTheLastName) {
  open_form("Ace\r\nBlue\r\n");
  select(0);
  click(ADD);
  EXPECT_EQ(shown_dialogs, std::vector<ShownDialog>{NEW_PROFILE_BOX});
  EXPECT_EQ(items(), (std::vector<std::string>{"Ace", "Blue"}));
  EXPECT_EQ(form->ListBox1->ItemIndex(), 1);
}

}  // namespace
