#include "platform/midi_check.h"

#include <bitset>

namespace {

constexpr int HEADER_BYTES = 14;
constexpr int HEADER_LENGTH = 6;
constexpr int LAST_FORMAT = 2;
// The player reads the track count's low byte as a signed number: from 128 tracks on it loads none.
constexpr int MAX_TRACKS = 127;
constexpr int MAX_VARLEN_BYTES = 4;
// Far beyond any real song, and far enough below PLAYER_FILE_END_TICK that a song's end is always
// noticed long before the player's copy of it ends, whatever its tempo.
constexpr uint64_t LONGEST_SONG_TICKS = PLAYER_FILE_END_TICK / 2;

constexpr uint8_t META = 0xFF;
// The only system event the player reads; it refuses the others, 0xF7 (the continuation of a
// system exclusive message) among them.
constexpr uint8_t SYSEX = 0xF0;
constexpr uint8_t META_END_OF_TRACK = 0x2F;
constexpr uint8_t META_TEMPO = 0x51;
constexpr uint8_t PROGRAM_CHANGE = 0xC0;
constexpr uint8_t CONTROL_CHANGE = 0xB0;
constexpr uint8_t BANK_SELECT = 0;

constexpr int CHANNELS = 16;
// The synthesizer's drum channel; it ignores bank selects there and takes kits from the drum bank.
constexpr int DRUM_CHANNEL = 9;
constexpr int VALUES = 128;

// The meta events the player interprets must have exactly their length; it rejects others.
struct MetaLength {
  uint8_t type;
  uint32_t length;
};
constexpr MetaLength FIXED_META_LENGTHS[] = {
    {META_END_OF_TRACK, 0}, {META_TEMPO, 3}, {0x54, 5}, {0x58, 4}, {0x59, 2},
};

// The player's copy starts at the default tempo, 500000 microseconds a beat, before the song's
// own tempo events of its first tick.
const std::string DEFAULT_TEMPO_EVENT("\x00\xFF\x51\x03\x07\xA1\x20", 7);
const std::string END_OF_TRACK_EVENT("\xFF\x2F\x00", 3);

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

// The programs and banks each channel selects, in whatever order the tracks select them.
struct ChannelUse {
  std::bitset<VALUES> programs[CHANNELS];
  std::bitset<VALUES> banks[CHANNELS];

