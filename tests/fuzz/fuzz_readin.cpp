// SPDX-License-Identifier: MIT
// The data file reader on arbitrary bytes: tables of the documented lengths, or a DataFileError
// with its reason; never a crash, a leak or undefined behaviour.
//
// Random bytes almost never make a field of 68707 characters, so they would only ever test the
// rejection of short files. Most inputs are therefore read as a patch over a valid data file: the
// first byte picks the kind of patch, the next three give its place, and the rest are the bytes
// written, inserted or appended there. Splitting, GBK decoding and indexing all see the result.
// An input whose first byte is a quote (as a data file's is) or a multiple of 4 (a blank among
// them, which the reader skips) is taken as the whole file, so real files run as they are.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dict/chartests.h"
#include "dict/readin.h"
#include "tests/support/gbk_file.h"

namespace {

// A well-formed file: real-looking entries repeated to the full length, quoted, with a short
// tail of the stroke table and CR LF after the field.
const std::string& valid_file() {
  static const std::string file = [] {
    std::u32string pytab, bhtab;
    while (pytab.size() < velquor::kPinyinLength) pytab += U"你ni3好hao3中zhong1长chang2长zhang3";
    while (bhtab.size() < velquor::kInterleavedEnd / 2) bhtab += U"中4国8你7好6";
    pytab.resize(velquor::kPinyinLength);
    bhtab.resize(velquor::kInterleavedEnd / 2);
    const std::u32string field = velquor::testing::make_field(pytab, bhtab, U"龙5〇1");
    return "\"" + velquor::testing::encode_gbk(field) + "\"\r\n";
  }();
  return file;
}

std::string patched(const unsigned char* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (size < 4 || data[0] == '"' || data[0] % 4 == 0) return std::string(input);
  std::string file = valid_file();
  const std::size_t place =
      (std::size_t{data[1]} | std::size_t{data[2]} << 8 | std::size_t{data[3]} << 16) % (file.size() + 1);
  const std::string_view bytes = input.substr(4);
  switch (data[0] % 4) {
    case 1:  // overwrite
      file.replace(place, std::min(bytes.size(), file.size() - place), bytes);
      break;
    case 2:  // insert
      file.insert(place, bytes);
      break;
    default:  // cut the file at place, then append
      file.resize(place);
      file += bytes;
      break;
  }
  return file;
}

// The index must agree with a plain search from the table's start, for characters spread over
// the table and for its last one.
void check_index(const velquor::FirstIndex& index, std::u32string_view table) {
  for (std::size_t k = 0; k <= 16; ++k) {
    const std::size_t pos = k == 16 ? table.size() - 1 : k * table.size() / 16;
    const char32_t ch = table[pos];
    const std::size_t expected = velquor::ischn(ch) ? velquor::FirstIndex::npos : table.find(ch);
    if (index.find(ch) != expected) {
      std::fprintf(stderr, "index of U+%04X is %zu, not %zu\n", static_cast<unsigned>(ch), index.find(ch),
                   expected);
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string bytes = patched(data, size);
  try {
    const velquor::Tables t = velquor::parse_data("data.dat", bytes);
    if (t.pytab.size() != velquor::kPinyinLength || t.bhtab.size() < velquor::kInterleavedEnd / 2) {
      std::fprintf(stderr, "loaded tables of %zu and %zu characters\n", t.pytab.size(), t.bhtab.size());
      std::abort();
    }
    check_index(t.pyfirst, t.pytab);
    check_index(t.bhfirst, t.bhtab);
  } catch (const velquor::DataFileError& e) {
    const std::string& reason = e.reason();
    if (reason.rfind("is too short: ", 0) != 0 && reason.rfind("holds no data", 0) != 0) {
      std::fprintf(stderr, "unexpected reason: %s\n", reason.c_str());
      std::abort();
    }
  }
  return 0;
}
