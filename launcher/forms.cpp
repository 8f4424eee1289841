/*
 * Builds a fixed set of form controls on FLTK and runs the program's event loop. Each control
 * turns its parent-relative place into window coordinates and adds itself to its parent; FLTK's
 * callbacks then go to the handlers set on the form, its buttons and its timers. One static
 * application object remembers the main form. Fonts are mapped in Initialize, OnCreate fires in
 * CreateForm, and Run shows the window unless the program was terminated before. Stop signals
 * enter the same loop through a pipe.
 */
#include "forms.h"

#include <FL/Fl.H>
#include <FL/Fl_JPEG_Image.H>
#include <FL/Fl_PNG_Image.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/fl_draw.H>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>

const TFont FONT_MS_SANS_SERIF = {FL_FREE_FONT, 11};
const TFont FONT_VERDANA_SMALL = {Fl_Font(FL_FREE_FONT + 1), 8};

// The desktop's form face is narrow, so its stand-in is the condensed cut: captions then keep
// to their designed widths. Fontconfig picks the nearest installed face when one is missing.
static const char* const FACE_MS_SANS_SERIF = " DejaVu Sans Condensed";
// The leading space is FLTK's mark for the plain style; a 'B' or 'I' there would ask for bold or
// italic.
static const char* const FACE_VERDANA = " DejaVu Sans";

static const uchar FACE_R = 236, FACE_G = 236, FACE_B = 236;           // button face
static const Fl_Color LIGHT_3D_FACE = fl_rgb_color(250, 250, 250);      // the list's light face
static const Fl_Color HIGHLIGHT = fl_rgb_color(49, 106, 197);           // selected list item
static const Fl_Color SHADOW = fl_rgb_color(160, 160, 160);             // etched frame, dark line
static const Fl_Color BANNER_TOP = fl_rgb_color(16, 12, 32);            // empty banner panel
static const Fl_Color BANNER_BOTTOM = fl_rgb_color(48, 20, 40);

// FLTK widgets place children in window coordinates; the designer places them in the parent's.
static int origin_x(Fl_Group* parent) { return parent->as_window() ? 0 : parent->x(); }
// A window's own y() is its place on the screen, so it counts as 0. A group's y() is already
// within the window: top 32 in a box at 72 gives 104.
static int origin_y(Fl_Group* parent) { return parent->as_window() ? 0 : parent->y(); }

static void apply_font(Fl_Widget* widget, TFont font) {
  widget->labelfont(font.face);
  widget->labelsize(font.height);
}

TForm::TForm(int client_width, int client_height, const char* caption)
    : Fl_Double_Window(client_width, client_height, caption) {
  // A new group stays open and would take in each widget made next; the controls add themselves to
  // the parent they are given instead.
  end();
  size_range(client_width, client_height, client_width, client_height);
  // FLTK's own callback would only hide the window, and OnClose would not run.
  callback(close_requested);
}

void TForm::Show() {
  int sx, sy, sw, sh;
  Fl::screen_work_area(sx, sy, sw, sh, 0);
  position(sx + (sw - w()) / 2, sy + (sh - h()) / 2);
  show();
}

void TForm::Close() {
  // The handler runs while the form is still up, so a dialog it shows keeps the event loop alive.
  if (OnClose) OnClose();
  hide();
}

// Esc does not close the form; the title bar's close button does.
void TForm::close_requested(Fl_Widget* window, void*) {
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
  static_cast<TForm*>(window)->Close();
}

TImage::TImage(Fl_Group* parent, int left, int top, int width, int height)
    : Fl_Widget(origin_x(parent) + left, origin_y(parent) + top, width, height) {
  parent->add(this);
}

bool TImage::LoadFromFile(const std::string& path) {
  Fl_JPEG_Image file(path.c_str());
  // A failed load leaves the picture as it was; with none, draw paints the panel.
  if (file.fail() || file.w() <= 0 || file.h() <= 0) return false;
  Fl_RGB_Image::RGB_scaling(FL_RGB_SCALING_BILINEAR);
  // The scaled copy belongs to the control, as the loaded file goes away on return. It fills the
  // box whatever the picture's proportions.
  picture.reset(file.copy(w(), h()));
  redraw();
  return true;
}

