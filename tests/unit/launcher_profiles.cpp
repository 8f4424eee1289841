// The launcher's profile list: the file format, adding, removing and the launch decision.
#include "profile_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using Items = std::vector<std::string>;

namespace {

struct TempFolder {
  fs::path path;
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "vya_profiles_XXXXXX").string();
    // mkdtemp fills in the XXXXXX inside the string's own buffer, giving each test a folder that
    // no other one shares.
    path = mkdtemp(pattern.data());
  }
  ~TempFolder() { fs::remove_all(path); }
};

std::string read_file(const fs::path& path) {
  // Binary mode keeps the line ends as they are on disk, which the tests compare byte by byte.
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void write_file(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Directory order is unspecified, so the names are sorted before comparing. Tests use this to show
// that a save leaves nothing beside the list itself.
Items folder_entries(const fs::path& folder) {
  Items names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// CRLF is one end, while CR or LF alone is one each: in "Ace\n\rBlue" the LF ends Ace and the CR
// ends an empty line. An end closes a line and does not open another, so "\r\n" gives one empty
// item and not two.
TEST(LauncherProfiles, ParsesEveryLineEndAndKeepsEmptyLines) {
  struct Case {
    const char* what;
    std::string text;
    Items items;
  } cases[] = {
      {"empty file", "", {}},
      {"CRLF", "Ace\r\nBlue Two\r\n", {"Ace", "Blue Two"}},
      {"LF only", "Ace\nBlue Two\n", {"Ace", "Blue Two"}},
      {"CR only", "Ace\rBlue Two\r", {"Ace", "Blue Two"}},
      {"last line without an end", "Ace\r\nBlue", {"Ace", "Blue"}},
      {"empty middle line", "Ace\r\n\r\nBlue\r\n", {"Ace", "", "Blue"}},
      {"LF then CR are two ends", "Ace\n\rBlue", {"Ace", "", "Blue"}},
      {"a single line end", "\r\n", {""}},
      {"blanks kept", "  Ace \r\n", {"  Ace "}},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_profiles(c.text), c.items) << c.what;
}

TEST(LauncherProfiles, WritesCrlfAfterEveryItemAndReadsItBack) {
  TempFolder dir;
  fs::path file = dir.path / PROFILES_FILE;
  ProfileList list;
  list.items = {"Ace", "", "Blue Two"};
  ASSERT_EQ(save_profiles(list, file.string()), SAVED);
  EXPECT_EQ(read_file(file), "Ace\r\n\r\nBlue Two\r\n");
  EXPECT_EQ(folder_entries(dir.path), Items{PROFILES_FILE});

  ProfileList loaded;
  // A selection left from before the load; it must be cleared even though index 2 exists in the
  // list just read.
  loaded.selected = 2;
  load_profiles(loaded, file.string());
  EXPECT_EQ(loaded.items, list.items);
  EXPECT_EQ(loaded.selected, NO_SELECTION);
}

TEST(LauncherProfiles, FirstStartWithoutFileThenLaunchWritesEmptyFile) {
  TempFolder dir;
  fs::path file = dir.path / PROFILES_FILE;
  ProfileList list;
  // A missing file loads as an empty list, the normal state on a first start.
  load_profiles(list, file.string());
  EXPECT_TRUE(list.items.empty());
  EXPECT_EQ(list.selected, NO_SELECTION);

  // Saving an empty list still creates the file, with zero bytes in it, and the launch decision
  // goes by the list rather than by the file.
  ASSERT_EQ(save_profiles(list, file.string()), SAVED);
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(read_file(file), "");
  EXPECT_EQ(launch_decision(list, true), LAUNCH_NO_PROFILES);
}

TEST(LauncherProfiles, UnreadableOrUnwritableFileIsSwallowed) {
  TempFolder dir;
  ProfileList list;
  list.items = {"stale"};
  // The failed read empties the list instead of leaving the old items in it.
  load_profiles(list, dir.path.string());  // a folder, not a file
  EXPECT_TRUE(list.items.empty());
  // The save does not create the missing parent folder; it reports the failure through its result.
  EXPECT_EQ(save_profiles(list, (dir.path / "missing" / PROFILES_FILE).string()), SAVE_FAILED);
}

// Thousands of pilots are a list like any other, read and written whole.
TEST(LauncherProfiles, ALongListIsReadWholeAndSavedWhole) {
  TempFolder dir;
  fs::path file = dir.path / PROFILES_FILE;
  Items names;
  std::string text;
  // These names come to 2,288,890 bytes with LF ends and 2,488,890 once saved with CRLF.
  // PROFILES_MAX_BYTES has to stay at or above the second figure for this test to pass.
  for (int i = 0; i < 200000; ++i) {
    names.push_back("Pilot" + std::to_string(i));
    text += names.back() + "\n";
  }
  write_file(file, text);
  ProfileList list;
  EXPECT_EQ(load_profiles(list, file.string()).outcome, FileRead::WHOLE);
  EXPECT_EQ(list.items, names);
  ASSERT_EQ(save_profiles(list, file.string()), SAVED);
  // Cleared so that the comparison below can only be met by what the second load read.
  list.items.clear();
  load_profiles(list, file.string());
  EXPECT_EQ(list.items, names);
}

// A file too large to be a list is not read, and no list is written that could not be read back:
// here lines that end in LF alone, the limit exactly, grow by one byte each when written.
TEST(LauncherProfiles, NoListOverTheLimitIsReadOrWritten) {
  TempFolder dir;
  fs::path file = dir.path / PROFILES_FILE;
  write_file(file, "Ace\r\n");
  // Resizing stretches the small file to one byte over the limit without building that much text.
  fs::resize_file(file, PROFILES_MAX_BYTES + 1);
  ProfileList list;
  list.items = {"stale"};
  EXPECT_EQ(load_profiles(list, file.string()).outcome, FileRead::TOO_LARGE);
  EXPECT_TRUE(list.items.empty());

  // Each line is half the limit once its LF is counted, so two make the limit exactly, provided it
  // is even; the assertion on the file size checks that. Written with CRLF they would take two
  // bytes more than allowed.
  const std::string half(PROFILES_MAX_BYTES / 2 - 1, 'x');
  write_file(file, half + "\n" + half + "\n");
  ASSERT_EQ(fs::file_size(file), PROFILES_MAX_BYTES);
  EXPECT_EQ(load_profiles(list, file.string()).outcome, FileRead::WHOLE);
  EXPECT_EQ(list.items.size(), 2u);
  EXPECT_EQ(save_profiles(list, file.string()), SAVE_TOO_LARGE);
  // The refused save left the old file at its full size, and the next check finds no second file
  // beside it.
  EXPECT_EQ(fs::file_size(file), PROFILES_MAX_BYTES);
  EXPECT_EQ(folder_entries(dir.path), Items{PROFILES_FILE});
}

TEST(LauncherProfiles, RewritingKeepsTheOldFilesPermissionBits) {
  TempFolder dir;
  fs::path file = dir.path / PROFILES_FILE;
  write_file(file, "Ace\r\n");
  // This is 0640, which differs from the 0644 that a new file gets under the common umask 022, so
  // a save that lost the old bits would show there.
  const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(file, mode);
  ProfileList list;
  list.items = {"Ace", "Blue"};
  ASSERT_EQ(save_profiles(list, file.string()), SAVED);
  EXPECT_EQ(read_file(file), "Ace\r\nBlue\r\n");
  EXPECT_EQ(fs::status(file).permissions(), mode);
  EXPECT_EQ(folder_entries(dir.path), Items{PROFILES_FILE});
}

TEST(LauncherProfiles, ALineOfAnyLengthIsKeptWholeAndShownCut) {
  TempFolder dir;
  fs::path file = dir.path / PROFILES_FILE;
  // 307,200 characters on one line. The cut to forty applies only to what shown_name returns; the
  // stored item and the saved file keep the full line.
  const std::string long_line(300 * 1024, 'x');
  const std::string text = "Ace\r\n" + long_line + "\r\nBlue\r\n";
  write_file(file, text);
  ProfileList list;
  load_profiles(list, file.string());
  ASSERT_EQ(list.items, (Items{"Ace", long_line, "Blue"}));
  EXPECT_EQ(shown_name(list.items[1]), std::string(40, 'x') + "\xE2\x80\xA6");
  ASSERT_EQ(save_profiles(list, file.string()), SAVED);
  EXPECT_EQ(read_file(file), text);
}

TEST(LauncherProfiles, ShownNamesAreCutToFortyCharactersWithAnEllipsis) {
  const std::string euro = "\xE2\x82\xAC", ellipsis = "\xE2\x80\xA6";
  std::string euros40, euros41;
  // Forty of these take 120 bytes, so a limit counted in bytes would cut a name that is allowed to
  // stay whole.
  for (int i = 0; i < 40; ++i) euros40 += euro;
  euros41 = euros40 + euro;
  struct Case {
    const char* what;
    std::string name, shown;
  } cases[] = {
      {"short", "Ace", "Ace"},
      {"empty", "", ""},
      {"forty", std::string(40, 'a'), std::string(40, 'a')},
      {"forty-one", std::string(41, 'a'), std::string(40, 'a') + ellipsis},
      {"characters, not bytes", euros40, euros40},
      {"a wide character is not split", euros41, euros40 + ellipsis},
      // Stray continuation bytes are one character each: no run of them is endless.
      {"invalid UTF-8", std::string(100000, '\x80'), std::string(40, '\x80') + ellipsis},
  };
  for (const Case& c : cases) EXPECT_EQ(shown_name(c.name), c.shown) << c.what;
}

// The limit is ten characters, however many bytes they take: eight two-byte letters and two of the
// three euro signs are kept, 22 bytes in all. A control character ends the name before it, so a
// leading tab leaves an empty name.
TEST(LauncherProfiles, TypedNamesAreCutToTenCharactersAtTheFirstControl) {
  struct Case {
    std::string typed, stored;
  } cases[] = {
      {"Maverick01234", "Maverick01"},
      {"exactly10c", "exactly10c"},
      {" Ace ", " Ace "},
      // Characters, not bytes: each of these takes two or three bytes.
      {"\xC3\x84\xC3\xB6\xC3\xBC\xC3\x9F\xC3\xA9\xC3\xA8\xC3\xAA\xC3\xAB\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC",
       "\xC3\x84\xC3\xB6\xC3\xBC\xC3\x9F\xC3\xA9\xC3\xA8\xC3\xAA\xC3\xAB\xE2\x82\xAC\xE2\x82\xAC"},
      // A line break would add a line to the file.
      {"Ace\nBlue", "Ace"},
      {"Ace\rBlue", "Ace"},
      {"\tAce", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(cut_name(c.typed), c.stored) << c.typed;
}

TEST(LauncherProfiles, AddStoresTenCharactersAndRefusesTheSameInOtherCase) {
  ProfileList list;
  list.items = {"Ace"};
  // The name is cut to ten characters before it is stored, and the new item becomes the selected
  // one.
  EXPECT_EQ(add_profile(list, "StarBlazer2000"), ADD_ADDED);
  EXPECT_EQ(list.items, (Items{"Ace", "StarBlazer"}));
  EXPECT_EQ(list.selected, 1);

  // Moved to the first item so that the refusals have something to change. They select the last
  // item, not the one that matched: "ACE" equals item 0, yet the selection ends at 1. The
  // comparison uses the cut name, so the trailing xyz makes no difference.
  list.selected = 0;
  EXPECT_EQ(add_profile(list, "sTARbLAZERxyz"), ADD_DUPLICATE);
  EXPECT_EQ(add_profile(list, "ACE"), ADD_DUPLICATE);
  EXPECT_EQ(list.items, (Items{"Ace", "StarBlazer"}));
  EXPECT_EQ(list.selected, 1);

  // Only ASCII letters fold: these are different names.
  EXPECT_EQ(add_profile(list, "\xC3\xA4" "ce"), ADD_ADDED);
  // The literal is split because c and e are hex digits: written in one piece, the escape would
  // run on into them.
  EXPECT_EQ(add_profile(list, "\xC3\x84" "ce"), ADD_ADDED);
  EXPECT_EQ(list.items.size(), 4u);
}

TEST(LauncherProfiles, CancelAddsNothingButSelectsTheLastItem) {
  ProfileList list;
  // An empty name stands for a cancelled entry. With no items there is no last one to select, so
  // the selection stays at NO_SELECTION.
  EXPECT_EQ(add_profile(list, ""), ADD_NOTHING);
  EXPECT_TRUE(list.items.empty());
  EXPECT_EQ(list.selected, NO_SELECTION);

  list.items = {"Ace", "Blue"};
  list.selected = 0;
  EXPECT_EQ(add_profile(list, ""), ADD_NOTHING);
  EXPECT_EQ(list.items, (Items{"Ace", "Blue"}));
  EXPECT_EQ(list.selected, 1);
}

TEST(LauncherProfiles, RemoveDeletesOnYesOnlyAndAlwaysClearsTheSelection) {
  ProfileList list;
  list.items = {"Ace", "Blue", "Cobra"};
  list.selected = 1;
  // Answering no keeps the items but still drops the selection, so a launch straight afterwards is
  // turned down until a profile is picked again.
  remove_selected(list, false);
  EXPECT_EQ(list.items, (Items{"Ace", "Blue", "Cobra"}));
  EXPECT_EQ(list.selected, NO_SELECTION);
  EXPECT_EQ(launch_decision(list, true), LAUNCH_NO_SELECTION);

  // Needed again because the call above cleared it. Removing index 1 moves Cobra up into its
  // place, and the selection does not pass on to it.
  list.selected = 1;
  remove_selected(list, true);
  EXPECT_EQ(list.items, (Items{"Ace", "Cobra"}));
  EXPECT_EQ(list.selected, NO_SELECTION);
}

// The first check that fails decides. With a profile listed, none selected and the game absent,
// the answer is LAUNCH_NO_SELECTION; the missing game is reported only once a profile is selected.
TEST(LauncherProfiles, LaunchDecisionChecksListThenSelectionThenTheGame) {
  struct Case {
    Items items;
    int selected;
    bool engine_present;
    LaunchDecision decision;
  } cases[] = {
      {{}, NO_SELECTION, true, LAUNCH_NO_PROFILES},
      {{}, NO_SELECTION, false, LAUNCH_NO_PROFILES},
      {{"Ace"}, NO_SELECTION, false, LAUNCH_NO_SELECTION},
      {{"Ace"}, 0, false, LAUNCH_MISSING_PARTS},
      {{"Ace"}, 0, true, LAUNCH_START},
      {{"Ace", ""}, 1, true, LAUNCH_START},  // an empty line of the file is a profile too
  };
  for (const Case& c : cases) {
    ProfileList list{c.items, c.selected};
    EXPECT_EQ(launch_decision(list, c.engine_present), c.decision)
        << c.items.size() << " items, selected " << c.selected << ", engine " << c.engine_present;
  }
}
