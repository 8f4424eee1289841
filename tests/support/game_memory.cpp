/*
 * Turns a global's name into an address in a live process and copies bytes from there. The
 * constructor runs nm once and keeps the addresses as linked; each read looks the name up, adds
 * the load base found in the process's memory map and fetches the bytes. An unknown name, a
 * missing mapping or a short read throws.
 */
#include "game_memory.h"

#include <elf.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// Data symbols of a program file by their (demangled) names: address as linked, before loading.
std::map<std::string, std::uintptr_t> data_symbols(const std::string& program) {
  std::map<std::string, std::uintptr_t> symbols;
  FILE* nm = popen(("nm -C --defined-only '" + program + "'").c_str(), "r");
  if (nm == nullptr) throw std::runtime_error("nm did not run");
  char line[1024];
  while (std::fgets(line, sizeof line, nm) != nullptr) {
    std::istringstream fields(line);
    std::string address, kind, name;
    // Keeps zeroed (B) and initialised (D) data, in lower case for local symbols; code and
    // constants are passed over.
    if (!(fields >> address >> kind) || kind.size() != 1 || std::string("BbDd").find(kind[0]) == std::string::npos)
      continue;
    // A demangled name can contain spaces, so the rest of the line is taken.
    std::getline(fields >> std::ws, name);
    symbols[name] = std::stoull(address, nullptr, 16);
  }
  pclose(nm);
  return symbols;
}

bool position_independent(const std::string& program) {
  Elf64_Ehdr header{};
  std::ifstream(program, std::ios::binary).read(reinterpret_cast<char*>(&header), sizeof header);
  return header.e_type == ET_DYN;
}

}  // namespace

GameMemory::GameMemory(pid_t pid, const std::string& program)
    : pid_(pid), program_(std::filesystem::canonical(program)), symbols_(data_symbols(program_)) {}

// The global of that name at file scope, or else the one global of that name in a namespace.
std::uintptr_t GameMemory::address_of(const std::string& global) const {
  const auto exact = symbols_.find(global);
  if (exact != symbols_.end()) return load_base() + exact->second;
  // The :: keeps score from matching highscore, while game::score does match.
  const std::string suffix = "::" + global;
  std::uintptr_t address = 0;
  int found = 0;
  for (const auto& [name, at] : symbols_) {
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
      address = at;
      ++found;
    }
  }
  // Two namespaces with the same name are refused too, rather than one being picked at random.
  if (found != 1) throw std::runtime_error("no one global named " + global);
  return load_base() + address;
}

// Where the program file's first page was mapped; 0 for a program linked at fixed addresses.
std::uintptr_t GameMemory::load_base() const {
  if (!position_independent(program_)) return 0;
  std::ifstream maps("/proc/" + std::to_string(pid_) + "/maps");
  std::string line;
  while (std::getline(maps, line)) {
    std::istringstream fields(line);
    std::string range, perms, offset, device, inode, path;
    fields >> range >> perms >> offset >> device >> inode >> path;
    // The number ends at the dash, so 5000-7000 gives 0x5000, the start of the range.
    if (path == program_ && std::stoull(offset, nullptr, 16) == 0) return std::stoull(range, nullptr, 16);
  }
  throw std::runtime_error("the program is not mapped in process " + std::to_string(pid_));
}

void GameMemory::read_bytes(std::uintptr_t address, void* out, size_t size) const {
  const int mem = open(("/proc/" + std::to_string(pid_) + "/mem").c_str(), O_RDONLY);
  const ssize_t got = mem < 0 ? -1 : pread(mem, out, size, static_cast<off_t>(address));
  if (mem >= 0) close(mem);
  // A partial read counts as a failure, so callers do not get a half-filled value.
  if (got != static_cast<ssize_t>(size)) throw std::runtime_error("the game's memory cannot be read");
}
