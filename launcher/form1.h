#pragma once
// The launcher's only form: the banner, the profile list with Add and Remove, and Launch Game.
#include "forms.h"
#include "profile_list.h"

#include <optional>
#include <string>
#include <vector>

class TForm1 : public TForm {
 public:
  TForm1();

  TImage* Image1;
  TGroupBox* GroupBox1;
  TLabel* Label1;
  TButton* Button1;
  TButton* Button2;
  TListBox* ListBox1;
  TGroupBox* GroupBox2;
  TLabel* Label2;
  TButton* Button3;

  void FormCreate();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void FormClose();

 private:
  std::string ProgramFolder;
  // The list file written at each launch and at the close; "" when there is none to write.
  std::string ListFile;
  // The game's working folder; "" for the launcher's own.
  std::string GameFolder;
  std::string EngineCheck;
  ProfileList Profiles;
  TTimer EngineReaper;
  // The list last reported as not saved, while no save has succeeded since.
  std::optional<std::vector<std::string>> UnsavedReported;

  bool HoldListFolder(const std::string& folder);
  void OpenList(const std::string& path);
  void TakeSelection();
  void ShowProfiles();
  void SaveProfiles();
  void StartEngine();
};

extern TForm1* Form1;
