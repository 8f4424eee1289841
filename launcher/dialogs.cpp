// The standard dialogs of the form library: input box, message box and confirmation, built on
// demand, centred on the screen and modal.
#include "forms.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/fl_draw.H>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

// Standard dialog geometry in pixels.
static const int DLG_MARGIN = 12;
static const int DLG_ICON = 32;
static const int DLG_GAP = 12;
static const int DLG_BUTTON_W = 75;
static const int DLG_BUTTON_H = 25;
static const int DLG_BUTTON_GAP = 6;
static const int DLG_MIN_TEXT_W = 120;
static const int INPUT_BOX_W = 270;
static const int INPUT_H = 21;

// The values index the two arrays of 3 in icon_image, so a new icon needs them enlarged. ICON_NONE
// gets no icon box and is never drawn.
enum DialogIcon { ICON_NONE, ICON_WARNING, ICON_QUESTION };

static const Fl_Color WARNING_FILL = fl_rgb_color(250, 200, 40);
static const Fl_Color WARNING_EDGE = fl_rgb_color(170, 120, 0);
static const Fl_Color QUESTION_FILL = fl_rgb_color(49, 106, 197);
static const Fl_Color QUESTION_EDGE = fl_rgb_color(25, 60, 130);
// Samples per pixel in each direction: 4 x 4 gives 16 per pixel.
static const int ICON_SUPERSAMPLING = 4;
static const int ICON_EDGE_WIDTH = 1;

// Which part of the icon a point (in icon pixels) falls in: 0 outside, 1 edge, 2 fill.
static int icon_part(DialogIcon icon, double px, double py) {
  const double c = DLG_ICON / 2.0;
  if (icon == ICON_QUESTION) {
    double d = std::hypot(px - c, py - c);
    // With a 32 pixel icon c is 16, so the fill reaches radius 14 and the edge radius 15.
    return d <= c - 1 - ICON_EDGE_WIDTH ? 2 : d <= c - 1 ? 1 : 0;
  }
  // Warning triangle, apex up: distance inside each of its three sides.
  const double top = 2, bottom = DLG_ICON - 3, half = (DLG_ICON - 4) / 2.0;
  // The length of a slanted side, here hypot(27, 14), about 30.4. Dividing by it turns the cross
  // products below into distances in pixels, positive inside the triangle.
  double slope = std::hypot(bottom - top, half);
  double inside_bottom = bottom - py;
  double inside_left = ((py - top) * half - (c - px) * (bottom - top)) / slope;
  double inside_right = ((py - top) * half - (px - c) * (bottom - top)) / slope;
  // The nearest side decides. At (16, 20) the distances are 9 to the bottom and about 8.3 to each
  // slanted side, so the point is fill; within 1 pixel of a side it would be edge.
  double inside = std::min({inside_bottom, inside_left, inside_right});
  return inside >= ICON_EDGE_WIDTH ? 2 : inside >= 0 ? 1 : 0;
}

// Smooth edges by supersampling; the pixels stay alive as long as the image.
static Fl_RGB_Image* icon_image(DialogIcon icon) {
  static std::vector<uchar> pixels[3];
  static std::unique_ptr<Fl_RGB_Image> images[3];
  // Each icon is computed once, at its first drawing. The image refers to the vector's bytes
  // without copying them, so the vector must not be resized afterwards.
  if (images[icon]) return images[icon].get();
  Fl_Color fill = icon == ICON_WARNING ? WARNING_FILL : QUESTION_FILL;
  Fl_Color edge = icon == ICON_WARNING ? WARNING_EDGE : QUESTION_EDGE;
  pixels[icon].assign(DLG_ICON * DLG_ICON * 4, 0);
  const int n = ICON_SUPERSAMPLING;
  for (int y = 0; y < DLG_ICON; ++y) {
    for (int x = 0; x < DLG_ICON; ++x) {
      double sum[3] = {0, 0, 0};
      int covered = 0;
      for (int sy = 0; sy < n; ++sy) {
        for (int sx = 0; sx < n; ++sx) {
          // The half step puts the samples at the centres of their cells: 0.125, 0.375, 0.625 and
          // 0.875 of a pixel.
          int part = icon_part(icon, x + (sx + 0.5) / n, y + (sy + 0.5) / n);
          if (!part) continue;
          uchar r, g, b;
          Fl::get_color(part == 2 ? fill : edge, r, g, b);
          sum[0] += r, sum[1] += g, sum[2] += b;
          ++covered;
        }
      }
      uchar* p = &pixels[icon][(y * DLG_ICON + x) * 4];
      // The colour is averaged over the covered samples only, so a rim pixel is not darkened by
      // the empty ones; their share goes into alpha, where 8 of 16 gives 127. A pixel with none
      // covered stays all zero, and the division is skipped.
      for (int k = 0; k < 3 && covered; ++k) p[k] = uchar(sum[k] / covered + 0.5);
      p[3] = uchar(255 * covered / (n * n));
    }
  }
  images[icon] = std::make_unique<Fl_RGB_Image>(pixels[icon].data(), DLG_ICON, DLG_ICON, 4);
  return images[icon].get();
}

