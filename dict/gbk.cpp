// SPDX-License-Identifier: MIT
#include "gbk.h"

#include <iconv.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace velquor {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

class Converter {
 public:
  Converter() {
    const char* to = std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE";
    cd_ = iconv_open(to, "GBK");
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("no GBK converter: ") + std::strerror(errno));
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

}  // namespace

std::u32string decode_gbk(std::string_view bytes) {
  Converter conv;
  // Every input byte gives at most one character, so the output never outgrows this.
  std::u32string out(bytes.size(), U'\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  char* dst = reinterpret_cast<char*>(out.data());
  std::size_t dst_left = out.size() * sizeof(char32_t);
  while (in_left > 0) {
    if (iconv(conv.get(), &in, &in_left, &dst, &dst_left) != static_cast<std::size_t>(-1)) break;
    if (errno != EILSEQ && errno != EINVAL) {
      throw std::runtime_error(std::string("GBK decoding failed: ") + std::strerror(errno));
    }
    // An invalid or truncated sequence: replace its first byte and resynchronise after it.
    std::memcpy(dst, &kReplacement, sizeof kReplacement);
    dst += sizeof kReplacement;
    dst_left -= sizeof kReplacement;
    ++in;
    --in_left;
  }
  out.resize(out.size() - dst_left / sizeof(char32_t));
  return out;
}

}  // namespace velquor
