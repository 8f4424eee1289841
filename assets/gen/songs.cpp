// The three songs, composed by rule from fixed seeds: sections over chord progressions,
// a melody built from phrases that return with variations, bass, harmony and drums.
#include "midi.h"
#include "output.h"
#include "rng.h"
#include "sounds.h"
#include "media/asset_names.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int STEPS = 8;                 // melody grid: eighth notes
constexpr int STEP_TICKS = PPQ / 2;
constexpr int SIXTEENTH = PPQ / 4;

const int MINOR[7] = {0, 2, 3, 5, 7, 8, 10};
const int MAJOR[7] = {0, 2, 4, 5, 7, 9, 11};

enum Style { MENU, STAGE, CREDITS };

struct Chord {
  int degree;      // scale degree of the root, 0 = tonic
  int major_third; // 1: raised third (the major dominant of a minor key)
};

struct Section {
  int bars;
  std::vector<Chord> chords;  // one per bar, repeated if shorter than the section
  int energy;                 // 0 sparse .. 3 full
  int phrase;                 // melody phrase to play, -1 none
  int variation;              // 0 as written, 1 ornamented, 2 an octave up
  int counter;                // 1: the second melodic voice joins
};

struct Plan {
  Style style;
  int bpm;
  int tonic;  // MIDI key of the tonic in the melody's octave
  const int* mode;
  std::vector<Section> sections;
  uint64_t seed;
};

// --- pitch helpers ---

int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

int degree_pitch(const Plan& p, int degree, const Chord& c) {
  int oct = floor_div(degree, 7), d = degree - oct * 7;
  int pitch = p.tonic + 12 * oct + p.mode[d];
  if (c.major_third && ((d - c.degree) % 7 + 7) % 7 == 2) pitch += 1;
  return pitch;
}

bool chord_tone(const Chord& c, int degree) {
  int rel = ((degree - c.degree) % 7 + 7) % 7;
  return rel == 0 || rel == 2 || rel == 4;
}

// Chord tones as pitches, stacked from the root in the octave `oct` below the melody.
std::vector<int> chord_pitches(const Plan& p, const Chord& c, int oct, int tones) {
  std::vector<int> out;
  for (int i = 0; i < tones; ++i) out.push_back(degree_pitch(p, c.degree + 2 * i + 7 * oct, c));
  return out;
}

// --- melody ---

struct MelNote {
  int bar, step, len, degree;
};
using Phrase = std::vector<MelNote>;

const char* const CALM_RHYTHMS[] = {"x---x-x-", "x--x--x-", "x---x---", "x-x-x---", "x---x--x", "x--x-x--"};
const char* const DRIVE_RHYTHMS[] = {"x.xxx.x.", "xx.x.xx.", "x.x.xxx.", "x-x-x.xx", "x--xx-x.", "x-xx-xx-"};
const char* const SONG_RHYTHMS[] = {"x--x--x-", "x-x-x-x-", "x---x-xx", "x--x-xx-", "x-xx--x-", "x---x-x-"};
const char* const CADENCES[] = {"x-------", "x---x---", "x-----.."};

void rhythm_table(Style s, const char* const** table, int* n) {
  *table = s == MENU ? CALM_RHYTHMS : s == STAGE ? DRIVE_RHYTHMS : SONG_RHYTHMS;
  *n = 6;
}

int nearest_chord_tone(const Chord& c, int from, int lean, Rng& rng) {
  for (int d = 0; d <= 3; ++d) {
    int a = from + d * lean, b = from - d * lean;
    bool ta = chord_tone(c, a), tb = d && chord_tone(c, b);
    if (ta && tb) return rng.chance(0.6) ? a : b;
    if (ta) return a;
    if (tb) return b;
  }
  return from;
}

// A chord tone one to three steps from `from`, in the direction of travel when there is one.
int next_chord_tone(const Chord& c, int from, int dir) {
  for (int d = 1; d <= 3; ++d)
    if (chord_tone(c, from + d * dir)) return from + d * dir;
  for (int d = 1; d <= 3; ++d)
    if (chord_tone(c, from - d * dir)) return from - d * dir;
  return from;
}

// The rhythm of a four-bar phrase: a two-bar idea, the idea again, a cadence.
struct Shape {
  const char* bars[4];
};

