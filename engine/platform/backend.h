#pragma once
// A service the engine reaches through a table of functions: the frame clock, the input a wait
// must poll, the sound library's back end, the text drawer. The standard table is in use unless
// another is put in, by the engine itself (the sound device once it is open) or by a test (a clock
// of its own, a back end that records what the game asked for). Every hook of the engine takes
// this one form.

template <class Table>
class Backend {
 public:
  constexpr explicit Backend(const Table& standard) : standard_(&standard), in_use_(&standard) {}
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  const Table* operator->() const { return in_use_; }
  const Table& standard() const { return *standard_; }
  bool in_use(const Table& table) const { return in_use_ == &table; }

  // Puts table in use (null: the standard one again) and returns the one it replaces, so whoever
  // put it in can put that one back.
  const Table* use(const Table* table) {
    const Table* replaced = in_use_;
    in_use_ = table != nullptr ? table : standard_;
    return replaced;
  }

 private:
  const Table* const standard_;
  const Table* in_use_;
};
