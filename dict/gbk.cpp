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

namespace {

// The number of characters the bytes decode to when every well-formed pair has a character: the
// exact size of the result for any real data file, so a large file is decoded without slack.
std::size_t expected_length(std::string_view bytes) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < bytes.size(); ++count) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const auto trail = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
    const bool pair = lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail <= 0xFE && trail != 0x7F;
    i += pair ? 2 : 1;
  }
  return count;
}

}  // namespace

std::u32string decode_gbk(std::string_view bytes) {
  Converter conv;
  // Decoded straight into the answer, sized for it: no buffer between, whose pages would cost
  // faults at start-up.
  std::u32string out(expected_length(bytes), U'\0');
  std::size_t written = 0;
  char* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  while (in_left > 0) {
    if (written == out.size()) out.resize(2 * out.size() + 16);
    char* dst = reinterpret_cast<char*>(out.data() + written);
    std::size_t dst_left = (out.size() - written) * sizeof(char32_t);
    const std::size_t before = dst_left;
    const std::size_t rc = iconv(conv.get(), &in, &in_left, &dst, &dst_left);
    const int error = rc == static_cast<std::size_t>(-1) ? errno : 0;
    written += (before - dst_left) / sizeof(char32_t);
    if (error == EILSEQ || error == EINVAL) {
      // An invalid or truncated sequence: replace its first byte and resynchronise after it.
      if (written == out.size()) out.resize(2 * out.size() + 16);
      out[written++] = kReplacement;
      ++in;
      --in_left;
    } else if (error != 0 && error != E2BIG) {
      throw std::runtime_error(std::string("GBK decoding failed: ") + std::strerror(error));
    }
  }
  out.resize(written);
  return out;
}

}  // namespace velquor