Shape make_shape(const Plan& p, Rng& rng) {
  const char* const* table;
  int n;
  rhythm_table(p.style, &table, &n);
  const char* r1 = table[rng.below(n)];
  const char* r2 = table[rng.below(n)];
  return Shape{{r1, r2, r1, CADENCES[rng.below(3)]}};
}

// Walks the melody through bars from_bar..3 of a phrase: chord tones on the strong beats,
// steps between them, a cadence on the root (closing) or the fifth (open) at the end.
Phrase walk(const Plan& p, Rng& rng, const std::vector<Chord>& chords, const Shape& shape, int from_bar, int start,
            int close_on_root) {
  int lo = p.style == STAGE ? 0 : -2, hi = p.style == STAGE ? 10 : 9;
  Phrase out;
  int cur = start, dir = cur > (lo + hi) / 2 ? -1 : 1;
  for (int b = from_bar; b < 4; ++b) {
    const Chord& c = chords[b];
    if (rng.chance(0.3)) dir = -dir;
    for (int s = 0; s < STEPS; ++s) {
      if (shape.bars[b][s] != 'x') continue;
      int len = 1;
      while (s + len < STEPS && shape.bars[b][s + len] == '-') ++len;
      if (b == 3 && s == 0) {
        int target = close_on_root ? c.degree : c.degree + 4;
        int best = target;
        for (int k = -2; k <= 2; ++k)
          if (std::abs(target + 7 * k - cur) < std::abs(best - cur)) best = target + 7 * k;
        cur = best;
      } else if (s == 0 || s == 4) {
        cur = next_chord_tone(c, cur, dir);
      } else {
        cur += rng.chance(0.8) ? dir : 2 * dir;
      }
      if (cur > hi) cur = hi - 1, dir = -1;
      if (cur < lo) cur = lo + 1, dir = 1;
      out.push_back(MelNote{b, s, len, cur});
    }
  }
  return out;
}

// The same phrase over other chords: strong beats move to the nearest tone of the chord.
Phrase fit_to(const Phrase& ph, const std::vector<Chord>& chords, Rng& rng) {
  Phrase out = ph;
  for (MelNote& m : out)
    if ((m.step == 0 || m.step == 4) && !chord_tone(chords[m.bar], m.degree))
      m.degree = nearest_chord_tone(chords[m.bar], m.degree, 1, rng);
  return out;
}

// Ornament: long notes split with a passing note to the next one.
Phrase ornament(const Phrase& ph, Rng& rng) {
  Phrase out;
  for (size_t i = 0; i < ph.size(); ++i) {
    MelNote m = ph[i];
    if (m.len >= 2 && i + 1 < ph.size() && m.bar < 3 && rng.chance(0.6)) {
      int next = ph[i + 1].degree;
      MelNote a = m, b = m;
      a.len = m.len - 1;
      b.step = m.step + m.len - 1;
      b.len = 1;
      b.degree = next > m.degree ? next - 1 : next < m.degree ? next + 1 : m.degree + 1;
      out.push_back(a);
      out.push_back(b);
    } else {
      out.push_back(m);
    }
  }
  return out;
}

std::vector<Chord> chords_at(const Section& s, int first_bar, int count) {
  std::vector<Chord> out;
  for (int i = 0; i < count; ++i) out.push_back(s.chords[(first_bar + i) % s.chords.size()]);
  return out;
}

// --- the parts ---

struct Writer {
  const Plan& plan;
  Rng rng;
  MidiTrack melody, counter, bass, harmony, arp, drums;
  std::vector<Phrase> phrases;  // by phrase id, made on first use
  std::vector<Shape> shapes;
  std::vector<int> last_voicing;

  int vel(int base) { return base + rng.below(9) - 4; }
};

