// SPDX-License-Identifier: MIT
// How long loading takes, and what the first-occurrence index buys over searching the table
// from its start for every character. Run: build/bin/core_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "dict/chartests.h"
#include "dict/checked_table.h"
#include "dict/readin.h"
#include "dict/utf8_text.h"
#include "dict/words.h"
#include "lookup/ftfindpy_words.h"
#include "lookup/lookup.h"
#include "lookup/polyphone_model.h"
#include "lookup/read_piece.h"
#include "lookup/tone_sandhi.h"
#include "tests/support/reference.h"

namespace velquor {
namespace {

const Tables& shipped() {
  static const Tables t = readin(VELQUOR_DATA_FILE);
  return t;
}

// A 1,000,000-character text made from the dictionary's own characters, drawn with a fixed seed:
// nine in ten are characters with pinyin, the rest punctuation, blanks and Latin letters.
const std::u32string& sample_text() {
  static const std::u32string text = [] {
    std::u32string heads;
    const std::u32string& py = shipped().pytab;
    for (std::size_t i = 0; i < py.size(); ++i) {
      if (!ischn(py[i])) heads.push_back(py[i]);
    }
    const std::u32string others = U"，。、；：？！ abcxyz";
    std::mt19937 gen(42);
    std::u32string s;
    s.reserve(1'000'000);
    while (s.size() < 1'000'000) {
      const bool han = gen() % 10 != 0;
      const std::u32string& from = han ? heads : others;
      s.push_back(from[gen() % from.size()]);
    }
    return s;
  }();
  return text;
}

// Real running text in lines: Debian's fortunes-zh, modern prose and Tang poems, where the
// table's words occur as they do in use (sample_text's characters seldom make words). Empty when
// the package is missing.
const std::vector<std::u32string>& fortune_lines() {
  static const std::vector<std::u32string> lines = [] {
    std::vector<std::u32string> out;
    for (const char* name : {"/usr/share/games/fortunes/chinese", "/usr/share/games/fortunes/tang300"}) {
      std::ifstream in(name);
      for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line != "%") out.push_back(utf8_to_text(line));
      }
    }
    return out;
  }();
  return lines;
}

void BM_readin(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(readin(VELQUOR_DATA_FILE));
}
BENCHMARK(BM_readin)->Unit(benchmark::kMillisecond);

// Mapping words.dat and checking all of it, as velquor-cli pinyin --words does before converting.
void BM_load_words(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(load_words(VELQUOR_WORDS_FILE));
}
BENCHMARK(BM_load_words)->Unit(benchmark::kMillisecond);

// The checksum alone over words.dat's bytes, in each way the processor has (0 tables, 1 the CRC
// instruction, 2 carry-less multiplication, 3 the same on 512-bit registers).
void BM_crc32c_words(benchmark::State& state) {
  const auto way = static_cast<CrcWay>(state.range(0));
  if (!processor_has(way)) {
    state.SkipWithError("the processor lacks this way");
    return;
  }
  std::ifstream in(VELQUOR_WORDS_FILE, std::ios::binary);
  const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::span bytes(reinterpret_cast<const unsigned char*>(file.data()), file.size());
  for (auto _ : state) benchmark::DoNotOptimize(crc32c_by(way, bytes));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}
BENCHMARK(BM_crc32c_words)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_ftfindpy_indexed(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ftfindpy(shipped(), sample_text(), {}));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(sample_text().size()));
}
BENCHMARK(BM_ftfindpy_indexed)->Unit(benchmark::kMillisecond);

void BM_ftfindpy_words(benchmark::State& state) {
  static const WordTable words = load_words(VELQUOR_WORDS_FILE);
  for (auto _ : state) benchmark::DoNotOptimize(ftfindpy_words(shipped(), words, sample_text(), {}));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(sample_text().size()));
}
BENCHMARK(BM_ftfindpy_words)->Unit(benchmark::kMillisecond);