void TImage::draw() {
  if (picture) {
    picture->draw(x(), y());
    return;
  }
  for (int row = 0; row < h(); ++row) {
    // The weight is the share of the bottom colour: of 65 rows, row 0 gets 0, row 32 a half and
    // row 64 all of it. The max keeps a one-row box from dividing by zero.
    fl_color(fl_color_average(BANNER_BOTTOM, BANNER_TOP, float(row) / float(std::max(1, h() - 1))));
    fl_xyline(x(), y() + row, x() + w() - 1);
  }
}

// The caption is kept here and not set as the FLTK label, which the parent would draw a second
// time, outside the box.
TGroupBox::TGroupBox(Fl_Group* parent, int left, int top, int width, int height,
                     const char* caption)
    : Fl_Group(origin_x(parent) + left, origin_y(parent) + top, width, height),
      caption(caption) {
  end();
  apply_font(this, FONT_MS_SANS_SERIF);
  parent->add(this);
}

void TGroupBox::draw() {
  // When only a child changed, the background and frame still stand and are not painted again.
  if (damage() & ~FL_DAMAGE_CHILD) {
    fl_color(color());
    fl_rectf(x(), y(), w(), h());
    fl_font(labelfont(), labelsize());
    // The frame's top line runs through the middle of the caption's height. Right and bottom stop
    // a pixel short to leave room for the white line: a box 353 wide at 0 has its dark edge at 351
    // and the white at 352.
    int top = y() + fl_height() / 2;
    int left = x(), right = x() + w() - 2, bottom = y() + h() - 2;
    fl_color(SHADOW);
    fl_rect(left, top, right - left + 1, bottom - top + 1);
    fl_color(FL_WHITE);
    fl_xyline(left + 1, top + 1, right - 1);
    fl_yxline(left + 1, top + 1, bottom - 1);
    fl_xyline(left, bottom + 1, right + 1);
    fl_yxline(right + 1, top, bottom + 1);
    if (!caption.empty()) {
      int tw = 0, th = 0;
      fl_measure(caption.c_str(), tw, th, 0);
      fl_color(color());
      // Blanks the frame behind the caption, with two pixels to spare on either side of the text.
      fl_rectf(x() + 6, y(), tw + 4, fl_height());
      fl_color(labelcolor());
      fl_draw(caption.c_str(), x() + 8, y() + fl_height() - fl_descent());
    }
  }
  draw_children();
}

// FLTK keeps the caption's pointer, not a copy, so the text must outlive the label.
TLabel::TLabel(Fl_Group* parent, int left, int top, int width, int height, const char* caption,
               TFont font)
    : Fl_Box(origin_x(parent) + left, origin_y(parent) + top, width, height, caption) {
  apply_font(this, font);
  align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_NOWRAP);
  parent->add(this);
}

// The Alt letter of a caption such as "&Add": FL_ALT plus that letter in lower case.
static int alt_shortcut(const char* caption) {
  const char* amp = caption ? std::strchr(caption, '&') : nullptr;
  // No '&', one at the very end, or a first one doubled as "&&" gives 0, which means no shortcut.
  if (!amp || !amp[1] || amp[1] == '&') return 0;
  return FL_ALT | std::tolower(static_cast<unsigned char>(amp[1]));
}

TButton::TButton(Fl_Group* parent, int left, int top, int width, int height, const char* caption)
    : Fl_Button(origin_x(parent) + left, origin_y(parent) + top, width, height, caption) {
  apply_font(this, FONT_MS_SANS_SERIF);
  shortcut(alt_shortcut(caption));
  callback(clicked);
  parent->add(this);
}

void TButton::clicked(Fl_Widget* button, void*) {
  TButton* self = static_cast<TButton*>(button);
  if (self->OnClick) self->OnClick();
}

int TButton::handle(int event) {
  int key = Fl::event_key();
  bool enter = key == FL_Enter || key == FL_KP_Enter;
  // The focused button gets Enter as a keyboard event; only a key that no widget took comes round
  // as a shortcut, so focus wins over Default. Space falls through to FLTK's own handling.
  bool press = (event == FL_KEYBOARD && enter && Fl::focus() == this) ||
               (event == FL_SHORTCUT && ((enter && Default) || (key == FL_Escape && Cancel)));
  if (!press) return Fl_Button::handle(event);
  simulate_key_action();
  do_callback();
  return 1;
}

void TButton::draw() {
  Fl_Button::draw();
  if (Default) {
    fl_color(SHADOW);
    fl_rect(x(), y(), w(), h());
  }
}