  void note(uint8_t status, uint8_t first, uint8_t second) {
    const int channel = status & 0x0F;
    if ((status & 0xF0) == PROGRAM_CHANGE) programs[channel].set(first);
    if ((status & 0xF0) == CONTROL_CHANGE && first == BANK_SELECT) banks[channel].set(second);
  }
};

// Where a track's end-of-track event starts and the tick it ends on.
struct TrackEnd {
  size_t event_at = 0;
  uint64_t ticks_before = 0;
  uint64_t ticks = 0;
};

int data_bytes_of(uint8_t status) {
  const uint8_t kind = status & 0xF0;
  return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

const char* check_meta(Reader& in, bool& end_of_track) {
  uint8_t type = 0;
  uint32_t length = 0;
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

// Walks one track's events up to its end-of-track event.
const char* check_track(Reader& in, TrackEnd& end, ChannelUse& use) {
  uint8_t running_status = 0;
  for (bool end_of_track = false; !end_of_track;) {
    const size_t event_at = in.pos();
    uint32_t delta = 0;
    uint8_t status = 0;
    if (!in.varlen(delta) || !in.byte(status)) return "track without an end";
    end.event_at = event_at;
    end.ticks_before = end.ticks;
    end.ticks += delta;
    if (end.ticks > LONGEST_SONG_TICKS) return "song too long";
    uint8_t data[2] = {};
    int data_bytes = 0, have = 0;
    if (status == META) {
      if (const char* problem = check_meta(in, end_of_track)) return problem;
      running_status = 0;  // meta and system exclusive events end a running status
    } else if (status == SYSEX) {
      uint32_t length = 0;
      if (!in.varlen(length) || !in.skip(length)) return "system exclusive event cut short";
      running_status = 0;
    } else if (status > SYSEX) {
      return "system event the player cannot read";
    } else if (status & 0x80) {
      running_status = status;
      data_bytes = data_bytes_of(status);
    } else if (running_status == 0) {
      return "data without a status";
    } else {
      data[have++] = status;  // the byte read was the first data byte
      data_bytes = data_bytes_of(running_status);
    }
    for (; have < data_bytes; ++have) {
      if (!in.byte(data[have]) || (data[have] & 0x80)) return "channel event cut short";
    }
    if (data_bytes > 0) use.note(running_status, data[0], data[1]);
  }
  return nullptr;
}

void append_big_endian(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(v >> shift);
}

void append_varlen(std::string& out, uint32_t v) {
  char groups[MAX_VARLEN_BYTES];
  int count = 0;
  do {
    groups[count++] = static_cast<char>(v & 0x7F);
    v >>= 7;
  } while (v != 0);
  while (count-- > 0) out += static_cast<char>(groups[count] | (count > 0 ? 0x80 : 0));
}

// The track from track_at to its end-of-track event, ending at PLAYER_FILE_END_TICK instead.
void append_player_track(std::string& out, const std::string& bytes, size_t track_at, const TrackEnd& end,
                         bool first) {
  std::string body = first ? DEFAULT_TEMPO_EVENT : std::string();
  body.append(bytes, track_at, end.event_at - track_at);
  append_varlen(body, static_cast<uint32_t>(PLAYER_FILE_END_TICK - end.ticks_before));
  body += END_OF_TRACK_EVENT;
  out += "MTrk";
  append_big_endian(out, static_cast<uint32_t>(body.size()));
  out += body;
}

std::vector<MidiPreset> presets_of(const ChannelUse& use) {
  std::vector<MidiPreset> presets;
  for (int channel = 0; channel < CHANNELS; ++channel) {
    std::bitset<VALUES> banks = use.banks[channel];
    banks.set(0);
    for (int program = 0; program < VALUES; ++program) {
      if (!use.programs[channel][program]) continue;
      if (channel == DRUM_CHANNEL) {
        presets.push_back({MIDI_DRUM_BANK, program});
        continue;
      }
      for (int bank = 0; bank < VALUES; ++bank) {
        if (banks[bank]) presets.push_back({bank, program});
      }
    }
  }
  return presets;
}

}  // namespace

const char* read_midi_song(const std::string& bytes, MidiSong& song) {
  Reader file(bytes, 0, bytes.size());
  uint32_t header_length = 0, format = 0, tracks = 0, division = 0;
  if (!file.tag("MThd") || !file.big_endian(4, header_length) || header_length != HEADER_LENGTH ||
      !file.big_endian(2, format) || !file.big_endian(2, tracks) || !file.big_endian(2, division)) {
    return "not a MIDI file";
  }
  if (format > LAST_FORMAT) return "unknown MIDI format";
  if (tracks == 0 || tracks > MAX_TRACKS) return "too few or too many tracks";
  if (division == 0 || (division & 0x8000)) return "unsupported time division";
  std::string player_file = bytes.substr(0, HEADER_BYTES);
  ChannelUse use;
  uint64_t longest = 0;
  for (uint32_t track = 0; track < tracks; ++track) {
    // Once past a chunk of another type the player never finds the next track.
    if (!file.tag("MTrk")) return file.left() < 4 ? "fewer tracks than announced" : "unknown chunk before a track";
    uint32_t length = 0;
    if (!file.big_endian(4, length) || length > file.left()) return "track cut short";
    const size_t track_at = file.pos();
    Reader events(bytes, track_at, track_at + length);
    TrackEnd end;
    if (const char* problem = check_track(events, end, use)) return problem;
    if (end.ticks > longest) longest = end.ticks;
    append_player_track(player_file, bytes, track_at, end, track == 0);
    file.skip(length);
  }
  if (longest == 0) return "song without length";
  song.length_ticks = static_cast<uint32_t>(longest);
  song.player_file = std::move(player_file);
  song.presets = presets_of(use);
  return nullptr;
}