// The best split alone, the word lattice's search, on the same text cut into lines of 80.
void BM_word_pieces(benchmark::State& state) {
  static const WordTable words = load_words(VELQUOR_WORDS_FILE);
  const std::u32string_view text = sample_text();
  for (auto _ : state) {
    for (std::size_t at = 0; at < text.size(); at += 80)
      benchmark::DoNotOptimize(word_pieces(words, text.substr(at, 80)));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_word_pieces)->Unit(benchmark::kMillisecond);

// The best split of real text, line by line.
void BM_word_pieces_fortunes(benchmark::State& state) {
  static const WordTable words = load_words(VELQUOR_WORDS_FILE);
  if (fortune_lines().empty()) {
    state.SkipWithError("fortunes-zh is not installed");
    return;
  }
  std::int64_t characters = 0;
  for (auto _ : state) {
    for (const std::u32string& line : fortune_lines()) {
      benchmark::DoNotOptimize(word_pieces(words, line));
      characters += static_cast<std::int64_t>(line.size());
    }
  }
  state.SetItemsProcessed(characters);
}
BENCHMARK(BM_word_pieces_fortunes)->Unit(benchmark::kMillisecond);

// Word-aware conversion of real text with the shipped model, line by line.
void BM_ftfindpy_words_fortunes(benchmark::State& state) {
  static const WordTable words = load_words(VELQUOR_WORDS_FILE);
  static const PolyphoneModel model = load_compiled_polyphone_model(VELQUOR_POLYPHONE_MODEL_FILE);
  if (fortune_lines().empty()) {
    state.SkipWithError("fortunes-zh is not installed");
    return;
  }
  ConvertSettings s;
  s.tones = true;
  std::int64_t characters = 0;
  for (auto _ : state) {
    for (const std::u32string& line : fortune_lines()) {
      benchmark::DoNotOptimize(ftfindpy_words(shipped(), words, line, s, &model));
      characters += static_cast<std::int64_t>(line.size());
    }
  }
  state.SetItemsProcessed(characters);
}
BENCHMARK(BM_ftfindpy_words_fortunes)->Unit(benchmark::kMillisecond);

// Reading and checking the compiled polyphone model, as velquor-cli pinyin --words does.
void BM_load_polyphone_model(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(load_compiled_polyphone_model(VELQUOR_POLYPHONE_MODEL_FILE));
}
BENCHMARK(BM_load_polyphone_model)->Unit(benchmark::kMicrosecond);

// Word-aware conversion with the shipped model, as velquor-cli pinyin --words converts.
void BM_ftfindpy_words_with_model(benchmark::State& state) {
  static const WordTable words = load_words(VELQUOR_WORDS_FILE);
  static const PolyphoneModel model = load_compiled_polyphone_model(VELQUOR_POLYPHONE_MODEL_FILE);
  for (auto _ : state) benchmark::DoNotOptimize(ftfindpy_words(shipped(), words, sample_text(), {}, &model));
}
BENCHMARK(BM_ftfindpy_words_with_model)->Unit(benchmark::kMillisecond);

// Conversion in each notation, against BM_ftfindpy_indexed (plain pinyin): a notation other than
// pinyin takes each syllable apart (split_syllable) and writes it anew.
void BM_ftfindpy_styled(benchmark::State& state, Notation notation, bool tones, bool marks, Umlaut umlaut) {
  ConvertSettings s;
  s.notation = notation;
  s.tones = tones;
  s.marks = marks;
  s.umlaut = umlaut;
  for (auto _ : state) benchmark::DoNotOptimize(ftfindpy(shipped(), sample_text(), s));
}
BENCHMARK_CAPTURE(BM_ftfindpy_styled, marks, Notation::Letters, false, true, Umlaut::Usual)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ftfindpy_styled, umlaut_u, Notation::Letters, false, false, Umlaut::U)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ftfindpy_styled, initials, Notation::Initials, false, false, Umlaut::Usual)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ftfindpy_styled, finals_marks, Notation::Finals, false, true, Umlaut::Usual)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ftfindpy_styled, first, Notation::First, false, false, Umlaut::Usual)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ftfindpy_styled, zhuyin, Notation::Zhuyin, false, false, Umlaut::Usual)
    ->Unit(benchmark::kMillisecond);

// The sample text read as pieces, one character each, with 一 or 不 for every eighth character
// read as Chinese: many more than running text has, each held back until what follows is known.
const std::vector<ReadPiece>& sample_pieces() {
  static const std::vector<ReadPiece> pieces = [] {
    std::vector<ReadPiece> out;
    std::size_t han = 0;
    for (const char32_t ch : sample_text()) {
      ReadPiece p;
      p.text.assign(1, ch);
      if (const std::size_t pos = shipped().pyfirst.find(ch); pos != FirstIndex::npos) {
        p.converted = true;
        p.raw = entry_run(shipped().pytab, pos);
        if (++han % 8 == 0) {
          const bool yi = han % 16 == 0;
          p.text.assign(1, yi ? U'一' : U'不');
          p.raw = yi ? U"yi1" : U"bu4";
        }
      }
      out.push_back(std::move(p));
    }
    return out;
  }();
  return pieces;
}

// Counts what reaches the end of the chain.
class CountingSink : public PieceSink {
 public:
  void put(std::span<const ReadPiece> pieces) override { count += pieces.size(); }
  void end_text() override {}
  std::size_t count = 0;
};

// The spoken tones of 一 and 不 over the million pieces, handed on in batches of 64 as a reader
// does; compare with BM_ftfindpy_indexed, the conversion the stage goes with.
void BM_tone_sandhi(benchmark::State& state) {
  const std::span<const ReadPiece> pieces(sample_pieces());
  for (auto _ : state) {
    CountingSink sink;
    ToneSandhi stage(sink);
    for (std::size_t at = 0; at < pieces.size(); at += 64)
      stage.put(pieces.subspan(at, std::min<std::size_t>(64, pieces.size() - at)));
    stage.end_text();
    benchmark::DoNotOptimize(sink.count);
  }
}
BENCHMARK(BM_tone_sandhi)->Unit(benchmark::kMillisecond);

void BM_ftfindpy_reference(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(reference::ftfindpy(shipped().pytab, sample_text(), {}));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(sample_text().size()));
}
BENCHMARK(BM_ftfindpy_reference)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ftbh_each_indexed(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ftbh(shipped(), sample_text(), {false, U","}));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(sample_text().size()));
}
BENCHMARK(BM_ftbh_each_indexed)->Unit(benchmark::kMillisecond);

void BM_ftbh_total_indexed(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ftbh(shipped(), sample_text(), {}));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(sample_text().size()));
}
BENCHMARK(BM_ftbh_total_indexed)->Unit(benchmark::kMillisecond);

void BM_ftbh_each_reference(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(reference::ftbh(shipped().bhtab, sample_text(), {false, U","}));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(sample_text().size()));
}
BENCHMARK(BM_ftbh_each_reference)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_pyfingft(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(pyfingft(shipped(), U"shi"));
}
BENCHMARK(BM_pyfingft)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velquor

BENCHMARK_MAIN();
