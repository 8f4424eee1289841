/*
 * Each dialog call first appends itself to the global shown_dialogs. Input boxes and MessageDlg
 * then take the front of their answer queue, or a default when it is empty. The globals outlive a
 * single test, so forget_dialogs has to run before another test counts on them.
 */
#include "answered_dialogs.h"

#include <fstream>
#include <ostream>

#include "install_layout.h"

std::vector<ShownDialog> shown_dialogs;
std::deque<std::string> typed_answers;
std::deque<TModalResult> confirm_answers;

std::ostream& operator<<(std::ostream& out, const ShownDialog& d) {
  // Leaves out list_file, as operator== does, so a failed comparison prints just the fields it
  // compared.
  return out << "{kind " << d.kind << ", caption \"" << d.caption << "\", text \"" << d.text
             << "\", style \"" << d.style << "\"}";
}

void forget_dialogs() {
  shown_dialogs.clear();
  typed_answers.clear();
  confirm_answers.clear();
}

static void record(DialogKind kind, const std::string& caption, const std::string& text,
                   const std::string& style) {
  // Opening at the end makes tellg the file's size. If the file is missing, list stays empty and
  // the read does nothing.
  std::ifstream file(program_folder() + "profiles.cfg", std::ios::binary | std::ios::ate);
  std::string list(file ? std::size_t(file.tellg()) : 0, '\0');
  file.seekg(0);
  file.read(list.data(), std::streamsize(list.size()));
  shown_dialogs.push_back({kind, caption, text, style, list});
}

std::string InputBox(const std::string& caption, const std::string& prompt,
                     const std::string& default_text) {
  record(INPUT_BOX, caption, prompt, "");
  if (typed_answers.empty()) return default_text;
  std::string typed = typed_answers.front();
  typed_answers.pop_front();
  return typed;
}

void ShowMessage(const std::string& text) { record(SHOW_MESSAGE, "", text, ""); }

TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) {
  std::string style = type == mtConfirmation ? "confirmation" : "warning";
  record(MESSAGE_DLG, "", text, style + (buttons == mbYesNo ? " yes/no" : " ok"));
  if (confirm_answers.empty()) return buttons == mbYesNo ? mrNo : mrOk;
  TModalResult answer = confirm_answers.front();
  confirm_answers.pop_front();
  return answer;
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, int flags) {
  // The icon value spans two bits, so both must match: another icon sharing one of them is no
  // warning.
  std::string icon = (flags & MB_ICONWARNING) == MB_ICONWARNING ? "warning icon " : "";
  record(MESSAGE_BOX, caption, text, icon + ((flags & 0xF) == MB_OK ? "ok" : "other buttons"));
  return IDOK;
}