void write_melody(Writer& w, const Section& s, uint32_t tick0) {
  const Plan& p = w.plan;
  for (int half = 0; half < s.bars / 4; ++half) {
    std::vector<Chord> chords = chords_at(s, half * 4, 4);
    if (int(w.phrases.size()) <= s.phrase) {
      w.phrases.resize(s.phrase + 1);
      w.shapes.resize(s.phrase + 1);
    }
    if (w.phrases[s.phrase].empty()) {
      w.shapes[s.phrase] = make_shape(p, w.rng);
      w.phrases[s.phrase] = walk(p, w.rng, chords, w.shapes[s.phrase], 0, 4, 0);
    }
    Phrase ph = fit_to(w.phrases[s.phrase], chords, w.rng);
    if (half % 2 == 1) {  // the answer: the same opening, a new second half closing on the root
      Phrase answer;
      for (const MelNote& m : ph)
        if (m.bar < 2) answer.push_back(m);
      Phrase ending = walk(p, w.rng, chords, w.shapes[s.phrase], 2, answer.back().degree, 1);
      answer.insert(answer.end(), ending.begin(), ending.end());
      ph = answer;
    }
    if (s.variation == 1) ph = ornament(ph, w.rng);
    int lift = s.variation == 2 ? 7 : 0;
    for (const MelNote& m : ph) {
      const Chord& c = chords[m.bar];
      uint32_t t = tick0 + uint32_t((half * 4 + m.bar) * BAR_TICKS + m.step * STEP_TICKS);
      uint32_t len = uint32_t(m.len * STEP_TICKS - (p.style == STAGE ? 30 : 12));
      int accent = m.step == 0 ? 10 : m.step == 4 ? 5 : 0;
      add_note(w.melody, t, len, degree_pitch(p, m.degree + lift, c), w.vel(84 + accent + 4 * s.energy));
      if (s.counter && (m.step == 0 || m.step == 4) && m.len >= 2)  // a third or a sixth below
        add_note(w.counter, t, len, degree_pitch(p, m.degree + lift - (m.step == 0 ? 2 : 5), c), w.vel(66));
    }
  }
}

void write_bass_bar(Writer& w, const Section& s, const Chord& c, const Chord& next, uint32_t t, int last_of_phrase) {
  const Plan& p = w.plan;
  int root = degree_pitch(p, c.degree - 14, c), fifth = degree_pitch(p, c.degree + 4 - 14, c);
  int next_root = degree_pitch(p, next.degree - 14, next);
  if (root > p.tonic - 17) root -= 12, fifth -= 12;
  if (next_root > p.tonic - 17) next_root -= 12;
  if (s.energy == 0) return;
  auto note = [&](int step, int len, int key, int v) {
    add_note(w.bass, t + step * STEP_TICKS, len * STEP_TICKS - 20, key, w.vel(v));
  };
  int approach = next_root + (next_root > root ? -1 : 1);
  switch (p.style) {
    case MENU:
      if (s.energy == 1) {
        note(0, 8, root, 80);
      } else {
        note(0, 4, root, 84);
        note(4, 2, root, 70);
        note(6, 2, last_of_phrase ? approach : fifth, 74);
      }
      break;
    case STAGE:
      if (s.energy == 1) {  // half time: long roots with a push
        note(0, 3, root, 96);
        note(3, 1, root, 80);
        note(4, 4, fifth, 90);
      } else {
        for (int k = 0; k < 8; ++k) {
          int key = k == 6 ? root + 12 : root;
          if (s.energy >= 3 && last_of_phrase && k == 7) key = approach;
          note(k, 1, key, k % 2 ? 84 : 100);
        }
      }
      break;
    case CREDITS:
      note(0, 3, root, 88);
      note(3, 3, fifth, 76);
      note(6, 2, last_of_phrase ? approach : root + 12, 78);
      break;
  }
}

// Chord voicing that moves as little as possible from the last one.
std::vector<int> voice_lead(Writer& w, const Chord& c, int tones, int centre) {
  std::vector<int> best;
  int best_cost = 1 << 30;
  for (int inv = 0; inv < tones; ++inv)
    for (int oct = -2; oct <= 0; ++oct) {
      std::vector<int> v;
      for (int i = 0; i < tones; ++i) {  // the chord's tones rotated: inversion inv
        int k = i + inv;
        v.push_back(degree_pitch(w.plan, c.degree + 2 * (k % tones) + 7 * (k / tones + oct), c));
      }
      int cost = 0;
      if (w.last_voicing.size() == v.size())
        for (size_t i = 0; i < v.size(); ++i) cost += std::abs(v[i] - w.last_voicing[i]);
      else
        cost = std::abs(v[0] - centre) * 4;
      cost += std::abs(v[0] - centre);
      if (cost < best_cost) best_cost = cost, best = v;
    }
  w.last_voicing = best;
  return best;
}

