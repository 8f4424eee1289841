#pragma once
// A fresh folder (under /tmp unless another parent is given), removed with everything in it at
// the end of its scope.

#include <string>

class TempDir {
 public:
  explicit TempDir(const std::string& parent = "/tmp");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& content) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::string path_;
};

// Runs a function with the working folder switched to dir, restoring it afterwards.
class ScopedChdir {
 public:
  explicit ScopedChdir(const std::string& dir);
  ~ScopedChdir();

 private:
  std::string old_;
};

// The run folder of this build: engine, VYA, tex/, sfx/, mus/.
std::string dist_dir();

// A folder of this build for what tests leave behind for a look by eye (created when asked for).
std::string test_output_dir();
