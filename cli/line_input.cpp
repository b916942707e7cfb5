// SPDX-License-Identifier: MIT
#include "line_input.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "utf8.h"

namespace velquor::cli {

const char* const kEncodingHint =
    "; if the text is in another encoding, name it with --encoding (GB18030 for GBK and GB2312, "
    "BIG5 for Big5)";

ToUtf8::ToUtf8(const std::string& encoding) : name_(encoding), cd_(iconv_open("UTF-8", encoding.c_str())) {
  if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::invalid_argument("unknown encoding " + encoding);
}

ToUtf8::~ToUtf8() { iconv_close(cd_); }

// Converts through a fixed 4096-byte chunk, appending what each iconv call produced before looking
// at its result, so output written ahead of an error is kept.
std::optional<std::size_t> ToUtf8::convert(std::string_view in, std::string& out, std::size_t& bad) {
  char* from = const_cast<char*>(in.data());  // iconv takes char** but does not write through it
  std::size_t left = in.size();
  char chunk[4096];
  while (left > 0) {
    char* to = chunk;
    std::size_t room = sizeof chunk;
    const std::size_t done = iconv(cd_, &from, &left, &to, &room);
    out.append(chunk, static_cast<std::size_t>(to - chunk));
    // E2BIG only means the chunk filled up; after it is appended the loop goes on with the bytes
    // that are left.
    if (done != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    if (errno == EINVAL) break;  // a character cut off at the end: it waits for its other bytes
    // Any other error is a byte sequence that is not in the encoding; from has stopped at its
    // start.
    bad = static_cast<std::size_t>(from - in.data());
    return std::nullopt;
  }
  // After EINVAL the cut-off tail is not counted as used, so the caller keeps it and retries it
  // with the next block.
  return static_cast<std::size_t>(from - in.data());
}

namespace {

// The bytes at the end of a piece of a line that wait for the next block: a UTF-8 sequence whose
// lead byte announces more bytes than have come, or a CR that may begin a CR LF.
std::size_t held_back(std::string_view bytes) {
  if (bytes.ends_with('\r')) return 1;
  std::size_t k = bytes.size(), continuations = 0;
  // Steps back over at most three continuation bytes to the lead byte. For bytes ending E4 B8
  // there is one continuation, and E4 announces 3 bytes; 3 > 2, so 2 bytes are held.
  while (k > 0 && continuations < 3 && (static_cast<unsigned char>(bytes[k - 1]) & 0xC0) == 0x80) {
    --k;
    ++continuations;
  }
  // Only continuation bytes: nothing can complete them, so nothing is held and decoding reports
  // them.
  if (k == 0) return 0;
  const auto lead = static_cast<unsigned char>(bytes[k - 1]);
  // An ASCII byte or a stray continuation counts as length 1, so it is never held.
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return length > continuations + 1 ? continuations + 1 : 0;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

// A block of 0 would make every read give 0, which means the end of the input.
LineInput::LineInput(Read read, const std::string& encoding, std::size_t block)
    : read_(std::move(read)), block_(block == 0 ? 1 : block) {
  if (!encoding.empty()) convert_.emplace(encoding);
}

bool LineInput::fill() {
  std::string& block = block_bytes_;
  block.resize(block_);
  for (;;) {
    // An encoding error is thrown only on the call after the text converted ahead of it was handed
    // out, so that text is still answered.
    if (bad_input_) {
      throw InputError("standard input line " + std::to_string(line_) + " is not valid " + convert_->name() +
                       " (byte " + std::to_string(*bad_input_ + 1) + " of the input)");
    }
    const std::size_t n = read_(block.data(), block.size());
    if (!convert_) {
      utf8_.assign(block.data(), n);
      return n > 0;
    }
    if (n == 0) {
      // Unconverted bytes at the end of the input are a character cut short.
      if (!raw_.empty()) bad_input_ = raw_offset_;  // the input ends inside a character
      if (!bad_input_) return false;
      continue;
    }
    raw_.append(block.data(), n);
    std::size_t bad = 0;
    const std::optional<std::size_t> used = convert_->convert(raw_, utf8_, bad);
    if (!used) {
      bad_input_ = raw_offset_ + bad;  // reported once the text in front of it is answered
      if (!utf8_.empty()) return true;
      // Nothing converted to hand out, so the loop comes round and throws at once.
      continue;
    }
    // raw_offset_ counts the bytes already removed from raw_, so bad offsets are positions in the
    // whole input.
    raw_offset_ += *used;
    raw_.erase(0, *used);
    if (!utf8_.empty()) return true;
  }
}

void LineInput::not_text(std::size_t byte_in_line) const {
  throw InputError("standard input line " + std::to_string(line_) + " is not valid UTF-8 (byte " +
                   std::to_string(byte_in_line + 1) + ")" + (convert_ ? "" : kEncodingHint));
}

void LineInput::decode(std::string_view bytes, std::u32string& text) {
  if (line_ == 1 && line_bytes_ == 0 && bytes.starts_with(kByteOrderMark)) {
    bytes.remove_prefix(kByteOrderMark.size());
    line_bytes_ = kByteOrderMark.size();
  }
  if (const std::optional<std::size_t> bad = decode_utf8(bytes, text)) not_text(line_bytes_ + *bad);
  line_bytes_ += bytes.size();
}

LineInput::Got LineInput::next(std::u32string& text) {
  text.clear();
  while (!done_) {
    if (at_ == utf8_.size()) {
      utf8_.clear();
      at_ = 0;
      if (fill()) continue;
      done_ = true;
      // A last line without a line feed is still given as LineEnd; an input that ends right after
      // a line feed gives InputEnd.
      if (carry_.empty() && !line_started_) break;
      if (carry_.ends_with('\r')) carry_.pop_back();
      decode(carry_, text);
      carry_.clear();
      return Got::LineEnd;
    }
    const std::size_t lf = utf8_.find('\n', at_);
    const std::size_t end = lf == std::string::npos ? utf8_.size() : lf;
    carry_.append(utf8_, at_, end - at_);
    line_started_ = true;
    at_ = lf == std::string::npos ? end : lf + 1;
    if (lf != std::string::npos) {
      if (carry_.ends_with('\r')) carry_.pop_back();
      decode(carry_, text);
      carry_.clear();
      ++line_;
      line_bytes_ = 0;
      line_started_ = false;
      return Got::LineEnd;
    }
    // With no line feed yet, the tail that may be a cut character or a CR stays in carry_. For
    // "ab\xE4\xB8", ready is 2.
    const std::size_t ready = carry_.size() - held_back(carry_);
    if (ready == 0) continue;
    decode(std::string_view(carry_).substr(0, ready), text);
    carry_.erase(0, ready);
    // A piece that decoded to nothing (only the byte-order mark) is not given; the loop reads on.
    if (!text.empty()) return Got::Text;
  }
  return Got::InputEnd;
}

}  // namespace velquor::cli
