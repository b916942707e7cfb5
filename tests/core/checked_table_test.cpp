// SPDX-License-Identifier: MIT
// The checked container of compiled tables: a sealed payload comes back as it went in, and a file
// changed, cut or grown by one byte is refused with one line naming it.
#include "dict/checked_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "dict/readin.h"
#include "tests/support/gbk_file.h"

namespace velquor {
namespace {

using testing::TempFile;

constexpr TableKind kKind{"VQTESTTB", 3, "test table"};

std::span<const unsigned char> bytes_of(std::string_view s) {
  return {reinterpret_cast<const unsigned char*>(s.data()), s.size()};
}

// CRC-32C one bit at a time, straight from its definition, to check the fast ways against.
std::uint32_t crc32c_bit_by_bit(std::string_view s) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (const char c : s) {
    crc ^= static_cast<unsigned char>(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0x82F63B78u & (0u - (crc & 1)));
  }
  return ~crc;
}

std::string some_bytes(std::size_t n) {
  std::string s;
  std::uint32_t x = 12345;
  for (std::size_t k = 0; k < n; ++k) {
    x = x * 1103515245u + 12345u;
    s.push_back(static_cast<char>(x >> 23));
  }
  return s;
}

TEST(CheckedTable, Crc32cAgreesWithItsDefinitionAtEveryLength) {
  // The catalogued check value of CRC-32C (iSCSI) for the ASCII digits 1 to 9.
  EXPECT_EQ(crc32c(bytes_of("123456789")), 0xE3069283u);
  for (const CrcWay way : {CrcWay::software, CrcWay::crc_instruction, CrcWay::carryless_multiply,
                           CrcWay::wide_carryless_multiply}) {
    EXPECT_EQ(crc32c_by(way, bytes_of("123456789")), 0xE3069283u);
  }
  EXPECT_EQ(crc32c_software(bytes_of("123456789")), 0xE3069283u);
  const std::string data = some_bytes(70);
  for (std::size_t n = 0; n <= data.size(); ++n) {
    SCOPED_TRACE(n);
    const std::string_view s(data.data(), n);
    const std::uint32_t expected = crc32c_bit_by_bit(s);
    for (const auto crc : {&crc32c, &crc32c_software}) {
      EXPECT_EQ(crc(bytes_of(s), 0), expected);
      // Going on from the CRC of a first part gives the CRC of the whole.
      EXPECT_EQ(crc(bytes_of(s.substr(n / 3)), crc(bytes_of(s.substr(0, n / 3)), 0)), expected);
    }
  }
}

TEST(CheckedTable, Crc32cOfLongInputsReadInPartsAgreesWithItsDefinition) {
  // Around the length from which the hardware reads three parts at once, lengths whose parts are
  // and are not whole words of eight bytes, and a table's size.
  const std::string data = some_bytes(1 << 20);
  for (const std::size_t n :
       {kCrcInThreePartsFrom - 1, kCrcInThreePartsFrom, kCrcInThreePartsFrom + 1, kCrcInThreePartsFrom + 23,
        kCrcInThreePartsFrom + 24, std::size_t{4099}, std::size_t{65536}, data.size() - 5, data.size()}) {
    SCOPED_TRACE(n);
    const std::string_view s(data.data(), n);
    const std::uint32_t expected = crc32c_bit_by_bit(s);
    EXPECT_EQ(crc32c(bytes_of(s)), expected);
    EXPECT_EQ(crc32c_software(bytes_of(s)), expected);
    EXPECT_EQ(crc32c(bytes_of(s.substr(n / 2)), crc32c(bytes_of(s.substr(0, n / 2)))), expected);
  }
}

// Every way the processor has against the tables, from any starting CRC: every length up to 4096
// (which crosses each step of folding: four blocks, single blocks, eight-byte words, single bytes)
// at a start that moves through the 16 alignments, and lengths about the thresholds of each way at
// every alignment up to 64.
TEST(CheckedTable, Crc32cGivesTheSameInEveryWay) {
  std::vector<CrcWay> ways;
  for (const CrcWay way :
       {CrcWay::crc_instruction, CrcWay::carryless_multiply, CrcWay::wide_carryless_multiply}) {
    if (processor_has(way)) ways.push_back(way);
  }
  const std::string data = some_bytes(4096 + 64 + 8);
  std::uint32_t start = 0;
  const auto check = [&](std::size_t at, std::size_t n) {
    SCOPED_TRACE(::testing::Message() << "at " << at << ", " << n << " bytes, from " << start);
    const auto bytes = bytes_of(std::string_view(data).substr(at, n));
    const std::uint32_t expected = crc32c_software(bytes, start);
    EXPECT_EQ(crc32c(bytes, start), expected);
    for (const CrcWay way : ways) EXPECT_EQ(crc32c_by(way, bytes, start), expected);
    start = start * 1664525u + 1013904223u;  // starting CRCs run through many values, 0 among them
  };
  for (std::size_t n = 0; n <= 4096; ++n) check((n + n / 16) % 16, n);
  for (const std::size_t n :
       {kCrcFoldedFrom - 1, kCrcFoldedFrom, kCrcFoldedFrom + 1, kCrcFoldedFrom + 15, kCrcFoldedFrom + 16,
        std::size_t{127}, std::size_t{128}, std::size_t{129}, kCrcWideFoldedFrom - 1, kCrcWideFoldedFrom,
        kCrcWideFoldedFrom + 1, kCrcWideFoldedFrom + 63, kCrcWideFoldedFrom + 64, 2 * kCrcWideFoldedFrom + 15,
        kCrcInThreePartsFrom, std::size_t{1000}, std::size_t{4096}}) {
    for (std::size_t at = 0; at < 64; ++at) check(at, n);
  }
  start = 0xFFFFFFFF;
  check(3, 4096);
}

TEST(CheckedTable, Crc32cOfLongInputsGivesTheSameInEveryWay) {
  const std::string data = some_bytes((1 << 22) + 100);
  for (const std::size_t n :
       {std::size_t{1} << 16, (std::size_t{1} << 20) + 77, (std::size_t{1} << 22) + 99}) {
    for (const std::size_t at : {std::size_t{0}, std::size_t{1}, std::size_t{13}}) {
      SCOPED_TRACE(::testing::Message() << "at " << at << ", " << n << " bytes");
      const auto bytes = bytes_of(std::string_view(data).substr(at, n));
      const std::uint32_t expected = crc32c_software(bytes, 0x12345678);
      for (const CrcWay way : {CrcWay::software, CrcWay::crc_instruction, CrcWay::carryless_multiply,
                               CrcWay::wide_carryless_multiply}) {
        EXPECT_EQ(crc32c_by(way, bytes, 0x12345678), expected);
      }
    }
  }
}

TEST(CheckedTable, GivesBackThePayloadSealed) {
  for (const std::string& payload : {std::string(), std::string("x"), some_bytes(1000)}) {
    SCOPED_TRACE(payload.size());
    const std::string file = seal_table(kKind, payload);
    EXPECT_EQ(file.size(), sizeof(TableHeader) + payload.size());
    const TempFile on_disk(file, "table.bin");
    for (const CheckedTable& t :
         {open_checked_table(on_disk.path(), kKind), check_table("mem", kKind, file)}) {
      const auto got = t.payload();
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(got.data()), got.size()), payload);
    }
  }
}

