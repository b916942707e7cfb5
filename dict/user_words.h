// SPDX-License-Identifier: MIT
// A user dictionary: words with the readings their user wants, which win over the built-in table.
//
// The file is UTF-8 text (a byte-order mark at its start is skipped; CR LF line ends are fine),
// one word a line: the word, blanks (spaces, tabs or U+3000), then its reading, one syllable per
// character. A syllable carries its tone as a digit 1 to 5 at its end (yin2) or as a mark (yín),
// or no tone at all for the neutral tone (ma, ma5); syllables with digits may run together
// (yin2hang2), others stand apart, by blanks or an apostrophe (yín háng, yín'háng). ü is written
// ü, v or u: (lǜ, lv4, lu:4). `#` starts a comment, to the end of the line; blank lines are
// allowed. A later line for the same word wins over an earlier one, and a later file over an
// earlier file.
//
//   # my words
//   银行   yin2 hang2
//   单田芳 shàn tián fāng
//   乐     yue4
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velquor {

class UserWords {
 public:
  static constexpr std::uint32_t kNoNode = 0;  // node 0 is the root
  static constexpr std::uint32_t kNoWord = 0xFFFFFFFF;

  // Reads the file at path and adds its words. Throws DataFileError: "PATH cannot be opened: ..."
  // for a file that cannot be read, "PATH:LINE: what is wrong" for a bad line (not UTF-8, a
  // character that is not Chinese, no reading, a syllable that is not pinyin, as many syllables
  // as characters not given). Nothing of a file with a bad line is added.
  void load(const std::string& path);
  // The same over bytes already in memory; path names them in errors.
  void add_text(const std::string& path, std::string_view bytes);
  // Adds one word (ideographs) with its reading in the tables' spelling (yin2hang2), replacing
  // the reading it had.
  void add(std::u32string_view word, std::string reading);
  // Adds every word of other, each replacing the reading it had here.
  void add_all(const UserWords& other) {
    for (const Entry& e : other.words_) add(e.word, e.reading);
  }

  bool empty() const { return words_.empty(); }
  std::size_t size() const { return words_.size(); }
  // The number of characters of the longest word (0 when there is none).
  std::size_t longest() const { return longest_; }
  // Whether some word has two characters or more: only those take part in the split of a text.
  bool has_longer_words() const { return longest_ >= 2; }

  // The trie, walked as WordTable's is: the node reached from the root by ch, from node by ch,
  // or kNoNode; the word that ends at a node, or kNoWord.
  std::uint32_t first(char32_t ch) const {
    if (ch < starts_.size() && !starts_[ch]) return kNoNode;
    return next(kNoNode, ch);
  }
  std::uint32_t next(std::uint32_t node, char32_t ch) const {
    const auto it = edges_.find(edge_key(node, ch));
    return it == edges_.end() ? kNoNode : it->second;
  }
  std::uint32_t word_at(std::uint32_t node) const { return node_word_[node]; }
  // A word's reading: one syllable per character, each ending in its tone digit (yin2hang2).
  std::string_view reading(std::uint32_t word) const { return words_[word].reading; }
  const std::u32string& word(std::uint32_t word) const { return words_[word].word; }
  // The reading of a one-character entry for ch, or empty.
  std::string_view reading_alone(char32_t ch) const {
    const std::uint32_t node = first(ch);
    if (node == kNoNode) return {};
    const std::uint32_t w = word_at(node);
    return w == kNoWord ? std::string_view() : reading(w);
  }

 private:
  struct Entry {
    std::u32string word;
    std::string reading;
  };
  static std::uint64_t edge_key(std::uint32_t node, char32_t ch) {
    return (static_cast<std::uint64_t>(node) << 21) | static_cast<std::uint64_t>(ch);
  }

  std::vector<Entry> words_;
  std::vector<std::uint32_t> node_word_ = std::vector<std::uint32_t>(1, kNoWord);
  std::unordered_map<std::uint64_t, std::uint32_t> edges_;
  std::vector<bool> starts_ = std::vector<bool>(0x10000);  // the BMP characters some word starts with
  std::size_t longest_ = 0;
};

}  // namespace velquor
