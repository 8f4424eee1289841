/*
 * Ties a folder and the working directory to the lifetime of objects, so that a test leaves
 * neither behind, even when an exception unwinds it.
 */
#include "temp_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

TempDir::TempDir(const std::string& parent) {
  std::string pattern = parent + "/vya-test-XXXXXX";
  // mkdtemp writes the chosen name over the X's, so it needs a writable string of our own.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed in " + parent);
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error code remove_all reports a failure here instead of throwing from the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string& name, const std::string& content) const {
  std::ofstream out(file(name), std::ios::binary);
  out << content;
}

std::string TempDir::read(const std::string& name) const {
  std::ifstream in(file(name), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool TempDir::exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

ScopedChdir::ScopedChdir(const std::string& dir) : old_(std::filesystem::current_path().string()) {
  std::filesystem::current_path(dir);
}

ScopedChdir::~ScopedChdir() { std::filesystem::current_path(old_); }

std::string dist_dir() { return VYA_DIST_DIR; }

std::string test_output_dir() {
  std::filesystem::create_directories(VYA_TEST_OUTPUT_DIR);
  return VYA_TEST_OUTPUT_DIR;
}
