// SPDX-License-Identifier: MIT
// An open file descriptor that is closed when it goes out of scope, whatever is thrown.
#pragma once

#include <unistd.h>

namespace velquor {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace velquor
