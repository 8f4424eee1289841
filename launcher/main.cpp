#include "form1.h"
#include "install_layout.h"

static const char* const APPLICATION_TITLE = "VYA Launcher";
static const char* const ICON_FILE = "vya_icon.png";

int main() {
  Application->Title = APPLICATION_TITLE;
  Application->Initialize();
  Application->LoadIcon(data_folder() + ICON_FILE);
  Form1 = new TForm1();
  Application->CreateForm(*Form1);
  Application->Run();
  return 0;
}