void write_harmony_bar(Writer& w, const Section& s, const Chord& c, uint32_t t) {
  const Plan& p = w.plan;
  if (p.style == STAGE && s.energy >= 2) {  // power chords, chugging eighths
    int root = degree_pitch(p, c.degree - 7, c);
    if (root > p.tonic - 5) root -= 12;
    for (int k = 0; k < 8; ++k) {
      if (s.energy == 2 && k % 2) continue;
      uint32_t len = (k == 0 || k == 3 || k == 6) ? STEP_TICKS - 30 : STEP_TICKS / 2;
      int v = w.vel((k == 0 || k == 3 || k == 6) ? 100 : 78);
      add_note(w.harmony, t + k * STEP_TICKS, len, root, v);
      add_note(w.harmony, t + k * STEP_TICKS, len, root + 7, v);
      add_note(w.harmony, t + k * STEP_TICKS, len, root + 12, v - 10);
    }
    return;
  }
  int tones = p.style == MENU ? 4 : 3;
  std::vector<int> v = voice_lead(w, c, tones, p.tonic - 7);
  int level = p.style == STAGE ? 70 : 58 + 5 * s.energy;
  for (int key : v) add_note(w.harmony, t, BAR_TICKS - 10, key, w.vel(level));
}

void write_arp_bar(Writer& w, const Section& s, const Chord& c, uint32_t t, int bar_index) {
  const Plan& p = w.plan;
  if (p.style == STAGE && s.energy != 1) return;
  std::vector<int> tones = chord_pitches(p, c, 0, 3);
  tones.push_back(tones[0] + 12);
  tones.push_back(tones[1] + 12);
  if (p.style == CREDITS) {  // piano: eighths up and back over two octaves
    const int order[8] = {0, 2, 3, 4, 3, 2, 1, 2};
    for (int k = 0; k < 8; ++k)
      add_note(w.arp, t + k * STEP_TICKS, STEP_TICKS * 2, tones[order[k]] - 12, w.vel(k == 0 ? 74 : 60));
    return;
  }
  // Sixteenths: the menu's crystal twinkle, the stage's synth pulse in the breakdown.
  const int up[16] = {0, 1, 2, 3, 4, 3, 2, 1, 0, 2, 4, 2, 1, 3, 4, 3};
  int shift = p.style == MENU ? 0 : -12;
  for (int k = 0; k < 16; ++k) {
    int idx = up[(k + 4 * (bar_index % 2)) % 16];
    add_note(w.arp, t + k * SIXTEENTH, SIXTEENTH - 10, tones[idx] + shift, w.vel(k % 4 == 0 ? 70 : 52));
  }
}

// --- drums ---

enum Kit { KICK = 36, RIM = 37, SNARE = 38, HAT = 42, PEDAL_HAT = 44, OPEN_HAT = 46, LOW_TOM = 45,
           MID_TOM = 47, HIGH_TOM = 50, CRASH = 49, RIDE = 51, TAMBOURINE = 54, SHAKER = 82 };

void hit(Writer& w, uint32_t t, int sixteenth, int key, int v) {
  add_note(w.drums, t + sixteenth * SIXTEENTH, SIXTEENTH, key, w.vel(v));
}

void pattern(Writer& w, uint32_t t, const char* steps, int key, int v) {
  for (int k = 0; k < 16; ++k)
    if (steps[k] == 'x') hit(w, t, k, key, v);
    else if (steps[k] == 'o') hit(w, t, k, key, v - 25);
}

// A fill over the last beats of a section: toms falling to the next downbeat.
void fill(Writer& w, uint32_t t, int from_sixteenth, int loud) {
  const int toms[4] = {HIGH_TOM, MID_TOM, LOW_TOM, SNARE};
  for (int k = from_sixteenth; k < 16; ++k) hit(w, t, k, toms[(k - from_sixteenth) / 2 % 4], loud - 16 + k);
}

