#include "form1.h"
#include "install_layout.h"

static const char* const APPLICATION_TITLE = "VYA Launcher";
// The game's window is known by the same name, and the desktop entry's StartupWMClass names it.
static const char* const WINDOW_CLASS = "VYA";
static const char* const ICON_FILE = "vya_icon.png";

int main() {
  Application->Title = APPLICATION_TITLE;
  Application->WindowClass = WINDOW_CLASS;
  Application->Initialize();
  Application->LoadIcon(data_folder() + ICON_FILE);
  Form1 = new TForm1();
  Application->CreateForm(*Form1);
  Application->Run();
  return 0;
}
