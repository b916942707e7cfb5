// SPDX-License-Identifier: MIT
// The data file reader on arbitrary bytes: tables of the documented lengths, or a DataFileError
// with its reason; never a crash, a leak or undefined behaviour.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dict/readin.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    const velquor::Tables t = velquor::parse_data("data.dat", bytes);
    if (t.pytab.size() != velquor::kPinyinLength || t.bhtab.size() < velquor::kInterleavedEnd / 2) {
      std::fprintf(stderr, "loaded tables of %zu and %zu characters\n", t.pytab.size(), t.bhtab.size());
      std::abort();
    }
  } catch (const velquor::DataFileError& e) {
    const std::string& reason = e.reason();
    if (reason.rfind("is too short: ", 0) != 0 && reason.rfind("holds no data", 0) != 0) {
      std::fprintf(stderr, "unexpected reason: %s\n", reason.c_str());
      std::abort();
    }
  }
  return 0;
}