TListBox::TListBox(Fl_Group* parent, int left, int top, int width, int height)
    : Fl_Hold_Browser(origin_x(parent) + left, origin_y(parent) + top, width, height) {
  box(FL_THIN_DOWN_BOX);
  color(LIGHT_3D_FACE);
  selection_color(HIGHLIGHT);
  textfont(FONT_MS_SANS_SERIF.face);
  textsize(FONT_MS_SANS_SERIF.height);
  format_char(0);  // a name starting with '@' is a name, not a format code
  column_char(0);
  has_scrollbar(Fl_Browser_::VERTICAL);
  parent->add(this);
}

void TListBox::SetItems(const std::vector<std::string>& items) {
  // Clearing also drops the selection, so a caller that wants one must set it again afterwards.
  clear();
  for (const std::string& item : items) add(item.c_str());
}

// FLTK counts lines from 1 and gives 0 for none: the third line is 2 here, no selection -1.
int TListBox::ItemIndex() const { return value() - 1; }

void TListBox::SetItemIndex(int index) {
  if (index < 0 || index >= size()) {
    deselect();
    return;
  }
  select(index + 1);
  middleline(index + 1);
}

void TTimer::Start() {
  // A second Start while a tick is due would queue another one beside it.
  if (running) return;
  running = true;
  Fl::add_timeout(Interval, tick, this);
}

void TTimer::tick(void* data) {
  TTimer* timer = static_cast<TTimer*>(data);
  if (timer->OnTimer && timer->OnTimer())
    Fl::repeat_timeout(timer->Interval, tick, data);
  else
    timer->running = false;
}

static TApplication the_application;
TApplication* Application = &the_application;

void TApplication::Initialize() {
  Fl::scheme("gtk+");
  Fl::background(FACE_R, FACE_G, FACE_B);
  Fl::set_font(FONT_MS_SANS_SERIF.face, FACE_MS_SANS_SERIF);
  Fl::set_font(FONT_VERDANA_SMALL.face, FACE_VERDANA);
  Fl::visible_focus(1);
  if (!WindowClass.empty()) Fl_Window::default_xclass(WindowClass.c_str());
}

void TApplication::LoadIcon(const std::string& path) {
  Fl_PNG_Image icon(path.c_str());
  // FLTK copies the icon, so the local picture may go.
  if (!icon.fail() && icon.w() > 0) Fl_Window::default_icon(&icon);
}

void TApplication::CreateForm(TForm& form) {
  if (!main_form) main_form = &form;
  if (form.OnCreate) form.OnCreate();
}

void TApplication::Run() {
  // OnCreate may already have terminated the program; showing the form now would bring it back.
  if (!main_form || Terminated) return;
  main_form->iconlabel(Title.c_str());
  CatchStopSignals();
  main_form->Show();
  Fl::run();
}

// A signal handler may do little but write: the stop reaches the event loop through a pipe.
static int stop_pipe[2] = {-1, -1};

static void on_stop_signal(int) {
  // The signal may interrupt code that is about to read errno, and write can change it.
  const int saved_errno = errno;
  const char stop = 0;
  [[maybe_unused]] ssize_t written = write(stop_pipe[1], &stop, 1);  // a full pipe holds one already
  errno = saved_errno;
}

void TApplication::CatchStopSignals() {
  // Close-on-exec keeps the pipe out of a started game, and non-blocking keeps the handler from
  // hanging on a full pipe. Without a pipe the signals keep their default action.
  if (pipe2(stop_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  Fl::add_fd(stop_pipe[0], FL_READ, Stop);
  struct sigaction action = {};
  action.sa_handler = on_stop_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int stop_signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(stop_signal, &action, nullptr);
}

// A dialog that is up goes away with its close result; a second stop while the close handler
// still shows a dialog of its own ends that one too.
void TApplication::Stop(int pipe, void*) {
  char stops[64];
  // Empties the pipe, or the loop would be called again for the same stop; several waiting signals
  // count as one.
  while (read(pipe, stops, sizeof stops) > 0) {
  }
  TForm* form = Application->main_form;
  // Close comes before Terminate because only Close runs OnClose. A form already hidden has had
  // its turn.
  if (form->shown()) form->Close();
  Application->Terminate();
}

void TApplication::Terminate() {
  // Set before the windows go, so code that resumes after a dialog can see that the program is
  // ending.
  Terminated = true;
  while (Fl_Window* window = Fl::first_window()) window->hide();
}
