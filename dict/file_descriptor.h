// SPDX-License-Identifier: MIT
// Opening a data file for reading: a descriptor that is closed when it goes out of scope, whatever
// is thrown, and the checks every data file gets before it is read.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>

namespace velquor {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  FileDescriptor& operator=(FileDescriptor&&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Opens the file at path for reading and fills st with what fstat says of it. Throws
// DataFileError when it cannot be opened or examined, or is a directory.
FileDescriptor open_data_file(const std::string& path, struct stat& st);

}  // namespace velquor
