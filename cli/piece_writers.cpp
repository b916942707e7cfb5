// SPDX-License-Identifier: MIT
#include "piece_writers.h"

#include "json_writer.h"
#include "ruby_writer.h"
#include "terminal_width.h"
#include "two_line_writer.h"

namespace velquor::cli {

std::unique_ptr<PieceWriter> make_piece_writer(const Options& options, const Write& write,
                                               const WriteBytes& write_bytes) {
  if (options.command != Command::Pinyin) return nullptr;
  if (options.json) return std::make_unique<JsonLinesWriter>(write_bytes);
  if (options.ruby || options.ruby_page) return std::make_unique<RubyWriter>(write, options.ruby_page);
  if (options.above) {
    return std::make_unique<TwoLineWriter>(write, options.width > 0 ? options.width : output_width());
  }
  return nullptr;
}

}  // namespace velquor::cli
