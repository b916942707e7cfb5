// SPDX-License-Identifier: MIT
#include "readin.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "field.h"
#include "file_descriptor.h"
#include "gbk.h"

namespace velquor {

namespace {

std::string read_whole_file(const std::string& path) {
  struct stat st {};
  const FileDescriptor fd = open_data_file(path, st);
  std::string bytes;
  if (S_ISREG(st.st_mode)) bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      const int error = errno;
      if (error == EINTR) continue;
      throw DataFileError(path, std::string("cannot be read: ") + std::strerror(error),
                          DataProblem::Unreadable, error);
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

}  // namespace

DataFileError::DataFileError(std::string path, std::string reason, DataProblem problem, int error_number,
                             std::size_t length)
    : std::runtime_error(path + " " + reason),
      path_(std::move(path)),
      reason_(std::move(reason)),
      problem_(problem),
      error_number_(error_number),
      length_(length) {}

Tables split_field(std::u32string field) {
  std::u32string pytab;
  pytab.reserve(kPinyinLength);
  for (std::size_t i = 0; i < kInterleavedEnd; i += 2) pytab.push_back(field[i]);
  // The stroke table is built in the field's own storage: its interleaved characters move to the
  // front, then the gap up to the tail closes. This keeps a large file to one decoded copy.
  std::u32string& bhtab = field;
  const std::size_t interleaved = kInterleavedEnd / 2;  // 34353
  for (std::size_t i = 0; i < interleaved; ++i) bhtab[i] = bhtab[2 * i + 1];
  bhtab.erase(interleaved, kInterleavedEnd - interleaved);
  return make_tables(std::move(pytab), std::move(bhtab));
}

namespace {

std::u32string decoded_field(const std::string& path, std::string_view bytes) {
  const std::optional<std::string_view> raw = first_field(bytes);
  if (!raw) throw DataFileError(path, "holds no data: the file is empty or blank", DataProblem::Empty);
  return decode_gbk(*raw);
}

Tables tables_from_field(const std::string& path, std::u32string field) {
  if (field.size() < kInterleavedEnd) {
    throw DataFileError(path,
                        "is too short: " + std::to_string(field.size()) + " characters, at least " +
                            std::to_string(kInterleavedEnd) + " needed",
                        DataProblem::TooShort, 0, field.size());
  }
  return split_field(std::move(field));
}

}  // namespace

Tables readin(const std::string& path) {
  std::u32string field;
  {
    // The raw bytes go as soon as they are decoded: a large file is held once, not twice.
    const std::string bytes = read_whole_file(path);
    field = decoded_field(path, bytes);
  }
  return tables_from_field(path, std::move(field));
}

Tables parse_data(const std::string& path, std::string_view bytes) {
  return tables_from_field(path, decoded_field(path, bytes));
}

}  // namespace velquor
