// SPDX-License-Identifier: MIT
#include "file_descriptor.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

#include "readin.h"

namespace velquor {

FileDescriptor open_data_file(const std::string& path, struct stat& st) {
  // The descriptor is wrapped at once, so every throw below closes it; O_CLOEXEC keeps it out of
  // programs this process executes.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    // errno is saved before the message is built, since building the message may change errno.
    const int error = errno;
    throw DataFileError(path, std::string("cannot be opened: ") + std::strerror(error),
                        DataProblem::Unopenable, error);
  }
  if (::fstat(fd.get(), &st) != 0) {
    const int error = errno;
    throw DataFileError(path, std::string("cannot be read: ") + std::strerror(error), DataProblem::Unreadable,
                        error);
  }
  // Opening a directory read-only succeeds, so only the fstat result can tell it apart.
  if (S_ISDIR(st.st_mode))
    throw DataFileError(path, "is a directory, not a data file", DataProblem::Directory);
  return fd;
}

}  // namespace velquor
