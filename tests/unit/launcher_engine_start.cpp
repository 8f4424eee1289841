// Starting the game: exactly one argument whatever the name holds, the inherited working folder,
// failures reported, and no zombie left behind.
#include "engine_start.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct TempFolder {
  fs::path path;
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "vya_start_XXXXXX").string();
    // mkdtemp writes the unique letters over the XXXXXX in place, so it needs the string's own
    // writable buffer.
    path = mkdtemp(pattern.data());
  }
  ~TempFolder() { fs::remove_all(path); }
};

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A stand-in game that records its argument count, arguments and working folder.
fs::path write_fake_engine(const fs::path& dir, const fs::path& record) {
  fs::path engine = dir / ENGINE_FILE;
  // The script writes to a .part file and renames it, so the record appears complete or not at
  // all, and the tests need only wait for it to exist. The stream is a temporary that closes at
  // the end of the statement; a script still open for writing could not be started.
  std::ofstream(engine) << "#!/bin/sh\n"
                        << "{ echo \"$#\"; pwd; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > '"
                        << record.string() << ".part'\n"
                        << "mv '" << record.string() << ".part' '" << record.string() << "'\n";
  fs::permissions(engine, fs::perms::owner_all);
  return engine;
}

// Polls up to 500 times with 10 ms between, about five seconds, because launch_engine returns
// while the game may still be running.
bool wait_until(const std::function<bool()>& done) {
  for (int i = 0; i < 500; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace

TEST(LauncherEngineStart, NameArrivesAsTheOnlyArgumentInTheFolderGivenAndNoZombieRemains) {
  TempFolder dir;
  fs::path record = dir.path / "record.txt";
  fs::path engine = write_fake_engine(dir.path, record);
  std::string cwd = fs::current_path().string();
  reset_engine_start();

  // A shell between launcher and game would split, expand or run parts of these names. The empty
  // one must still arrive as one argument, recorded as count 1 and "[]".
  const char* names[] = {"Ace Pilot", "a \"b\" c", "x; rm -rf", "$(id)`id`", "'q'", ""};
  for (const char* name : names) {
    // Without this the record of the previous name would end the wait at once.
    fs::remove(record);
    ASSERT_EQ(launch_engine(engine.string(), name, ""), 0) << name;
    ASSERT_TRUE(wait_until([&] { return fs::exists(record); })) << name;
    EXPECT_EQ(read_file(record), "1\n" + cwd + "\n[" + name + "]\n");
  }
  // A folder of its own, given; the launcher's stays as it was.
  TempFolder elsewhere;
  fs::remove(record);
  ASSERT_EQ(launch_engine(engine.string(), "Ace", elsewhere.path.string()), 0);
  ASSERT_TRUE(wait_until([&] { return fs::exists(record); }));
  EXPECT_EQ(read_file(record), "1\n" + elsewhere.path.string() + "\n[Ace]\n");
  EXPECT_EQ(fs::current_path().string(), cwd);
  // Polled because the script can still be exiting after its record has appeared.
  EXPECT_TRUE(wait_until([] { return reap_engines() == 0; }));
  // Every child is collected: none is left for a blocking wait to find.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  // Other errors give -1 too; ECHILD is the one that says this process has no children, running or
  // finished.
  EXPECT_EQ(errno, ECHILD);
}

TEST(LauncherEngineStart, FailureIsReportedForAMissingOrNonExecutableGameOrAMissingFolder) {
  TempFolder dir;
  reset_engine_start();
  EXPECT_EQ(launch_engine((dir.path / "engine").string(), "Ace", ""), ENOENT);
  // A file made by a stream has no execute permission, so the error changes from ENOENT to EACCES.
  std::ofstream(dir.path / "engine") << "not a program\n";
  EXPECT_EQ(launch_engine((dir.path / "engine").string(), "Ace", ""), EACCES);
  fs::path record = dir.path / "record.txt";
  fs::path engine = write_fake_engine(dir.path, record);
  // The program exists here, so ENOENT can only come from the missing working folder.
  EXPECT_EQ(launch_engine(engine.string(), "Ace", (dir.path / "missing").string()), ENOENT);
  EXPECT_EQ(reap_engines(), 0);
  EXPECT_FALSE(fs::exists(record));
}

TEST(LauncherEngineStart, ExistenceTestLooksForAFileInTheWorkingFolder) {
  TempFolder dir;
  fs::path saved = fs::current_path();
  // The working folder belongs to the whole process, so the three answers are collected first and
  // checked after it has been put back.
  fs::current_path(dir.path);
  bool before = file_exists(ENGINE_FILE);
  fs::create_directory(dir.path / ENGINE_FILE);
  bool folder = file_exists(ENGINE_FILE);
  // The folder has to go before a plain file can take the same name; that file is empty and still
  // counts as existing.
  fs::remove(dir.path / ENGINE_FILE);
  std::ofstream(dir.path / ENGINE_FILE) << "";
  bool file = file_exists(ENGINE_FILE);
  fs::current_path(saved);
  EXPECT_FALSE(before);
  EXPECT_FALSE(folder);
  EXPECT_TRUE(file);
}
