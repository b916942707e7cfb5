// SPDX-License-Identifier: MIT
#include "readin.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
  // Read straight into the string, sized by the file: no buffer between, whose pages would cost
  // faults at start-up. A file that grows, or is no regular file, makes room as it goes.
  std::string bytes(S_ISREG(st.st_mode) ? static_cast<std::size_t>(st.st_size) : 0, '\0');
  std::size_t got = 0;
  for (;;) {
    char probe;  // at the size given, one byte more tells whether the file goes on
    const bool full = got == bytes.size();
    const ssize_t n =
        full ? ::read(fd.get(), &probe, 1) : ::read(fd.get(), bytes.data() + got, bytes.size() - got);
    if (n == 0) break;
    if (n < 0) {
      const int error = errno;
      if (error == EINTR) continue;
      throw DataFileError(path, std::string("cannot be read: ") + std::strerror(error),
                          DataProblem::Unreadable, error);
    }
    if (full) {
      bytes.resize(std::max<std::size_t>(2 * bytes.size(), 1 << 16));
      bytes[got] = probe;
    }
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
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
