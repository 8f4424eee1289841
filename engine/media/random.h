#pragma once
// The game's one random generator: integers 0..32767, repeatable for a given seed.

constexpr int GAME_RAND_MAX = 32767;

int game_rand();
// The next number as a fraction 0..1.
double random_fraction();
void seed_game_rand(unsigned seed);
// Where the generator stands: the next numbers follow from it alone.
unsigned game_rand_state();
// Seeds from the current time in seconds, or with the decimal number in the environment variable
// VYA_SEED when it holds one (so a test run sees the same rocks every time).
void seed_game_rand_from_time();
// The seed seed_game_rand_from_time takes: VYA_SEED's number, else the current time in seconds.
unsigned seed_from_time();
// Program-start value: the seed a run holds until start-up seeds the generator from the time.
void reset_random_state();
