// SPDX-License-Identifier: MIT
// Word-aware conversion over a words table built from the fuzz data, then damaged in place by
// patches from the fuzz data, either sealed again (a faulty writer's table: the lookups must never
// read outside it) or not (a damaged file: the loader must refuse it); and a polyphone model whose
// rules come from the fuzz data, a decision list or weights (a spec of odd length). With a
// separator the text lacks, the answer has one piece per user-perceived character, and the text's
// lines given at once are answered as each line alone. The model's reader is also given the raw
// bytes, with and without a header of either kind that matches them; the model is compiled and
// damaged by the same patches as the table, and its compiled reader given it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "dict/chartests.h"
#include "dict/readin.h"
#include "dict/words.h"
#include "dict/words_writer.h"
#include "lookup/ftfindpy_words.h"
#include "lookup/graphemes.h"
#include "lookup/polyphone_model.h"
#include "lookup/read_piece.h"
#include "lookup/sign_runs.h"
#include "tests/support/damaged_table.h"
#include "tests/support/model_file.h"

namespace {

// Heads of the pinyin table and of words, rule characters, the signs from "0" to "z",
// punctuation, and the awkward and joining characters of the other fuzz targets. "|" ends a
// headword.
const std::u32string kAlphabet = std::u32string(U"中国你好长了地得为银行銀音乐|，。 ,a9z") +
                                 std::u32string{0x0000, 0xD800,  0x200F,  0xFFFD,  0x1F600, 0x20000, 0x0301,
                                                0x200D, 0x1F3FD, 0x1F1E8, 0x1F1F3, U'\r',   U'\n'};

const velquor::Tables kTables =
    velquor::make_tables(U"中zhong1国guo2你ni3好hao3长chang2银yin2行xing2空", U"");

std::u32string next_part(const unsigned char*& p, const unsigned char* end) {
  std::u32string part;
  for (; p < end && *p != 0xFF; ++p) part.push_back(kAlphabet[*p % kAlphabet.size()]);
  if (p < end) ++p;
  return part;
}

std::string next_bytes(const unsigned char*& p, const unsigned char* end) {
  std::string part;
  for (; p < end && *p != 0xFF; ++p) part.push_back(static_cast<char>(*p));
  if (p < end) ++p;
  return part;
}

// Headwords end at "|"; each character reads ba1, the cost grows with the word's place.
std::vector<velquor::WordEntry> words_of(const std::u32string& spec) {
  std::vector<velquor::WordEntry> words;
  std::u32string headword;
  for (std::size_t i = 0; i <= spec.size(); ++i) {
    if (i < spec.size() && spec[i] != U'|') {
      headword.push_back(spec[i]);
      continue;
    }
    // The writer refuses a reading longer than its layout holds (its own tests show it): a
    // headword is cut to the characters whose readings fit.
    if (headword.size() > velquor::kMaxReadingLength / 3) headword.resize(velquor::kMaxReadingLength / 3);
    bool known = headword.empty();
    for (const auto& w : words) known = known || w.headword == headword;
    if (!known) {
      std::string reading;
      for (std::size_t k = 0; k < headword.size(); ++k) reading += "ba1";
      words.push_back({headword, reading, static_cast<std::uint32_t>(1000 + 37 * words.size())});
    }
    headword.clear();
  }
  return words;
}

std::string utf8(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
    } else if (c < 0x10000) {
      out += {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
              static_cast<char>(0x80 | (c & 0x3F))};
    } else {
      out += {static_cast<char>(0xF0 | c >> 18), static_cast<char>(0x80 | (c >> 12 & 0x3F)),
              static_cast<char>(0x80 | (c >> 6 & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
    }
  }
  return out;
}

// Rules of four bytes each: the character, the feature, and two bytes for its value; the
// characters that are no ideograph stand for "#" in neighbours. In a list every rule reads "ba3";
// as weights, the feature's byte also picks one of three readings and the last byte the weight.
std::string model_lines(const std::string& spec, bool weighted) {
  static constexpr const char* kFeatures[] = {"any", "answer", "c-2",  "c-1",         "c+1",
                                              "c+2", "around", "word", "word-before", "word-after"};
  const auto ideograph_or_mark = [](unsigned char b) {
    const char32_t c = kAlphabet[b % kAlphabet.size()];
    return velquor::is_ideograph(c) ? c : U'#';
  };
  std::vector<std::pair<char32_t, std::string>> rules;
  for (std::size_t k = 0; k + 4 <= spec.size(); k += 4) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(spec[k + i]); };
    const char32_t ch = kAlphabet[b(0) % kAlphabet.size()];
    if (!velquor::is_ideograph(ch)) continue;
    const std::size_t feature = b(1) % std::size(kFeatures);
    std::u32string value;
    if (feature == 1) {
      value = U"ba1";
    } else if (feature >= 2 && feature <= 5) {
      value = {ideograph_or_mark(b(2))};
    } else if (feature >= 6) {
      value = {ideograph_or_mark(b(2)), ideograph_or_mark(b(3))};
    }
    static constexpr const char* kReadings[] = {"ba1", "ba3", "bo2"};
    const std::string tail = weighted ? std::string("\t") + kReadings[b(1) / 16 % 3] + "\t" +
                                            std::to_string(static_cast<int>(b(3)) - 100) + "\n"
                                      : "\tba3\t1\t0\n";
    rules.emplace_back(ch,
                       utf8(std::u32string(1, ch)) + "\t" + kFeatures[feature] + "\t" + utf8(value) + tail);
  }
  std::stable_sort(rules.begin(), rules.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  std::string lines;
  for (const auto& rule : rules) lines += rule.second;
  return lines;
}

// A table indexing the whole BMP, built once from the alphabet's words.
const velquor::WordTable& full_index_table() {
  static const velquor::WordTable table = velquor::parse_words(
      "full index",
      velquor::write_words_table(words_of(U"中国|你好|银行|銀|长|了|地得|a9|，。|\U0001F600"), 7000));
  return table;
}

// The pieces of word-aware conversion: one per user-perceived character, but one for a whole run of
// Latin letters and digits.
std::size_t pieces_expected(std::u32string_view text) {
  std::u32string keys;
  for (std::size_t start = 0; start < text.size(); start = velquor::cluster_end(text, start))
    keys += text[start];
  std::size_t n = 0;
  for (std::size_t i = 0; i < keys.size(); ++n)
    i = velquor::is_run_sign(keys[i]) ? velquor::run_end(keys, i) : i + 1;
  return n;
}

// The texts of the pieces, put together.
class JoinedTexts : public velquor::PieceSink {
 public:
  void put(std::span<const velquor::ReadPiece> pieces) override {
    for (const velquor::ReadPiece& p : pieces) text += p.text;
  }
  void end_text() override {}
  std::u32string text;
};

}  // namespace

