/*
 * Walks the bytes of a MIDI file without playing it. midi_song_problem reads the header and steps
 * from chunk to chunk; each track chunk gets a Reader of its own that ends with the chunk, and
 * check_track follows its events, leaving meta events to check_meta. Every check returns null or a
 * fixed text, and the first problem found goes straight up to the caller.
 */
#include "media/midi_check.h"

#include <cstdint>

namespace {

constexpr int HEADER_LENGTH = 6;
constexpr int LAST_FORMAT = 2;
// The player holds at most this many tracks and refuses a file with more.
constexpr int MAX_TRACKS = 128;
constexpr int MAX_VARLEN_BYTES = 4;
// Tick counts are ints inside the player.
constexpr uint64_t MAX_TRACK_TICKS = 0x7FFFFFFF;

constexpr uint8_t META = 0xFF;
constexpr uint8_t SYSEX = 0xF0;
constexpr uint8_t SYSEX_CONTINUED = 0xF7;
constexpr uint8_t META_END_OF_TRACK = 0x2F;
constexpr uint8_t META_TEMPO = 0x51;

// The meta events the player interprets must have exactly their length; it rejects others.
struct MetaLength {
  uint8_t type;
  uint32_t length;
};
constexpr MetaLength FIXED_META_LENGTHS[] = {
    {META_END_OF_TRACK, 0}, {META_TEMPO, 3}, {0x54, 5}, {0x58, 4}, {0x59, 2},
};

// A cursor over the bytes from `from` up to, but not including, `to`, which must lie within the
// string. It holds a reference, so the string must outlive it. A read that would pass the end
// returns false.
class Reader {
 public:
  Reader(const std::string& bytes, size_t from, size_t to) : bytes_(bytes), pos_(from), end_(to) {}

  bool done() const { return pos_ >= end_; }
  size_t pos() const { return pos_; }
  size_t left() const { return end_ - pos_; }

  bool byte(uint8_t& b) {
    if (done()) return false;
    b = static_cast<uint8_t>(bytes_[pos_++]);
    return true;
  }

  bool big_endian(int count, uint32_t& v) {
    v = 0;
    for (uint8_t b = 0; count > 0; --count) {
      if (!byte(b)) return false;
      v = v << 8 | b;
    }
    return true;
  }

  // Seven bits a byte, highest first, with the top bit set while more follow: 0x81 0x48 gives 1 <<
  // 7 | 0x48 = 200. A fourth byte that still announces another fails.
  bool varlen(uint32_t& v) {
    v = 0;
    for (int i = 0; i < MAX_VARLEN_BYTES; ++i) {
      uint8_t b = 0;
      if (!byte(b)) return false;
      v = v << 7 | (b & 0x7F);
      if ((b & 0x80) == 0) return true;
    }
    return false;
  }

  // On a mismatch the position stays, so the caller can still step over the four bytes of another
  // name.
  bool tag(const char* name) {
    if (left() < 4 || bytes_.compare(pos_, 4, name) != 0) return false;
    pos_ += 4;
    return true;
  }

  bool skip(uint32_t count) {
    if (count > left()) return false;
    pos_ += count;
    return true;
  }

 private:
  const std::string& bytes_;
  size_t pos_, end_;
};

int data_bytes_of(uint8_t status) {
  const uint8_t kind = status & 0xF0;
  // Program change and channel pressure carry one data byte, the other channel messages two; the
  // low four bits are the channel and do not matter here.
  return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

const char* check_meta(Reader& in, bool& end_of_track) {
  uint8_t type = 0;
  uint32_t length = 0;
  // With the length checked against what is left, the tempo read and the skip below cannot run out
  // of bytes.
  if (!in.byte(type) || !in.varlen(length) || length > in.left()) return "meta event cut short";
  for (const MetaLength& fixed : FIXED_META_LENGTHS) {
    if (fixed.type == type && fixed.length != length) return "meta event of a wrong length";
  }
  if (type == META_TEMPO) {
    uint32_t tempo = 0;
    in.big_endian(3, tempo);
    return tempo == 0 ? "tempo of zero" : nullptr;
  }
  end_of_track = type == META_END_OF_TRACK;
  in.skip(length);
  return nullptr;
}

// Walks one track's events; its length in ticks goes to ticks.
const char* check_track(Reader& in, uint64_t& ticks) {
  uint8_t running_status = 0;
  for (bool end_of_track = false; !end_of_track;) {
    uint32_t delta = 0;
    uint8_t status = 0;
    if (!in.varlen(delta) || !in.byte(status)) return "track without an end";
    ticks += delta;
    // Checked after each event: a delta has at most 28 bits, so the 64-bit sum is caught long
    // before it could wrap.
    if (ticks > MAX_TRACK_TICKS) return "track too long";
    int data_bytes = 0;
    if (status == META) {
      if (const char* problem = check_meta(in, end_of_track)) return problem;
      running_status = 0;  // meta and system exclusive events end a running status
    } else if (status == SYSEX || status == SYSEX_CONTINUED) {
      uint32_t length = 0;
      if (!in.varlen(length) || !in.skip(length)) return "system exclusive event cut short";
      running_status = 0;
    } else if (status >= SYSEX) {
      return "unknown event";
    } else if (status & 0x80) {
      // Remembered because the following events may leave out an equal status byte.
      running_status = status;
      data_bytes = data_bytes_of(status);
    } else if (running_status == 0) {
      return "data without a status";
    } else {
      data_bytes = data_bytes_of(running_status) - 1;  // the byte read was the first data byte
    }
    for (uint8_t data = 0; data_bytes > 0; --data_bytes) {
      // Data bytes have the top bit clear; a set one means the next status came too early.
      if (!in.byte(data) || (data & 0x80)) return "channel event cut short";
    }
  }
  return nullptr;
}

}  // namespace

const char* midi_song_problem(const std::string& bytes) {
  Reader file(bytes, 0, bytes.size());
  uint32_t header_length = 0, format = 0, tracks = 0, division = 0;
  if (!file.tag("MThd") || !file.big_endian(4, header_length) || header_length != HEADER_LENGTH ||
      !file.big_endian(2, format) || !file.big_endian(2, tracks) || !file.big_endian(2, division)) {
    return "not a MIDI file";
  }
  if (format > LAST_FORMAT) return "unknown MIDI format";
  if (tracks == 0 || tracks > MAX_TRACKS) return "too few or too many tracks";
  // The top bit marks a division in SMPTE frames; only ticks per quarter note pass.
  if (division == 0 || (division & 0x8000)) return "unsupported time division";
  uint64_t longest = 0;
  for (uint32_t found = 0; found < tracks;) {
    uint32_t length = 0;
    const bool is_track = file.tag("MTrk");
    // A chunk of another kind is stepped over and not counted as a track. At the end of the file
    // this skip fails, which ends the loop.
    if (!is_track && !file.skip(4)) return "fewer tracks than announced";
    if (!file.big_endian(4, length) || length > file.left()) return "chunk cut short";
    if (is_track) {
      Reader track(bytes, file.pos(), file.pos() + length);
      uint64_t ticks = 0;
      if (const char* problem = check_track(track, ticks)) return problem;
      if (ticks > longest) longest = ticks;
      ++found;
    }
    // The track's Reader moved only its own position, so the file still stands at the chunk's
    // data; this also passes anything behind the end-of-track event.
    file.skip(length);
  }
  return longest == 0 ? "song without length" : nullptr;
}