void write_drum_bar(Writer& w, const Section& s, uint32_t t, int bar_in_section) {
  const Plan& p = w.plan;
  int last = bar_in_section == s.bars - 1, phrase_end = bar_in_section % 4 == 3;
  if (bar_in_section == 0 && s.energy >= 2) hit(w, t, 0, CRASH, 96);
  switch (p.style) {
    case MENU:
      if (s.energy == 0) {
        pattern(w, t, "..o...o...o...o.", SHAKER, 60);
        return;
      }
      pattern(w, t, "x.........x.....", KICK, 78);
      pattern(w, t, "....x.......x...", RIM, 70);
      pattern(w, t, last ? "x.o.x.o.x.o....." : "x.o.x.o.x.o.x.o.", HAT, 58);
      if (s.energy >= 2) pattern(w, t, "x...x...x...x...", RIDE, 52);
      if (last) fill(w, t, 13, 70);
      return;
    case STAGE:
      if (s.energy == 1) {  // half time
        pattern(w, t, "x.....x...x.....", KICK, 104);
        pattern(w, t, "........x.......", SNARE, 104);
        pattern(w, t, "x...x...x...x...", RIDE, 80);
        if (last) fill(w, t, 8, 104);
        return;
      }
      pattern(w, t, s.energy >= 3 ? "x.x...x.x.x...x." : "x.....x.x.......", KICK, 108);
      pattern(w, t, last ? "....x......." : "....x.......x...", SNARE, 110);
      if (s.energy >= 3) pattern(w, t, last ? "xoxoxoxoxoxo" : "xoxoxoxoxoxoxox.", HAT, 88);
      else pattern(w, t, last ? "x.x.x.x.x.x." : "x.x.x.x.x.x.x...", HAT, 86);
      if (!last) hit(w, t, 14, OPEN_HAT, 80);
      if (last) fill(w, t, 12, 110);
      else if (phrase_end) hit(w, t, 15, SNARE, 70);
      return;
    case CREDITS:
      if (s.energy == 0) {
        pattern(w, t, "x.......x.......", KICK, 70);
        pattern(w, t, "..x...x...x...x.", PEDAL_HAT, 50);
        return;
      }
      pattern(w, t, s.energy >= 2 ? "x.....x.x.....x." : "x.......x.......", KICK, 90);
      pattern(w, t, last ? "....x......." : "....x.......x...", SNARE, 88);
      pattern(w, t, "x.x.x.x.x.x.x.o.", HAT, 66);
      if (s.energy >= 2) pattern(w, t, "....x.......x...", TAMBOURINE, 60);
      if (last) fill(w, t, 12, 92);
      return;
  }
}

std::vector<uint8_t> compose(const Plan& plan, int programs[6], int volumes[6], int* bars, int* bpm) {
  Writer w{plan, Rng(plan.seed), {}, {}, {}, {}, {}, {}, {}, {}, {}};
  // The songs' width is where the parts stand: melody and bass in the middle, the arpeggio and
  // the counter-melody to the left, the harmony to the right; no phase effect.
  w.melody = new_track("melody", 0, programs[0], volumes[0], 64, 60);
  w.counter = new_track("counter", 4, programs[1], volumes[1], 40, 60);
  w.bass = new_track("bass", 1, programs[2], volumes[2], 64, 20);
  w.harmony = new_track("harmony", 2, programs[3], volumes[3], 92, 70);
  w.arp = new_track("arpeggio", 3, programs[4], volumes[4], 30, 70);
  w.drums = new_track("drums", DRUM_CHANNEL, 0, volumes[5], 64, 40);
  int bar = 0;
  for (const Section& s : plan.sections) {
    uint32_t t0 = uint32_t(bar) * BAR_TICKS;
    if (s.phrase >= 0) write_melody(w, s, t0);
    for (int b = 0; b < s.bars; ++b) {
      uint32_t t = uint32_t(bar + b) * BAR_TICKS;
      const Chord& c = s.chords[b % s.chords.size()];
      const Chord& next = b + 1 < s.bars ? s.chords[(b + 1) % s.chords.size()] : c;
      write_bass_bar(w, s, c, next, t, b % 4 == 3);
      write_harmony_bar(w, s, c, t);
      write_arp_bar(w, s, c, t, b);
      write_drum_bar(w, s, t, b);
    }
    bar += s.bars;
  }
  *bars = bar;
  *bpm = plan.bpm;
  MidiSong song{plan.bpm, bar, {w.melody, w.counter, w.bass, w.harmony, w.arp, w.drums}};
  return encode_midi(song);
}

// --- the three songs ---

Chord ch(int degree, int major_third = 0) { return Chord{degree, major_third}; }

