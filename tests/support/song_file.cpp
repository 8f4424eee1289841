/*
 * Reads the whole file into memory and walks it chunk by chunk, adding up delta times into
 * absolute ticks and storing notes, tempo and track ends, from which the song's length is worked
 * out.
 */
#include "song_file.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

// Big-endian, as MIDI stores numbers: bytes 01 E0 give 480.
uint32_t be(const std::vector<uint8_t>& b, size_t i, int n) {
  uint32_t v = 0;
  for (int k = 0; k < n; ++k) v = v << 8 | b[i + k];
  return v;
}

}  // namespace

::testing::AssertionResult read_song_file(const std::string& path, SongFile& s) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> b{std::istreambuf_iterator<char>(in), {}};
  if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd")
    return ::testing::AssertionFailure() << path << ": not a MIDI file";
  s.format = int(be(b, 8, 2));
  s.ppq = int(be(b, 12, 2));
  size_t i = 8 + be(b, 4, 4);
  while (i + 8 <= b.size()) {
    size_t len = be(b, i + 4, 4), p = i + 8, end = p + len;
    if (end > b.size()) return ::testing::AssertionFailure() << path << ": track runs past the end";
    uint32_t tick = 0;
    uint8_t status = 0;
    bool ended = false;
    while (p < end && !ended) {
      uint32_t delta = 0;
      // Seven bits a byte, the high bit meaning more follow: 81 48 is 128 + 72 = 200.
      do delta = delta << 7 | (b[p] & 0x7F); while (b[p++] & 0x80);
      tick += delta;
      // Running status: without a high bit this is already data, and the last status still holds.
      if (b[p] & 0x80) status = b[p++];
      int type = status & 0xF0, ch = status & 0x0F;
      if (status == 0xFF) {
        uint8_t meta = b[p++];
        uint32_t mlen = 0;
        do mlen = mlen << 7 | (b[p] & 0x7F); while (b[p++] & 0x80);
        // A later tempo event replaces an earlier one.
        if (meta == 0x51) s.us_per_quarter = be(b, p, 3);
        if (meta == 0x2F) ended = true;
        p += mlen;
      } else if (type == 0x90 && b[p + 1] > 0) {
        s.notes.push_back(SongNote{tick, ch, b[p]});
        p += 2;
      } else if (type == 0x80 || type == 0x90) {
        // A note-on of velocity zero also ends a note.
        s.last_note_off = std::max(s.last_note_off, tick);
        p += 2;
      } else {
        p += (type == 0xC0 || type == 0xD0) ? 1 : 2;
      }
    }
    if (!ended) return ::testing::AssertionFailure() << path << ": a track has no end";
    s.track_ends.push_back(tick);
    i = end;
  }
  return ::testing::AssertionSuccess();
}

double song_seconds(const SongFile& s) {
  if (s.ppq <= 0 || s.track_ends.empty()) return 0;
  const uint32_t end = *std::max_element(s.track_ends.begin(), s.track_ends.end());
  // 1920 ticks at 480 per quarter and 500000 us make 2 s.
  return double(end) / s.ppq * s.us_per_quarter / 1e6;
}
