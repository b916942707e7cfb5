// SPDX-License-Identifier: MIT
#include "table_files.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "dict/readin.h"

namespace velquor::tools {

std::string read_whole_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataFileError(path, "cannot be opened");
  std::ostringstream bytes;
  // Binary mode passes the bytes through unchanged, and streaming the file's buffer copies the
  // whole file in one step.
  bytes << in.rdbuf();
  if (!in && !in.eof()) throw DataFileError(path, "cannot be read");
  return bytes.str();
}

void write_table_file(const std::string& path, std::string_view bytes) {
  // The table is first written beside the target under this name, so the target only ever holds a
  // finished table.
  const std::string partial = path + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the check flushes the buffer, so a write that fails only on flush still
    // throws before the rename.
    out.close();
    if (!out) throw DataFileError(partial, "cannot be written");
  }
  // Replaces any existing file at path, and only once every byte is written.
  std::filesystem::rename(partial, path);
}

}  // namespace velquor::tools
