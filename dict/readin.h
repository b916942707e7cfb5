// SPDX-License-Identifier: MIT
// Loading the dictionary from data.dat. The file's layout is documented, byte by byte, at the top
// of its generator, tools/mkdata.py.
#pragma once

#include <stdexcept>
#include <string>

#include "tables.h"

namespace velquor {

// Positions of the interleaved stretch: the field's odd positions 1..68707 (counted from 1) are
// the pinyin table, its even positions 2..68706 the start of the stroke table.
inline constexpr std::size_t kInterleavedEnd = 68707;
inline constexpr std::size_t kPinyinLength = (kInterleavedEnd + 1) / 2;  // 34354

// What is wrong with a data file, for front ends that word it themselves (the window, in Chinese).
enum class DataProblem {
  Unopenable,  // open() failed; error_number() says why
  Unreadable,  // fstat(), read() or mmap() failed; error_number() says why
  Directory,   // the path names a folder
  Empty,       // no field: the file is empty or blank
  TooShort,    // the field has length() characters, fewer than 68707
  Other,       // any other damage (words.dat's header, sections)
};

// Why data.dat cannot be used. Only the reader throws it: readin, and parse_data for bytes read
// elsewhere. what() reads like
// "/opt/velquor/data.dat is too short: 68706 characters, at least 68707 needed".
class DataFileError : public std::runtime_error {
 public:
  DataFileError(std::string path, std::string reason, DataProblem problem = DataProblem::Other,
                int error_number = 0, std::size_t length = 0);
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }
  DataProblem problem() const { return problem_; }
  int error_number() const { return error_number_; }  // errno, for Unopenable and Unreadable
  std::size_t length() const { return length_; }      // characters found, for TooShort

 private:
  std::string path_;
  std::string reason_;
  DataProblem problem_;
  int error_number_;
  std::size_t length_;
};

// Reads the file at path, picks its first field, decodes it from GBK and splits it into pytab
// (34354 characters) and bhtab (the rest), with their indexes. Throws DataFileError when the
// file cannot be read, holds no field, or its field is shorter than 68707 characters; no table
// is ever returned half-filled.
Tables readin(const std::string& path);

// The same from the file's bytes, already read; path only names the file in errors.
Tables parse_data(const std::string& path, std::string_view bytes);

// The split alone, for a field already decoded: the field must hold at least 68707 characters.
Tables split_field(std::u32string field);

}  // namespace velquor
