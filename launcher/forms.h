#pragma once
// A small form library in the manner of the classic desktop one, on FLTK: a fixed-size form, its
// picture, group boxes, labels, buttons and list box, a timer, and the standard dialogs (input
// box, message box, confirmation). Positions are left, top within the parent, as on the designer.
#include <FL/Fl_Button.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Image.H>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using TNotifyEvent = std::function<void()>;

// A face and its pixel height. The desktop faces map to free faces of the same look.
struct TFont {
  Fl_Font face;
  int height;
};
extern const TFont FONT_MS_SANS_SERIF;  // the form's default font, 11 pixels
extern const TFont FONT_VERDANA_SMALL;  // 8 pixels

// The form: a window with a fixed single border, centred on the screen when shown.
class TForm : public Fl_Double_Window {
 public:
  TForm(int client_width, int client_height, const char* caption);
  TNotifyEvent OnCreate;
  TNotifyEvent OnClose;
  void Show();
  // As the close button does: OnClose, then the form is hidden.
  void Close();

 private:
  static void close_requested(Fl_Widget* window, void*);
};

// A picture stretched over its whole box; nothing but a quiet dark panel while it has none.
class TImage : public Fl_Widget {
 public:
  TImage(Fl_Group* parent, int left, int top, int width, int height);
  bool LoadFromFile(const std::string& path);

 private:
  std::unique_ptr<Fl_Image> picture;
  void draw() override;
};

// An etched frame with its caption set into the top line.
class TGroupBox : public Fl_Group {
 public:
  TGroupBox(Fl_Group* parent, int left, int top, int width, int height, const char* caption);

 private:
  std::string caption;
  void draw() override;
};

class TLabel : public Fl_Box {
 public:
  TLabel(Fl_Group* parent, int left, int top, int width, int height, const char* caption,
         TFont font = FONT_MS_SANS_SERIF);
};

// A push button; an '&' in the caption underlines the next letter, which Alt then presses.
// Space or Enter press the focused button; Enter anywhere presses the Default one, Esc the
// Cancel one.
class TButton : public Fl_Button {
 public:
  TButton(Fl_Group* parent, int left, int top, int width, int height, const char* caption);
  TNotifyEvent OnClick;
  bool Default = false;
  bool Cancel = false;

 private:
  static void clicked(Fl_Widget* button, void*);
  int handle(int event) override;
  void draw() override;
};

// A single-selection list of text items; ItemIndex is 0-based, -1 when nothing is selected.
class TListBox : public Fl_Hold_Browser {
 public:
  TListBox(Fl_Group* parent, int left, int top, int width, int height);
  void SetItems(const std::vector<std::string>& items);
  int ItemIndex() const;
  void SetItemIndex(int index);
};

// Calls OnTimer every Interval seconds from the event loop for as long as it returns true.
class TTimer {
 public:
  double Interval = 1.0;
  std::function<bool()> OnTimer;
  void Start();

 private:
  bool running = false;
  static void tick(void* timer);
};

enum TMsgDlgType { mtWarning, mtConfirmation };
enum TModalResult { mrNone, mrOk, mrCancel, mrYes, mrNo };
enum TMsgDlgButtons { mbOK, mbYesNo };
enum { MB_OK = 0x0, MB_ICONWARNING = 0x30, IDOK = 1 };

class TApplication {
 public:
  std::string Title;
  // The name task bars and docks know every window of the program by (its X window class); set
  // before Initialize.
  std::string WindowClass;
  void Initialize();
  // The picture of every window's icon (a PNG); without it the windows keep the default.
  void LoadIcon(const std::string& path);
  // Fires the form's OnCreate; the first form created is the main form.
  void CreateForm(TForm& form);
  // Shows the main form and runs the event loop until the last window is gone. A stop signal
  // (Ctrl+C, kill, a closed terminal) meanwhile closes the main form as its close button does
  // and then ends the loop, also while a dialog is up. Nothing at all once terminated.
  void Run();
  // Leaves the event loop at once: every window goes away without its close handler.
  void Terminate();
  bool Terminated = false;
  int MessageBox(const std::string& text, const std::string& caption, int flags);

 private:
  TForm* main_form = nullptr;
  void CatchStopSignals();
  static void Stop(int pipe, void*);
};
extern TApplication* Application;

// The standard dialogs (dialogs.cpp, a unit of its own so that tests can answer them).
// The text typed, or the default when the box was cancelled.
std::string InputBox(const std::string& caption, const std::string& prompt,
                     const std::string& default_text);
// A message under the application's title with an OK button.
void ShowMessage(const std::string& text);
TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons);
