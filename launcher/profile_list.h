#pragma once
// The launcher's pilot profiles: the list, its file and the decisions of the form's buttons.
// Plain code without widgets, so that every rule can be checked without a display.
#include <cstddef>
#include <string>
#include <vector>

#include "safe_file.h"

constexpr int MAX_NAME_CHARS = 10;
// A name read from the file may be of any length; the form shows this much of it.
constexpr int MAX_SHOWN_CHARS = 40;
// Far more than any player's pilots: a larger file is a device's or a runaway program's, and is
// neither read nor written over; nor is a list saved that would be larger.
constexpr std::size_t PROFILES_MAX_BYTES = 64 * 1024 * 1024;
constexpr int NO_SELECTION = -1;
inline constexpr const char* PROFILES_FILE = "profiles.cfg";
inline constexpr const char* PROFILES_LINE_END = "\r\n";

struct ProfileList {
  std::vector<std::string> items;  // in the order added, not sorted
  int selected = NO_SELECTION;
};

enum AddResult { ADD_NOTHING, ADD_ADDED, ADD_DUPLICATE };
enum SaveResult { SAVED, SAVE_FAILED, SAVE_TOO_LARGE };
enum LaunchDecision { LAUNCH_NO_PROFILES, LAUNCH_NO_SELECTION, LAUNCH_MISSING_PARTS, LAUNCH_START };

// A typed name as stored, and any name as the game is started with it: cut at its first control
// character (so that it stays one line of the file) and to its first MAX_NAME_CHARS UTF-8
// characters. Blanks are kept.
std::string cut_name(const std::string& text);

// A listed name as the form shows it: its first MAX_SHOWN_CHARS characters, an ellipsis after
// a cut. The list and its file keep the whole name.
std::string shown_name(const std::string& name);

// Equal when equal after turning ASCII letters to lower case.
bool same_name(const std::string& a, const std::string& b);

// Add: append the cut text unless it is empty or already listed; then select the last item.
AddResult add_profile(ProfileList& list, const std::string& text);

// Remove after the question was answered: delete the selected item on yes; clear the selection.
void remove_selected(ProfileList& list, bool confirmed);

// Launch Game after the list was written: what to do with the list as it stands.
LaunchDecision launch_decision(const ProfileList& list, bool engine_present);

// The file's text: a line ends at CR, LF or CRLF, every line (an empty one too) is an item, a
// last line without an end is read. Written back with CRLF after every item.
std::vector<std::string> parse_profiles(const std::string& text);
std::string format_profiles(const std::vector<std::string>& items);

// Reading leaves the list empty unless the whole file is read: no file, or a pipe or a device in
// its place, is no list; a file that could not be read whole is reported, to be left alone.
// Writing replaces the file whole; anything but SAVED leaves it as it was, and a list whose
// file would be over PROFILES_MAX_BYTES is not written (it could not be read back).
FileRead load_profiles(ProfileList& list, const std::string& path);
SaveResult save_profiles(const ProfileList& list, const std::string& path);
