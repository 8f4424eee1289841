#pragma once
// What a running engine holds: its global variables read from its memory (/proc/<pid>/mem) at
// the addresses its symbol table gives, with no hook in the game. Tests read a value once the
// game stands still or wait until it reaches the value they expect.

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>

class GameMemory {
 public:
  // program: the file the process runs, whose symbols name the globals.
  GameMemory(pid_t pid, const std::string& program);

  template <typename T>
  T read(const std::string& global) const {
    T value{};
    read_bytes(address_of(global), &value, sizeof value);
    return value;
  }
  // size bytes at an address of the process, such as one a pointer global holds.
  void read_bytes(std::uintptr_t address, void* out, size_t size) const;

 private:
  std::uintptr_t address_of(const std::string& global) const;
  std::uintptr_t load_base() const;

  pid_t pid_;
  std::string program_;
  std::map<std::string, std::uintptr_t> symbols_;
};
