#pragma once
// The launcher's pilot profiles: the list, its file and the decisions of the form's buttons.
// Plain code without widgets, so that every rule can be checked without a display.
#include <string>
#include <vector>

constexpr int MAX_NAME_CHARS = 10;
constexpr int NO_SELECTION = -1;
inline constexpr const char* PROFILES_FILE = "profiles.cfg";
inline constexpr const char* PROFILES_LINE_END = "\r\n";

struct ProfileList {
  std::vector<std::string> items;  // in the order added, not sorted
  int selected = NO_SELECTION;
};

enum AddResult { ADD_NOTHING, ADD_ADDED, ADD_DUPLICATE };
enum LaunchDecision { LAUNCH_NO_PROFILES, LAUNCH_NO_SELECTION, LAUNCH_MISSING_PARTS, LAUNCH_START };

// A typed name as stored: cut at its first control character (so that it stays one line of the
// file) and to its first MAX_NAME_CHARS UTF-8 characters. Blanks are kept.
std::string cut_name(const std::string& text);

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

// Reading swallows every failure and leaves the list empty; writing returns false on failure.
void load_profiles(ProfileList& list, const std::string& path);
bool save_profiles(const ProfileList& list, const std::string& path);