// Menu: A minor at 80 beats a minute, pads and a crystal arpeggio, a flute melody.
std::vector<uint8_t> menu_song(int* bars, int* bpm) {
  std::vector<Chord> intro = {ch(0), ch(5), ch(2), ch(6)};
  std::vector<Chord> a = {ch(0), ch(5), ch(2), ch(6), ch(0), ch(5), ch(3), ch(4, 1)};
  std::vector<Chord> b = {ch(5), ch(6), ch(4), ch(0), ch(5), ch(6), ch(3), ch(4, 1)};
  std::vector<Chord> outro = {ch(0), ch(5), ch(3), ch(4, 1)};
  Plan plan{MENU, 80, 69, MINOR,
            {{4, intro, 0, -1, 0, 0}, {8, a, 1, 0, 0, 0}, {8, b, 2, 1, 0, 1}, {8, a, 2, 0, 1, 1}, {4, outro, 0, -1, 0, 0}},
            8001};
  int programs[6] = {73, 11, 35, 89, 98, 0};
  int volumes[6] = {114, 87, 116, 104, 95, 99};
  return compose(plan, programs, volumes, bars, bpm);
}

// Stage: E minor at 140, distorted power chords, synth bass in eighths, a saw lead.
std::vector<uint8_t> stage_song(int* bars, int* bpm) {
  std::vector<Chord> intro = {ch(0), ch(0), ch(5), ch(6)};
  std::vector<Chord> a = {ch(0), ch(5), ch(2), ch(6), ch(0), ch(5), ch(3), ch(4, 1)};
  std::vector<Chord> b = {ch(5), ch(6), ch(0), ch(0), ch(5), ch(6), ch(4, 1), ch(4, 1)};
  std::vector<Chord> brk = {ch(3), ch(0), ch(3), ch(4, 1), ch(3), ch(0), ch(5), ch(6)};
  std::vector<Chord> outro = {ch(0), ch(5), ch(6), ch(4, 1)};
  Plan plan{STAGE, 140, 64, MINOR,
            {{4, intro, 2, -1, 0, 0}, {8, a, 2, 0, 0, 0}, {8, b, 3, 1, 0, 1}, {8, brk, 1, 2, 0, 0},
             {8, a, 3, 0, 1, 0}, {8, b, 3, 1, 2, 1}, {4, outro, 2, -1, 0, 0}},
            14002};
  int programs[6] = {81, 62, 38, 30, 50, 0};
  int volumes[6] = {89, 70, 101, 82, 68, 97};
  return compose(plan, programs, volumes, bars, bpm);
}

// Credits: D major at 96, piano and strings under a singing oboe line.
std::vector<uint8_t> credits_song(int* bars, int* bpm) {
  std::vector<Chord> intro = {ch(0), ch(4), ch(5), ch(3)};
  std::vector<Chord> a = {ch(0), ch(4), ch(5), ch(2), ch(3), ch(0), ch(1), ch(4)};
  std::vector<Chord> b = {ch(5), ch(3), ch(0), ch(4), ch(5), ch(3), ch(1), ch(4)};
  std::vector<Chord> c = {ch(3), ch(4), ch(2), ch(5), ch(3), ch(4), ch(0), ch(4)};
  std::vector<Chord> outro = {ch(0), ch(4), ch(3), ch(4)};
  Plan plan{CREDITS, 96, 74, MAJOR,
            {{4, intro, 0, -1, 0, 0}, {8, a, 1, 0, 0, 0}, {8, b, 2, 1, 0, 1}, {8, a, 2, 0, 1, 1},
             {8, c, 2, 2, 0, 1}, {4, outro, 1, -1, 0, 0}},
            9603};
  int programs[6] = {68, 40, 33, 48, 0, 0};
  int volumes[6] = {101, 78, 97, 87, 90, 87};
  return compose(plan, programs, volumes, bars, bpm);
}

}  // namespace

void make_songs(GenContext& ctx) {
  struct Song {
    const char* file;
    std::vector<uint8_t> (*make)(int* bars, int* bpm);
  };
  const Song songs[3] = {{MENU_SONG, menu_song}, {STAGE_SONG, stage_song}, {CREDITS_SONG, credits_song}};
  for (const Song& s : songs) {
    int bars = 0, bpm = 0;
    std::vector<uint8_t> bytes = s.make(&bars, &bpm);
    write_file(out_path(ctx, s.file), bytes.data(), bytes.size());
    char line[160];
    std::snprintf(line, sizeof line, "%-36s %6.1f s  %d bars at %d beats a minute", below_run_folder(s.file).c_str(),
                  bars * 4 * 60.0 / bpm, bars, bpm);
    ctx.sound_listing.push_back(line);
  }
}
