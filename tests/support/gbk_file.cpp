// SPDX-License-Identifier: MIT
#include "gbk_file.h"

#include <iconv.h>
#include <stdlib.h>

#include <bit>
#include <cerrno>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace velquor::testing {

std::string encode_gbk(std::u32string_view text) {
  // Naming the byte order explicitly matches char32_t's native layout, so the text's memory goes
  // to iconv as it is, with no byte order mark.
  const char* from = std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE";
  iconv_t cd = iconv_open("GBK", from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no GBK encoder");
  // Two bytes per character are room enough, as a GBK code is one or two bytes; the unused tail is
  // cut off after conversion.
  std::string out(text.size() * 2, '\0');
  char* in = reinterpret_cast<char*>(const_cast<char32_t*>(text.data()));
  std::size_t in_left = text.size() * sizeof(char32_t);
  char* dst = out.data();
  std::size_t dst_left = out.size();
  const std::size_t rc = iconv(cd, &in, &in_left, &dst, &dst_left);
  iconv_close(cd);
  if (rc == static_cast<std::size_t>(-1)) throw std::runtime_error("text has no GBK encoding");
  out.resize(out.size() - dst_left);
  return out;
}

std::u32string decode_gbk_with_iconv(std::string_view bytes) {
  const char* to = std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE";
  iconv_t cd = iconv_open(to, "GBK");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no GBK decoder");
  std::u32string out;
  char32_t chunk[256];
  char* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  while (in_left > 0) {
    char* dst = reinterpret_cast<char*>(chunk);
    std::size_t dst_left = sizeof chunk;
    const std::size_t rc = iconv(cd, &in, &in_left, &dst, &dst_left);
    const int error = rc == static_cast<std::size_t>(-1) ? errno : 0;
    // What converted before iconv stopped is kept first; E2BIG only means the 256-character chunk
    // filled, and the loop goes on with a fresh one.
    out.append(chunk, (sizeof chunk - dst_left) / sizeof(char32_t));
    // EILSEQ is an invalid sequence and EINVAL one cut off at the end of the input; in both cases
    // the one U+FFFD stands for a single skipped byte.
    if (error == EILSEQ || error == EINVAL) {
      out.push_back(0xFFFD);
      ++in;
      --in_left;
    } else if (error != 0 && error != E2BIG) {
      iconv_close(cd);
      throw std::runtime_error("GBK decoding failed");
    }
  }
  iconv_close(cd);
  return out;
}

std::u32string make_field(std::u32string_view pytab, std::u32string_view bhtab, std::u32string_view tail) {
  std::u32string field;
  // Pinyin and stroke entries alternate, the stroke table one entry shorter: 34354 + 34353 = 68707
  // characters before the tail.
  for (std::size_t i = 0; i < 34354; ++i) {
    field.push_back(i < pytab.size() ? pytab[i] : U'\x01');
    if (i < 34353) field.push_back(i < bhtab.size() ? bhtab[i] : U'\x01');
  }
  field += tail;
  return field;
}

TempFile::TempFile(std::string_view bytes, std::string_view name) {
  std::string pattern = (std::filesystem::temp_directory_path() / "velquor-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place and creates the directory, readable only by its owner.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
  dir_ = pattern;
  path_ = dir_ / name;
  std::ofstream(path_, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TempFile::~TempFile() {
  std::error_code ignored;
  // Owner rights are restored first, so removal still works where a test narrowed the directory's
  // permissions; errors are ignored because a destructor must not throw.
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(dir_, ignored);
}

}  // namespace velquor::testing
