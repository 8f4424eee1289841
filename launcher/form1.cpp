#include "form1.h"

#include "engine_start.h"
#include "folder_lock.h"
#include "install_layout.h"
#include "launcher_folders.h"
#include "safe_file.h"

TForm1* Form1 = nullptr;

static const int FORM_WIDTH = 355;
static const int FORM_HEIGHT = 204;
static const char* const FORM_CAPTION = "Veyrant Arcade Launcher";
static const char* const BANNER_FILE = "vya_banner.jpg";
static const char* const COPYRIGHT_LINE = "\xC2\xA9 2026 the VYA team";
static const double REAP_INTERVAL_SECONDS = 0.5;

static const char* const NEW_PROFILE_CAPTION = "New Profile";
static const char* const NEW_PROFILE_PROMPT = "Enter Your Callsign (max. 10 chrs)";
static const char* const MSG_DUPLICATE = "A Profile with that name already exists!";
static const char* const MSG_NO_PROFILE_SELECTED = "No Profile Selected!";
static const char* const MSG_REMOVE_QUESTION = "Are you sure you want to remove profile ";
static const char* const MSG_CREATE_FIRST = "Please first create a profile!";
static const char* const MSG_SELECT_PROFILE = "Please select a profile!";
static const char* const MSG_MISSING_PARTS =
    "Could not find parts of VYA! Please remove and re-install this software";
static const char* const MSG_ENGINE_FAILED =
    "Engine could not be started! Please re-install this software";
static const char* const ERROR_CAPTION = "Error";
static const char* const MSG_GAME_RUNNING = "The game is already running!";
static const char* const MSG_LAUNCHER_RUNNING_BEFORE = "The launcher is already running with the profiles in \"";
static const char* const MSG_LAUNCHER_RUNNING_AFTER = "\"!";
static const char* const MSG_SAVE_FAILED_BEFORE = "Could not save the profile list to \"";
static const char* const MSG_SAVE_FAILED_AFTER = "\". Please check that its folder can be written to.";
static const char* const MSG_SAVE_TOO_LARGE_BEFORE = "\": it would be ";
static const char* const MSG_SAVE_TOO_LARGE_AFTER = ", more than the launcher reads back.";
static const char* const MSG_LIST_UNREAD_BEFORE = "Could not read the profile list \"";
static const char* const MSG_LIST_UNREAD_MIDDLE = "\" (";
static const char* const MSG_LIST_UNREAD_AFTER =
    "). It is left as it is, and profiles added now last only until the launcher closes.";

// Controls in tab order; positions are left, top within the parent.
TForm1::TForm1() : TForm(FORM_WIDTH, FORM_HEIGHT, FORM_CAPTION) {
  Image1 = new TImage(this, 0, 0, 355, 65);
  GroupBox1 = new TGroupBox(this, 0, 72, 353, 73, "Profiles ");
  Label1 = new TLabel(GroupBox1, 16, 32, 62, 13, "Select Profile");
  Button1 = new TButton(GroupBox1, 264, 16, 75, 25, "&Add");
  Button2 = new TButton(GroupBox1, 264, 40, 75, 25, "&Remove");
  ListBox1 = new TListBox(GroupBox1, 88, 16, 169, 49);
  GroupBox2 = new TGroupBox(this, 0, 144, 355, 60, "");
  Button3 = new TButton(GroupBox2, 128, 16, 105, 25, "Launch Game");
  Label2 = new TLabel(GroupBox2, 130, 46, 98, 10, COPYRIGHT_LINE, FONT_VERDANA_SMALL);
  Label2->align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE | FL_ALIGN_NOWRAP);

  OnCreate = [this] { FormCreate(); };
  OnClose = [this] { FormClose(); };
  Button1->OnClick = [this] { Button1Click(); };
  Button2->OnClick = [this] { Button2Click(); };
  Button3->OnClick = [this] { Button3Click(); };
  EngineReaper.Interval = REAP_INTERVAL_SECONDS;
  EngineReaper.OnTimer = [] { return reap_engines() > 0; };
}

// Installed, the player's own folder takes the list and is where the game runs; the game then
// stands beside the launcher, never in that folder, so the check for missing parts looks there.
// Portable, both stay where they always were.
void TForm1::FormCreate() {
  ProgramFolder = program_folder();
  const bool installed = !installed_data_folder().empty();
  const LauncherFolders folders = launcher_folders(ProgramFolder, installed);
  GameFolder = folders.game_folder;
  EngineCheck = installed ? ProgramFolder + ENGINE_FILE : ENGINE_FILE;
  Image1->LoadFromFile(data_folder() + BANNER_FILE);
  if (!HoldListFolder(folders.list_folder)) return;
  if (folders.problem.empty()) {
    OpenList(folders.list_folder + PROFILES_FILE);
  } else {
    MessageDlg(folders.problem, mtWarning, mbOK);
  }
  ShowProfiles();
}

