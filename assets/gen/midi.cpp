/*
 * Turns tracks of timed events into the bytes of a format 1 MIDI file whose tracks all end on the
 * same tick. new_track puts the channel's set-up at tick 0, add_note appends note pairs in
 * whatever order the caller likes, and encode_midi limits them to the song's length, sorts them
 * and wraps each track in a chunk. Events on one tick go by their `order`: set-up at -1, note-offs
 * at 0, note-ons at 1.
 */
#include "midi.h"

#include <algorithm>

namespace {

// Seven bits to a byte, with the high bit set on all but the last. The low group is found first,
// so the buffer is emptied backwards: 200 becomes 0x81 0x48. Five bytes hold any 32-bit value.
void put_var(std::vector<uint8_t>& out, uint32_t v) {
  uint8_t buf[5];
  int n = 0;
  buf[n++] = v & 0x7F;
  while (v >>= 7) buf[n++] = uint8_t(0x80 | (v & 0x7F));
  while (n) out.push_back(buf[--n]);
}

void put_be(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(uint8_t(v >> (8 * i)));
}

// The length precedes the body, so the body has to be complete before it is wrapped. The tag must
// have four characters.
void chunk(std::vector<uint8_t>& out, const char* tag, const std::vector<uint8_t>& body) {
  out.insert(out.end(), tag, tag + 4);
  put_be(out, uint32_t(body.size()), 4);
  out.insert(out.end(), body.begin(), body.end());
}

// Events in time order, each as delta time and bytes, closed by end-of-track at `end`.
std::vector<uint8_t> track_body(std::vector<MidiEvent> events, uint32_t end) {
  // Note-offs go before note-ons on the same tick, so a key struck again at once is not silenced
  // by the end of its previous note. The stable sort keeps full ties in the order they were added.
  std::stable_sort(events.begin(), events.end(), [](const MidiEvent& a, const MidiEvent& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  std::vector<uint8_t> body;
  uint32_t now = 0;
  for (const MidiEvent& e : events) {
    // Times are stored as gaps: ticks 0, 96, 96 give 0, 96, 0. The cap keeps the closing gap, end
    // - now, from wrapping below zero.
    uint32_t t = std::min(e.tick, end);
    put_var(body, t - now);
    now = t;
    body.insert(body.end(), e.bytes.begin(), e.bytes.end());
  }
  put_var(body, end - now);
  body.insert(body.end(), {0xFF, 0x2F, 0x00});
  return body;
}

MidiEvent meta_text(uint8_t type, const std::string& text) {
  MidiEvent e{0, -1, {0xFF, type}};
  put_var(e.bytes, uint32_t(text.size()));
  e.bytes.insert(e.bytes.end(), text.begin(), text.end());
  return e;
}

}  // namespace

MidiTrack new_track(const std::string& name, int channel, int program, int volume, int pan, int reverb) {
  MidiTrack t{name, channel, {}};
  // The channel fills the low four bits of the status byte, so it must be 0 to 15; program and
  // controller values must stay within 0 to 127, as a set high bit marks a status byte.
  uint8_t cc = uint8_t(0xB0 | channel);
  t.events.push_back(meta_text(0x03, name));
  if (channel != DRUM_CHANNEL) t.events.push_back(MidiEvent{0, -1, {uint8_t(0xC0 | channel), uint8_t(program)}});
  t.events.push_back(MidiEvent{0, -1, {cc, 7, uint8_t(volume)}});
  t.events.push_back(MidiEvent{0, -1, {cc, 10, uint8_t(pan)}});
  t.events.push_back(MidiEvent{0, -1, {cc, 91, uint8_t(reverb)}});
  return t;
}

void add_note(MidiTrack& t, uint32_t tick, uint32_t length, int key, int velocity) {
  // Keys outside the MIDI range and empty notes are dropped silently. Velocity is held at 1 or
  // more because a note-on with velocity 0 means note-off.
  if (key < 0 || key > 127 || length == 0) return;
  velocity = std::clamp(velocity, 1, 127);
  t.events.push_back(MidiEvent{tick, 1, {uint8_t(0x90 | t.channel), uint8_t(key), uint8_t(velocity)}});
  t.events.push_back(MidiEvent{tick + length, 0, {uint8_t(0x80 | t.channel), uint8_t(key), 0}});
}

std::vector<uint8_t> encode_midi(const MidiSong& song) {
  uint32_t end = uint32_t(song.bars) * BAR_TICKS;
  std::vector<uint8_t> out, header;
  put_be(header, 1, 2);  // format 1
  // The count includes the conductor track written first.
  put_be(header, uint32_t(song.tracks.size() + 1), 2);
  put_be(header, PPQ, 2);
  chunk(out, "MThd", header);

  std::vector<MidiEvent> conductor;
  // Tempo is stored as microseconds per quarter note in three bytes: 120 bpm gives 500000, or 07
  // A1 20. Below 4 bpm it would not fit, and 0 would divide by zero.
  uint32_t us_per_quarter = 60000000u / uint32_t(song.bpm);
  conductor.push_back(MidiEvent{0, -1, {0xFF, 0x51, 0x03, uint8_t(us_per_quarter >> 16),
                                        uint8_t(us_per_quarter >> 8), uint8_t(us_per_quarter)}});
  // Four quarters to the bar; the lower figure is stored as a power of two, so 2 stands for 4.
  conductor.push_back(MidiEvent{0, -1, {0xFF, 0x58, 0x04, 4, 2, 24, 8}});
  chunk(out, "MTrk", track_body(conductor, end));

  for (const MidiTrack& t : song.tracks) {
    // A note reaching past the loop point is cut at it, so nothing hangs over the restart.
    std::vector<MidiEvent> events = t.events;
    for (MidiEvent& e : events)
      if (e.tick > end) e.tick = end;
    chunk(out, "MTrk", track_body(events, end));
  }
  return out;
}