TEST(CheckedTable, RefusesAChangedCutOrGrownFileNamingIt) {
  const std::string good = seal_table(kKind, some_bytes(100));
  const auto flip = [&](std::size_t at) {
    std::string s = good;
    s[at] = static_cast<char>(s[at] ^ 0x01);
    return s;
  };
  const struct {
    const char* name;
    std::string bytes;
    const char* fault;  // a piece of the message
  } cases[] = {
      {"first byte of the payload changed", flip(32), "checksum"},
      {"a middle byte of the payload changed", flip(80), "checksum"},
      {"last byte changed", flip(good.size() - 1), "checksum"},
      {"a byte of the checksum changed", flip(12), "checksum"},
      {"magic changed", flip(0), "does not start with"},
      {"format version changed", flip(8), "version 2"},
      {"announced length changed", flip(16), "cut or grown"},
      {"reserved field set", flip(24), "reserved"},
      {"last byte cut", good.substr(0, good.size() - 1), "cut or grown"},
      {"payload cut off", good.substr(0, 32), "cut or grown"},
      {"header cut", good.substr(0, 31), "fewer than its header"},
      {"empty file", "", "fewer than its header"},
      {"one byte grown", good + '\0', "cut or grown"},
      {"another table appended", good + good, "cut or grown"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TempFile on_disk(c.bytes, "table.bin");
    const std::function<void()> loads[] = {[&] { open_checked_table(on_disk.path(), kKind); },
                                           [&] { check_table(on_disk.path(), kKind, c.bytes); }};
    for (const auto& load : loads) {
      try {
        load();
        ADD_FAILURE() << "accepted";
      } catch (const DataFileError& e) {
        const std::string message = e.what();
        EXPECT_EQ(e.path(), on_disk.path());
        EXPECT_EQ(message.rfind(on_disk.path(), 0), 0u) << message;
        EXPECT_NE(message.find(c.fault), std::string::npos) << message;
        EXPECT_NE(message.find("test table"), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
      }
    }
  }
}

TEST(CheckedTable, RefusesATableOfAnotherKind) {
  const std::string other = seal_table({"VQOTHERT", 3, "other table"}, "abc");
  EXPECT_THROW(check_table("mem", kKind, other), DataFileError);
  EXPECT_THROW(check_table("mem", {kKind.magic, 4, kKind.name}, seal_table(kKind, "abc")), DataFileError);
}

}  // namespace
}  // namespace velquor
