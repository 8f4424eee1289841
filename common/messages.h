#pragma once
// The programs' one-line messages on standard error. Each begins with the name of the program that
// says it ("engine: ...", "vya-replay: ..."), so a player who runs both can tell them apart; and
// any text from outside the program (a path, a name, a value read from a file) is shown through
// printable(), so no message can make a terminal act (clear the screen, retitle the window, ring).
#include <string>
#include <string_view>

// Set once at start-up by the program's main; "engine" until then.
void set_program_name(const char* name);
const char* program_name();

// text with every byte a terminal would act on written out as \xHH: the control bytes (below
// 0x20, and 0x7F), the C1 controls written as UTF-8 (U+0080..U+009F), and every byte that is not
// part of a UTF-8 character (a terminal that reads 8-bit controls acts on those). Other characters,
// any UTF-8 name included, stay as they are.
std::string printable(std::string_view text);

// text as a JSON string, quotes included, for a program to read: \" and \\ escaped, every control
// byte and C1 control as \u00XX, every byte that is not part of a UTF-8 character as U+FFFD; other
// characters as they are.
std::string json_string(std::string_view text);
