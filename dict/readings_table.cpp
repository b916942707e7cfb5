// SPDX-License-Identifier: MIT
#include "readings_table.h"

#include <stdexcept>

#include "readin.h"

namespace velquor {

namespace {

// Syllables in table form, separated by one blank: what every character's readings must be.
bool are_syllables(std::string_view readings) {
  // An empty string would pass the loop below, since letters stays 0, so it is refused here: every
  // character in the table must have at least one reading.
  if (readings.empty()) return false;
  std::size_t letters = 0;
  for (std::size_t i = 0; i < readings.size(); ++i) {
    const char c = readings[i];
    if (c >= 'a' && c <= 'z') {
      ++letters;
    } else if (c >= '1' && c <= '5' && letters > 0) {
      letters = 0;
      // After a tone digit the text must either end or go on with one blank and more after it.
      // "lv4 hang2" passes; "lv4hang2" and "lv4 " (blank last) fail, and a second blank in a row
      // falls to the else branch and fails.
      if (i + 1 < readings.size() && (readings[i + 1] != ' ' || i + 2 == readings.size())) return false;
      ++i;  // the blank
    } else {
      return false;
    }
  }
  // A last syllable with no digit, as in "lv4 hang", leaves letters above zero and fails.
  return letters == 0;
}

// Unicode scalar values only: at most 0x10FFFF, with the surrogates 0xD800..0xDFFF left out. Both
// the reader and the writer refuse anything else.
bool is_code_point(std::uint32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

}  // namespace

class ReadingsFileReader {
 public:
  // Lays the table over a checked table's payload. The CRC says the file is as its writer made it;
  // these checks keep a file made wrong (by hand, or by a faulty writer) from sending a lookup
  // outside it or giving a reading that is no syllable.
  static ReadingsTable read(const std::string& path, const CheckedTable& checked) {
    const std::span<const unsigned char> payload = checked.payload();
    const auto fail = [&](const std::string& fault) {
      throw DataFileError(path, "is not a valid " + std::string(kReadingsKind.name) + ": " + fault);
    };
    // This is checked before the header is read through the cast, so the two counts are never read
    // from beyond the payload.
    if (payload.size() < sizeof(ReadingsHeader)) fail("its payload is too short for its counts");
    const auto* header = reinterpret_cast<const ReadingsHeader*>(payload.data());
    const std::uint32_t count = header->character_count.get(), pool_bytes = header->pool_bytes.get();
    // Summed in 64 bits, so a large count times 12 cannot wrap. Count 2 and pool 20 need exactly 8
    // + 24 + 20 = 52 bytes, and any surplus or shortfall is refused.
    const std::uint64_t expected =
        sizeof(ReadingsHeader) + sizeof(CharacterRecord) * std::uint64_t{count} + pool_bytes;
    if (expected != payload.size()) {
      fail("its sections add up to " + std::to_string(expected) + " bytes, its payload has " +
           std::to_string(payload.size()));
    }
    ReadingsTable t;
    // The table holds what keep_alive gives, so the bytes that characters_ and pool_ point into
    // are kept alive with the table.
    t.bytes_ = checked.keep_alive();
    t.characters_ = reinterpret_cast<const CharacterRecord*>(payload.data() + sizeof(ReadingsHeader));
    t.pool_ = reinterpret_cast<const char*>(payload.data() + sizeof(ReadingsHeader) +
                                            sizeof(CharacterRecord) * std::size_t{count});
    t.count_ = count;
    // Every record is checked once here, so at() and readings_of() can index the records and the
    // pool later without checks.
    for (std::uint32_t i = 0; i < count; ++i) {
      const CharacterRecord& c = t.characters_[i];
      const std::uint32_t code = c.code_point.get(), offset = c.offset.get(), length = c.length.get();
      if (!is_code_point(code)) fail("character " + std::to_string(i) + " is no code point");
      // Code points must rise strictly, with no duplicates; readings_of's binary search depends on
      // this order.
      if (i > 0 && code <= t.characters_[i - 1].code_point.get())
        fail("character " + std::to_string(i) + " is out of order");
      // Comparing length with pool_bytes - offset, after offset <= pool_bytes, keeps offset +
      // length from overflowing.
      if (offset > pool_bytes || length > pool_bytes - offset)
        fail("character " + std::to_string(i) + " lies outside its pool");
      if (!are_syllables({t.pool_ + offset, length}))
        fail("character " + std::to_string(i) + " has readings that are not syllables");
    }
    return t;
  }
};

// No bounds check is made: i must be below size(). The record's offset and length have already
// passed the reader's checks.
CharacterReadings ReadingsTable::at(std::uint32_t i) const {
  const CharacterRecord& c = characters_[i];
  return {static_cast<char32_t>(c.code_point.get()), {pool_ + c.offset.get(), c.length.get()}};
}

// A binary search over the half-open range [low, high) of records sorted by code point. With code
// points 4E2D, 56FD, 884C and ch 884C: mid 1 is below, so low becomes 2; mid 2 matches. A default
// table has count 0 and returns empty at once.
std::string_view ReadingsTable::readings_of(char32_t ch) const {
  std::uint32_t low = 0, high = count_;
  while (low < high) {
    const std::uint32_t mid = low + (high - low) / 2;
    const std::uint32_t code = characters_[mid].code_point.get();
    if (code == ch) return at(mid).readings;
    if (code < ch)
      low = mid + 1;
    else
      high = mid;
  }
  // No stored character has empty readings, so an empty view always means the character is absent.
  return {};
}

// The writer first runs the same checks as the reader, so it never seals a file that the reader
// would refuse.
std::string readings_bytes(std::span<const CharacterReadings> characters) {
  ReadingsHeader header;
  header.character_count.set(static_cast<std::uint32_t>(characters.size()));
  std::string records, pool;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const CharacterReadings& c = characters[i];
    if (!is_code_point(c.character)) throw std::invalid_argument("a character that is no code point");
    if (i > 0 && c.character <= characters[i - 1].character)
      throw std::invalid_argument("characters out of order");
    if (!are_syllables(c.readings)) throw std::invalid_argument("readings that are not syllables");
    CharacterRecord r;
    r.code_point.set(static_cast<std::uint32_t>(c.character));
    // Each offset is the pool's length so far. "xing2 hang2" then "lv4" give offsets 0 and 11,
    // lengths 11 and 3, and a pool of 14 bytes.
    r.offset.set(static_cast<std::uint32_t>(pool.size()));
    r.length.set(static_cast<std::uint32_t>(c.readings.size()));
    // The record's bytes are copied as laid out in memory, which is the same struct layout the
    // reader casts back from the payload.
    records.append(reinterpret_cast<const char*>(&r), sizeof r);
    pool += c.readings;
  }
  header.pool_bytes.set(static_cast<std::uint32_t>(pool.size()));
  // The parts are joined in the order the reader expects: header, then records, then pool.
  std::string payload(reinterpret_cast<const char*>(&header), sizeof header);
  payload += records;
  payload += pool;
  return seal_table(kReadingsKind, payload);
}

ReadingsTable parse_readings(const std::string& path, std::string_view bytes) {
  return ReadingsFileReader::read(path, check_table(path, kReadingsKind, bytes));
}

ReadingsTable load_readings(const std::string& path) {
  return ReadingsFileReader::read(path, open_checked_table(path, kReadingsKind));
}

}  // namespace velquor