class DialogIconBox : public Fl_Widget {
 public:
  DialogIconBox(int x, int y, DialogIcon icon) : Fl_Widget(x, y, DLG_ICON, DLG_ICON), icon(icon) {}

 private:
  DialogIcon icon;
  void draw() override {
    icon_image(icon)->draw(x(), y());
    fl_font(FL_HELVETICA_BOLD, icon == ICON_WARNING ? 18 : 22);
    fl_color(icon == ICON_WARNING ? FL_BLACK : FL_WHITE);
    const char* mark = icon == ICON_WARNING ? "!" : "?";
    // The triangle is wider towards its base, so its mark sits 3 pixels below the middle of the
    // box.
    int shift = icon == ICON_WARNING ? 3 : 0;
    fl_draw(mark, x(), y() + shift, w(), h(), FL_ALIGN_CENTER, nullptr, 0);
  }
};

// Text drawn as it stands (no '@' symbols, no '&' underlines), wrapped at its box's width.
class DialogText : public Fl_Widget {
 public:
  DialogText(int x, int y, int w, int h, const std::string& text)
      : Fl_Widget(x, y, w, h), text(text) {}

 private:
  std::string text;
  void draw() override {
    fl_font(FONT_MS_SANS_SERIF.face, FONT_MS_SANS_SERIF.height);
    fl_color(FL_FOREGROUND_COLOR);
    fl_draw(text.c_str(), x(), y(), w(), h(), FL_ALIGN_LEFT | FL_ALIGN_WRAP | FL_ALIGN_INSIDE,
            nullptr, 0);
  }
};

struct DialogButton {
  const char* caption;
  TModalResult result;
};

// Shared by all dialogs: run_dialog presets it, close_dialog overwrites it, and run_dialog returns
// it once the window is hidden.
static TModalResult dialog_result = mrNone;

static void close_dialog(Fl_Widget* dialog, TModalResult result) {
  dialog_result = result;
  dialog->hide();
}

// A row of buttons centred at the given height; the first is the Default one, the last Cancel.
static void add_button_row(Fl_Double_Window* dialog, int top,
                           const std::vector<DialogButton>& buttons) {
  int count = int(buttons.size());
  // Two buttons take 2 * 75 + 6 = 156 pixels, so in the 270 pixel input box the row starts at 57.
  int row = count * DLG_BUTTON_W + (count - 1) * DLG_BUTTON_GAP;
  int left = (dialog->w() - row) / 2;
  for (int i = 0; i < count; ++i) {
    TButton* button = new TButton(dialog, left + i * (DLG_BUTTON_W + DLG_BUTTON_GAP), top,
                                  DLG_BUTTON_W, DLG_BUTTON_H, buttons[i].caption);
    TModalResult result = buttons[i].result;
    button->OnClick = [dialog, result] { close_dialog(dialog, result); };
    // A single button is both Default and Cancel.
    button->Default = i == 0;
    button->Cancel = i == count - 1;
  }
}

// Shows the dialog centred and modal until a button or the close button ends it.
static TModalResult run_dialog(Fl_Double_Window* dialog, TModalResult close_result,
                               Fl_Widget* focus) {
  int sx, sy, sw, sh;
  Fl::screen_work_area(sx, sy, sw, sh, 0);
  dialog->position(sx + (sw - dialog->w()) / 2, sy + (sh - dialog->h()) / 2);
  // Equal minimum and maximum sizes keep the user from resizing the window.
  dialog->size_range(dialog->w(), dialog->h(), dialog->w(), dialog->h());
  // Replaces the window's own close action. A lambda without captures is needed for a plain
  // callback pointer, so the result travels as the callback's pointer argument.
  dialog->callback([](Fl_Widget* w, void* result) {
    close_dialog(w, TModalResult(reinterpret_cast<intptr_t>(result)));
  }, reinterpret_cast<void*>(intptr_t(close_result)));
  dialog_result = close_result;
  // Must come before show(), which is when the window takes up its modal state.
  dialog->set_modal();
  dialog->show();
  if (focus) focus->take_focus();
  while (dialog->shown()) Fl::wait();
  return dialog_result;
}