void TForm1::Button1Click() {
  std::string text = InputBox(NEW_PROFILE_CAPTION, NEW_PROFILE_PROMPT, "");
  if (add_profile(Profiles, text) == ADD_DUPLICATE) ShowMessage(MSG_DUPLICATE);
  ShowProfiles();
}

void TForm1::Button2Click() {
  TakeSelection();
  if (Profiles.selected == NO_SELECTION) {
    ShowMessage(MSG_NO_PROFILE_SELECTED);
    return;
  }
  std::string question =
      std::string(MSG_REMOVE_QUESTION) + '"' + shown_name(Profiles.items[Profiles.selected]) + "\"?";
  bool confirmed = MessageDlg(question, mtConfirmation, mbYesNo) == mrYes;
  remove_selected(Profiles, confirmed);
  ShowProfiles();
}

void TForm1::Button3Click() {
  TakeSelection();
  SaveProfiles();
  // A stop signal while the save's warning was up ends the launcher: no game starts after it.
  if (Application->Terminated) return;
  switch (launch_decision(Profiles, file_exists(EngineCheck))) {
    case LAUNCH_NO_PROFILES:
      ShowMessage(MSG_CREATE_FIRST);
      break;
    case LAUNCH_NO_SELECTION:
      ShowMessage(MSG_SELECT_PROFILE);
      break;
    case LAUNCH_MISSING_PARTS:
      ShowMessage(MSG_MISSING_PARTS);
      Application->Terminate();
      break;
    case LAUNCH_START:
      StartEngine();
      break;
  }
}

void TForm1::FormClose() { SaveProfiles(); }

// One launcher per list: a second would save its list over the first's, and start a second game.
// It says so and ends before it reads anything.
bool TForm1::HoldListFolder(const std::string& folder) {
  if (folder.empty() || hold_folder_lock(folder + LAUNCHER_LOCK_FILE) != FolderLock::HELD_ELSEWHERE) return true;
  MessageDlg(MSG_LAUNCHER_RUNNING_BEFORE + folder + MSG_LAUNCHER_RUNNING_AFTER, mtWarning, mbOK);
  Application->Terminate();
  return false;
}

// The list is read, and from then on written, unless the file is there but could not be read
// whole: writing over it would lose what was not read.
void TForm1::OpenList(const std::string& path) {
  sweep_stale_temp_files(path);
  const FileRead read = load_profiles(Profiles, path);
  if (!read.left_unread()) {
    ListFile = path;
    return;
  }
  MessageDlg(MSG_LIST_UNREAD_BEFORE + path + MSG_LIST_UNREAD_MIDDLE +
                 unread_reason(read, PROFILES_MAX_BYTES) + MSG_LIST_UNREAD_AFTER,
             mtWarning, mbOK);
}

// One game at a time: two in one folder would write over each other's settings. One this launcher
// started, or one started otherwise in the game's folder, is running. The game is not waited for;
// the reaper collects it when it ends.
void TForm1::StartEngine() {
  if (reap_engines() > 0 || folder_lock_held_elsewhere(GameFolder + GAME_LOCK_FILE)) {
    ShowMessage(MSG_GAME_RUNNING);
    return;
  }
  // A name read from the file may run on for megabytes: the game gets the call sign a typed name
  // would have been.
  const std::string name = cut_name(Profiles.items[Profiles.selected]);
  if (launch_engine(ProgramFolder + ENGINE_FILE, name, GameFolder) != 0) {
    Application->MessageBox(MSG_ENGINE_FAILED, ERROR_CAPTION, MB_OK | MB_ICONWARNING);
    return;
  }
  EngineReaper.Start();
}

void TForm1::TakeSelection() { Profiles.selected = ListBox1->ItemIndex(); }

// Names are shown cut: one line of any length must not make the list too wide to draw.
void TForm1::ShowProfiles() {
  std::vector<std::string> shown;
  for (const std::string& item : Profiles.items) shown.push_back(shown_name(item));
  ListBox1->SetItems(shown);
  ListBox1->SetItemIndex(Profiles.selected);
}

// A list that cannot be written stays in memory and the launcher goes on; the player hears of
// it once, not again at every launch while the list is the same.
void TForm1::SaveProfiles() {
  if (ListFile.empty()) return;  // the player heard why at the start
  const SaveResult saved = save_profiles(Profiles, ListFile);
  if (saved == SAVED) {
    UnsavedReported.reset();
    return;
  }
  if (UnsavedReported == Profiles.items) return;
  UnsavedReported = Profiles.items;
  const std::string why = saved == SAVE_TOO_LARGE
                              ? MSG_SAVE_TOO_LARGE_BEFORE +
                                    unread_reason({FileRead::TOO_LARGE}, PROFILES_MAX_BYTES) +
                                    MSG_SAVE_TOO_LARGE_AFTER
                              : MSG_SAVE_FAILED_AFTER;
  MessageDlg(MSG_SAVE_FAILED_BEFORE + ListFile + why, mtWarning, mbOK);
}
