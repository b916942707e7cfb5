// SPDX-License-Identifier: MIT
#include "user_words.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "chartests.h"
#include "file_descriptor.h"
#include "pinyin_syllables.h"
#include "readin.h"
#include "utf8_text.h"

namespace velquor {

namespace {

// 0x3000 is the ideographic space, so a blank typed in full width also separates the word from its
// reading.
bool is_blank(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// A field of the reading: blanks end it, and so does an apostrophe (yín'háng).
bool ends_field(char32_t c) { return is_blank(c) || c == U'\'' || c == 0x2019; }

std::string quoted(std::u32string_view text) { return "'" + text_to_utf8(text) + "'"; }

// The syllables of one field of a reading, in the tables' spelling: a field with tone digits may
// hold several run together (yin2hang2), each ending at its digit; any other field is one
// syllable. Gives the fault, or empty.
std::string read_field(std::u32string_view field, std::string& reading, std::size_t& syllables) {
  // A piece is cut at each digit, and the field's last character closes whatever remains.
  // yin2hang2 gives yin2 and hang2; háng is passed whole; yin2hang gives yin2 and hang, read as
  // hang5.
  std::size_t start = 0;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const bool digit = field[i] >= U'0' && field[i] <= U'9';
    if (!digit && i + 1 != field.size()) continue;
    const std::u32string_view written = field.substr(start, i + 1 - start);
    const std::optional<std::string> syllable = table_syllable(written);
    if (!syllable) {
      std::string fault = quoted(written) + " is not a pinyin syllable";
      // The whole field is quoted only when the failing piece is part of a longer field.
      if (written.size() != field.size()) fault += " (in " + quoted(field) + ")";
      return fault;
    }
    reading += *syllable;
    ++syllables;
    start = i + 1;
  }
  return {};
}

}  // namespace

// Walks a trie from kNoNode, the root, adding a node for each character not yet present.
// node_word_ has one slot per node, holding the index in words_ of the word that ends there, or
// kNoWord. longest_ is the greatest word length, in characters.
void UserWords::add(std::u32string_view word, std::string reading) {
  std::uint32_t node = kNoNode;
  for (const char32_t ch : word) {
    std::uint32_t child = next(node, ch);
    if (child == kNoNode) {
      child = static_cast<std::uint32_t>(node_word_.size());
      node_word_.push_back(kNoWord);
      edges_.emplace(edge_key(node, ch), child);
      // Only first characters below starts_.size() are flagged; the edge is added in every case.
      if (node == kNoNode && ch < starts_.size()) starts_[ch] = true;
    }
    node = child;
  }
  // A word that is already present keeps its place in words_ and only its reading is replaced.
  if (node_word_[node] != kNoWord) {
    words_[node_word_[node]].reading = std::move(reading);
    return;
  }
  node_word_[node] = static_cast<std::uint32_t>(words_.size());
  words_.push_back({std::u32string(word), std::move(reading)});
  longest_ = std::max(longest_, word.size());
}

void UserWords::add_text(const std::string& path, std::string_view bytes) {
  // A UTF-8 byte order mark is dropped so that it is not taken as part of the first word.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::vector<Entry> read;
  std::size_t number = 0;
  // Lines are cut at \n, and a last line without one is still read.
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
    std::string_view line = bytes.substr(start, end - start);
    start = end + 1;
    ++number;
    auto fail = [&](const std::string& fault) {
      throw DataFileError(path + ":" + std::to_string(number) + ":", fault);
    };
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // valid_utf8_length gives the length of the valid prefix, so the fault names the first bad
    // byte counted from 1. Two valid bytes followed by a bad one give "byte 3".
    if (const std::size_t valid = valid_utf8_length(line); valid < line.size()) {
      fail("not valid UTF-8 (byte " + std::to_string(valid + 1) + " of the line)");
    }
    std::u32string text = utf8_to_text(line);
    // Everything from # onwards is a comment, even when it follows the reading.
    if (const std::size_t comment = text.find(U'#'); comment != std::u32string::npos) text.resize(comment);
    std::u32string_view rest = text;
    while (!rest.empty() && is_blank(rest.front())) rest.remove_prefix(1);
    if (rest.empty()) continue;  // a blank line, or a comment alone

    std::size_t word_end = 0;
    while (word_end < rest.size() && !is_blank(rest[word_end])) ++word_end;
    const std::u32string_view word = rest.substr(0, word_end);
    for (const char32_t ch : word) {
      if (!is_ideograph(ch))
        fail(quoted(std::u32string(1, ch)) + " in " + quoted(word) + " is not a Chinese character");
    }
    rest.remove_prefix(word_end);

    std::string reading;
    std::size_t syllables = 0;
    // Separators may repeat and mix, as in "yín 'háng" or "yin2  hang2", because each run of
    // blanks and apostrophes is skipped before a field is read.
    while (!rest.empty()) {
      while (!rest.empty() && ends_field(rest.front())) rest.remove_prefix(1);
      std::size_t field_end = 0;
      while (field_end < rest.size() && !ends_field(rest[field_end])) ++field_end;
      // Only trailing separators can leave an empty field here, and that ends the reading.
      if (field_end == 0) break;
      if (std::string fault = read_field(rest.substr(0, field_end), reading, syllables); !fault.empty())
        fail(fault);
      rest.remove_prefix(field_end);
    }
    if (syllables == 0) fail("no reading for " + quoted(word));
    // Each character needs exactly one syllable: 银行 with yin2hang2 passes, while 银行 with yin2
    // alone fails.
    if (syllables != word.size()) {
      fail(quoted(word) + " has " + std::to_string(word.size()) + " character" +
           (word.size() == 1 ? "" : "s") + " but " + std::to_string(syllables) + " syllable" +
           (syllables == 1 ? "" : "s"));
    }
    read.push_back({std::u32string(word), std::move(reading)});
  }
  // Entries are gathered first and added only after every line has passed. A fault anywhere in
  // this text therefore adds none of its words.
  for (Entry& e : read) add(e.word, std::move(e.reading));
}

// The file is read in 64 KiB chunks appended to one string, then parsed as a whole by add_text.
void UserWords::load(const std::string& path) {
  struct stat st {};
  const FileDescriptor fd = open_data_file(path, st);
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      // An interrupted read is simply retried.
      if (errno == EINTR) continue;
      const int error = errno;
      throw DataFileError(path, std::string("cannot be read: ") + std::strerror(error),
                          DataProblem::Unreadable, error);
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  add_text(path, bytes);
}

}  // namespace velquor
