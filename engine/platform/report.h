#pragma once
// The engine's messages: one line on standard error when something a player would miss cannot
// be had (a picture, the sound device, a song, the sound font), naming it and the reason, so a
// black screen or silence can be explained. At most once per thing for the whole run; nothing
// else is logged. The line begins with the program's name, and shows name and reason through
// printable() (messages.h).

#include <string>

// "<program>: <what> <name> <outcome>: <reason>", unless what and name were reported before.
// For example "engine: song ./mus/a.mid not played: not a MIDI file".
void report_once(const char* what, const std::string& name, const char* outcome, const std::string& reason);
// Forgets what was reported (a test's fresh start).
void forget_reports();

// Why path cannot be read as a regular file: the system's reason, or "not a regular file".
std::string unreadable_reason(const std::string& path);