// The data, cut at 0xFF bytes: the settings byte (conversion settings, sealing again, index size), the
// headwords, the patches (4 bytes each: a 24-bit offset into the file and the byte to write there), the text,
// the separator and the model's rules.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned flags = data[0];
  const unsigned char* p = data + 1;
  const unsigned char* const end = data + size;
  const auto words = words_of(next_part(p, end));
  const std::string patches = next_bytes(p, end);
  const std::u32string ft = next_part(p, end);
  const std::u32string sep = next_part(p, end);
  const std::string model_spec = next_bytes(p, end);
  for (const std::string& bytes :
       {model_spec, velquor::testing::make_model_file(model_spec),
        velquor::testing::make_weights_file(model_spec, static_cast<int>(flags))}) {
    try {
      (void)velquor::parse_polyphone_model("fuzz", bytes);
    } catch (const velquor::DataFileError&) {
    }
  }
  // Built by the rules' own writer, so a refusal would be a fault of the reader.
  const bool weighted = model_spec.size() % 2 == 1;
  const std::string lines = model_lines(model_spec, weighted);
  const std::string model_text = weighted
                                     ? velquor::testing::make_weights_file(lines, static_cast<int>(flags))
                                     : velquor::testing::make_model_file(lines);
  const velquor::PolyphoneModel text_model = velquor::parse_polyphone_model("fuzz", model_text);
  const bool seal_again = (flags & 8) != 0;
  // The model compiled, then damaged by the same patches as the table: its reader must refuse a
  // changed file, and read one sealed again without reading outside it. What it reads is the
  // model the text is converted with; read intact, it must decide as the text it was compiled from.
  const std::string compiled = velquor::compile_polyphone_model("fuzz", model_text);
  const std::string model_file =
      velquor::testing::damaged_table(compiled, patches, seal_again, velquor::kPolyphoneModelKind);
  velquor::PolyphoneModel compiled_model;
  bool read_compiled = false;
  try {
    compiled_model = velquor::parse_compiled_polyphone_model("fuzz", model_file);
    read_compiled = true;
    if (!seal_again && model_file != compiled) {
      std::fprintf(stderr, "a changed model was accepted\n");
      std::abort();
    }
  } catch (const velquor::DataFileError&) {
    if (model_file == compiled) {
      std::fprintf(stderr, "an intact model was refused\n");
      std::abort();
    }
  }
  const velquor::PolyphoneModel& model = read_compiled ? compiled_model : text_model;
  // A small index of first characters (none, or the ASCII signs), so that an input costs well
  // under a millisecond; the whole BMP's index, as the shipped table has, is the fixed table's.
  const std::string sealed = velquor::write_words_table(words, 5000 + (flags >> 5), (flags & 16) ? 0x80 : 0);
  const std::string file =
      velquor::testing::damaged_table(sealed, patches, seal_again, velquor::kWordsTableKind);
  velquor::WordTable w;
  try {
    w = velquor::parse_words("fuzz", file);
  } catch (const velquor::DataFileError&) {
    if (seal_again || file != sealed) return 0;  // a damaged file or a bad header, refused as it must be
    std::fprintf(stderr, "an intact table was refused\n");
    std::abort();
  }
  if (!seal_again && file != sealed) {
    std::fprintf(stderr, "a changed table was accepted\n");
    std::abort();
  }
  const velquor::ConvertSettings fuzzed{(flags & 1) != 0, sep, (flags & 2) != 0, (flags & 4) != 0};
  const std::u32string whole = velquor::ftfindpy_words(kTables, w, ft, fuzzed, &model);
  if (model_file == compiled && velquor::ftfindpy_words(kTables, w, ft, fuzzed, &text_model) != whole) {
    std::fprintf(stderr, "the compiled model decided otherwise than its text\n");
    std::abort();
  }
  // The same text in blocks, answered in pieces: the same answer. A piece a quarter of the text
  // long, and a little more, gives cuts inside it but never the forced cut of a text with no two
  // places where no word runs across, the one place where pieces may differ. Only over an intact
  // table: one damaged and sealed again (a node naming a word that is not there) must be read
  // safely, but the cut search and the split may then disagree on what its words are.
  if (file == sealed) {
    velquor::WordsInPieces in_pieces(kTables, w, fuzzed, &model, ft.size() / 4 + 1);
    const std::size_t block = 1 + ft.size() % 5;
    std::u32string piecewise;
    for (std::size_t at = 0; at < ft.size(); at += block) {
      piecewise += in_pieces.add(std::u32string_view(ft).substr(at, block));
    }
    piecewise += in_pieces.finish();
    if (piecewise != whole) {
      std::fprintf(stderr, "the text in pieces was answered otherwise than whole\n");
      std::abort();
    }
    // The text's lines given at once: each answered as it is alone, then a line feed.
    std::u32string each;
    for (std::size_t start = 0; start < ft.size();) {
      const std::size_t line_end = std::min(ft.find(U'\n', start), ft.size());
      each += velquor::ftfindpy_words(kTables, w, std::u32string_view(ft).substr(start, line_end - start),
                                      fuzzed, &model);
      each += U'\n';
      start = line_end + 1;
    }
    velquor::WordsInPieces at_once(kTables, w, fuzzed, &model);
    if (at_once.lines(ft) != each) {
      std::fprintf(stderr, "lines given at once were answered otherwise than one by one\n");
      std::abort();
    }
  } else {
    // Still answered in pieces and as lines, for the sanitizers: a damaged table is never read
    // outside the file.
    velquor::WordsInPieces in_pieces(kTables, w, fuzzed, &model, ft.size() / 4 + 1);
    (void)in_pieces.add(ft);
    (void)in_pieces.finish();
    (void)in_pieces.lines(ft);
  }
  (void)velquor::ftfindpy_words(kTables, full_index_table(), ft, fuzzed, &model);
  const std::u32string kMark = U"\u241F";
  if (ft.find(kMark) != std::u32string::npos) return 0;
  const std::u32string answer = velquor::ftfindpy_words(kTables, w, ft, {true, kMark, true, false}, &model);
  std::size_t pieces = ft.empty() ? 0 : 1;
  for (char32_t ch : answer) pieces += ch == kMark[0];
  if (pieces != pieces_expected(ft)) {
    std::fprintf(stderr, "%zu pieces where %zu were expected\n", pieces, pieces_expected(ft));
    std::abort();
  }
  // As pieces, the text is all there, in order.
  JoinedTexts joined;
  velquor::read_words(kTables, w, ft, joined, &model);
  if (joined.text != ft) {
    std::fprintf(stderr, "the pieces do not give the text back\n");
    std::abort();
  }
  return 0;
}
