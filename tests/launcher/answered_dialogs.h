#pragma once
// The form library's standard dialogs replaced for tests: each call is recorded with what the
// list file held at that moment, and answered from the queues below.
#include <deque>
#include <string>
#include <vector>

#include "forms.h"

enum DialogKind { INPUT_BOX, SHOW_MESSAGE, MESSAGE_DLG, MESSAGE_BOX };

struct ShownDialog {
  DialogKind kind;
  std::string caption;  // InputBox and MessageBox only
  std::string text;     // the prompt of an InputBox
  // MessageDlg: "confirmation yes/no", "warning ok"…; MessageBox: "warning icon ok", "ok"…
  std::string style;
  std::string list_file = "";  // profiles.cfg of the program folder when the dialog came up
  bool operator==(const ShownDialog& o) const {
    return kind == o.kind && caption == o.caption && text == o.text && style == o.style;
  }
};
std::ostream& operator<<(std::ostream& out, const ShownDialog& d);

extern std::vector<ShownDialog> shown_dialogs;
// Typed into the next input boxes; an empty queue cancels the box.
extern std::deque<std::string> typed_answers;
// Given to the next confirmations; an empty queue closes them with their last button.
extern std::deque<TModalResult> confirm_answers;

void forget_dialogs();
