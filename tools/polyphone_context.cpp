// SPDX-License-Identifier: MIT
// velquor-polyphone-context DATA.DAT WORDS.DAT [MODEL]: word-aware conversion as velquor-cli does
// it, with the split shown, for the training and cross-validation of the polyphone model
// (tools/mkpolyphones.py). Each line of standard input (UTF-8, no tabs) gives one line: its
// pieces separated by tabs, each piece its characters, U+241E, and the reading of each character
// with its tone digit, separated by U+241F. Without MODEL the readings are the dictionary's own.
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "cli/utf8.h"
#include "dict/readin.h"
#include "dict/words.h"
#include "lookup/ftfindpy_words.h"
#include "lookup/graphemes.h"
#include "lookup/polyphone_model.h"

namespace {

constexpr char32_t kPieceMark = U'\u241E';
constexpr char32_t kReadingMark = U'\u241F';

// The reading of each user-perceived character of a converted text, in order: a run the
// conversion copies as one piece (a Latin word, a number) gives each of its characters its own
// text, so that the trainer sees one reading per character, as the model sees one key each.
class CharacterReadings : public velquor::PieceSink {
 public:
  std::vector<std::u32string> readings;

  void put(std::span<const velquor::ReadPiece> pieces) override {
    for (const velquor::ReadPiece& piece : pieces) {
      if (piece.converted) {
        readings.push_back(piece.raw);
        continue;
      }
      for (std::size_t start = 0; start < piece.text.size();) {
        const std::size_t end = velquor::cluster_end(piece.text, start);
        readings.push_back(piece.text.substr(start, end - start));
        start = end;
      }
    }
  }
  void end_text() override {}
};

}  // namespace

int main(int argc, char** argv) {
  using namespace velquor;
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: velquor-polyphone-context DATA.DAT WORDS.DAT [MODEL]\n";
    return 2;
  }
  try {
    const Tables tables = readin(argv[1]);
    const WordTable words = load_words(argv[2]);
    const PolyphoneModel model = argc == 4 ? load_polyphone_model(argv[3]) : PolyphoneModel();
    std::string line, out;
    std::u32string text, keys, shown;
    for (unsigned long number = 1; std::getline(std::cin, line); ++number) {
      if (cli::decode_utf8(line, text)) {
        std::cerr << "velquor-polyphone-context: line " << number << " is not UTF-8\n";
        return 2;
      }
      std::vector<std::size_t> ends;
      keys.clear();
      for (std::size_t start = 0; start < text.size(); start = ends.back()) {
        ends.push_back(cluster_end(text, start));
        keys.push_back(text[start]);
      }
      CharacterReadings readings;
      read_words(tables, words, text, readings, &model);
      shown.clear();
      std::size_t k = 0;
      for (const std::size_t length : word_pieces(words, keys)) {
        if (!shown.empty()) shown += U'\t';
        const std::size_t start = k == 0 ? 0 : ends[k - 1];
        shown += text.substr(start, ends[k + length - 1] - start);
        shown += kPieceMark;
        for (std::size_t j = 0; j < length; ++j, ++k) {
          if (j > 0) shown += kReadingMark;
          if (k < readings.readings.size()) shown += readings.readings[k];
        }
      }
      out.clear();
      cli::append_utf8(shown, out);
      std::cout << out << '\n';
    }
  } catch (const DataFileError& e) {
    std::cerr << "velquor-polyphone-context: " << e.what() << '\n';
    return 2;
  }
  return 0;
}