static TModalResult message_dialog(const std::string& caption, const std::string& text,
                                   DialogIcon icon, const std::vector<DialogButton>& buttons) {
  int sx, sy, sw, sh;
  Fl::screen_work_area(sx, sy, sw, sh, 0);
  int text_left = DLG_MARGIN + (icon == ICON_NONE ? 0 : DLG_ICON + DLG_GAP);
  int max_text_w = sw / 2;
  // fl_measure uses the current font, so it must be the one DialogText draws with, or the text
  // would wrap differently from its measured box.
  fl_font(FONT_MS_SANS_SERIF.face, FONT_MS_SANS_SERIF.height);
  // On the way in tw is the width to wrap at; fl_measure replaces it with the width the text
  // really takes.
  int tw = max_text_w, th = 0;
  fl_measure(text.c_str(), tw, th, 0);
  tw = std::max(tw, DLG_MIN_TEXT_W);
  int count = int(buttons.size());
  int row_w = count * DLG_BUTTON_W + (count - 1) * DLG_BUTTON_GAP;
  // A 100 pixel text beside an icon counts as 120 from 56, which is 176; that beats the 156 of two
  // buttons, and the margin makes the window 188 wide.
  int width = std::min(sw, std::max(text_left + tw, row_w) + DLG_MARGIN);
  int body_h = std::max(th, icon == ICON_NONE ? 0 : DLG_ICON);
  int height = DLG_MARGIN + body_h + DLG_GAP + DLG_BUTTON_H + DLG_MARGIN;

  std::unique_ptr<Fl_Double_Window> dialog(new Fl_Double_Window(width, height));
  // Ends the group the constructor opened, so widgets join only where they are added explicitly.
  // The window owns its children and deletes them with itself.
  dialog->end();
  dialog->box(FL_THIN_UP_BOX);
  dialog->copy_label(caption.c_str());
  if (icon != ICON_NONE) dialog->add(new DialogIconBox(DLG_MARGIN, DLG_MARGIN, icon));
  dialog->add(new DialogText(text_left, DLG_MARGIN + (body_h - th) / 2, tw, th, text));
  add_button_row(dialog.get(), DLG_MARGIN + body_h + DLG_GAP, buttons);
  // The buttons were added last, so counting back finds the first one, the default. Anything added
  // after the row would break this.
  Fl_Widget* default_button = dialog->child(dialog->children() - count);
  // Closing the window counts as the last button: No in a Yes/No question.
  return run_dialog(dialog.get(), buttons.back().result, default_button);
}

// Cancel and the close button return default_text, so the caller cannot tell them from an OK on
// unchanged text.
std::string InputBox(const std::string& caption, const std::string& prompt,
                     const std::string& default_text) {
  const int label_h = FONT_MS_SANS_SERIF.height + 2;
  const int input_top = DLG_MARGIN + label_h + 4;
  const int buttons_top = input_top + INPUT_H + DLG_GAP;
  std::unique_ptr<Fl_Double_Window> dialog(
      new Fl_Double_Window(INPUT_BOX_W, buttons_top + DLG_BUTTON_H + DLG_MARGIN));
  dialog->end();
  dialog->box(FL_THIN_UP_BOX);
  dialog->copy_label(caption.c_str());
  dialog->add(new DialogText(DLG_MARGIN, DLG_MARGIN, INPUT_BOX_W - 2 * DLG_MARGIN, label_h, prompt));
  Fl_Input* input = new Fl_Input(DLG_MARGIN, input_top, INPUT_BOX_W - 2 * DLG_MARGIN, INPUT_H);
  input->box(FL_THIN_DOWN_BOX);
  input->textfont(FONT_MS_SANS_SERIF.face);
  input->textsize(FONT_MS_SANS_SERIF.height);
  input->value(default_text.c_str());
  dialog->add(input);
  add_button_row(dialog.get(), buttons_top, {{"OK", mrOk}, {"Cancel", mrCancel}});
  // The cursor goes to the end and the mark to 0, which selects the whole default so that typing
  // replaces it.
  input->position(input->size(), 0);
  if (run_dialog(dialog.get(), mrCancel, input) != mrOk) return default_text;
  return input->value();
}

void ShowMessage(const std::string& text) {
  message_dialog(Application->Title, text, ICON_NONE, {{"OK", mrOk}});
}

TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) {
  const char* caption = type == mtConfirmation ? "Confirm" : "Warning";
  DialogIcon icon = type == mtConfirmation ? ICON_QUESTION : ICON_WARNING;
  // Only mbYesNo gets two buttons; any other set is shown with a single OK.
  if (buttons == mbYesNo) return message_dialog(caption, text, icon, {{"&Yes", mrYes}, {"&No", mrNo}});
  return message_dialog(caption, text, icon, {{"OK", mrOk}});
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, int flags) {
  // The masked flags are compared whole, so a value sharing only some of the warning's bits shows
  // no icon.
  DialogIcon icon = (flags & MB_ICONWARNING) == MB_ICONWARNING ? ICON_WARNING : ICON_NONE;
  message_dialog(caption, text, icon, {{"OK", mrOk}});
  return IDOK;
}
