// SPDX-License-Identifier: MIT
// Helpers that write small data files for the tests.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velquor::testing {

// Encodes text as GBK with glibc's iconv; every character must have a GBK code.
std::string encode_gbk(std::u32string_view text);

// Decodes GBK bytes with glibc's iconv, as decode_gbk promises to: a byte that starts no valid
// sequence becomes one U+FFFD and decoding goes on with the next byte. The reference for the
// program's own table.
std::u32string decode_gbk_with_iconv(std::string_view bytes);

// A data field whose pinyin table starts with pytab and whose stroke table starts with bhtab,
// both padded with U+0001 (a character no test looks up) so the interleaved stretch is full,
// followed by tail: 68707 characters plus the tail's length.
std::u32string make_field(std::u32string_view pytab, std::u32string_view bhtab,
                          std::u32string_view tail = U"");

// A file in a fresh temporary directory that is removed with the object.
class TempFile {
 public:
  explicit TempFile(std::string_view bytes, std::string_view name = "data.dat");
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  std::string path() const { return path_.string(); }
  std::filesystem::path dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::filesystem::path path_;
};

}  // namespace velquor::testing
