// SPDX-License-Identifier: MIT
// Reading a table compiler's input and writing its output, shared by the compilers the build runs.
#pragma once

#include <string>
#include <string_view>

namespace velquor::tools {

// The whole file at path. Throws DataFileError naming it when it cannot be opened or read.
std::string read_whole_file(const std::string& path);

// Writes bytes beside path and renames them into place, so a build cut short never leaves half a
// table. Throws DataFileError, or filesystem_error from the rename, naming the file.
void write_table_file(const std::string& path, std::string_view bytes);

}  // namespace velquor::tools
