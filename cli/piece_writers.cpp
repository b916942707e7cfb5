// SPDX-License-Identifier: MIT
#include "piece_writers.h"

#include "dict/utf8_text.h"
#include "json_writer.h"
#include "ruby_writer.h"
#include "terminal_width.h"
#include "two_line_writer.h"

namespace velquor::cli {

// The lambda owns write, moved in, so it outlives the caller's copy; each call hands write the
// code points utf8_to_text makes of the bytes.
WriteBytes decoding_to(Write write) {
  return [write = std::move(write)](std::string_view utf8) { write(utf8_to_text(utf8)); };
}

std::unique_ptr<PieceWriter> make_piece_writer(const Options& options, const Write& /*write*/,
                                               const WriteBytes& write_bytes) {
  // Only pinyin has piece writers, and the first flag set wins: --json over --ruby, --ruby-page
  // and --above; either ruby flag over --above.
  if (options.command != Command::Pinyin) return nullptr;
  if (options.json) return std::make_unique<JsonLinesWriter>(write_bytes);
  if (options.ruby || options.ruby_page) return std::make_unique<RubyWriter>(write_bytes, options.ruby_page);
  if (options.above) {
    // A width of 0 means none was given, so output_width picks the terminal's or 80.
    return std::make_unique<TwoLineWriter>(write_bytes, options.width > 0 ? options.width : output_width());
  }
  return nullptr;
}

}  // namespace velquor::cli
