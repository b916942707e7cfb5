// SPDX-License-Identifier: MIT
#include "words.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "file_descriptor.h"
#include "readin.h"

namespace velquor {

namespace {

constexpr std::string_view kMagic = "VQWORDS1";
constexpr std::size_t kHeaderSize = WordTable::kHeaderSize;
constexpr std::size_t kBmp = 0x10000;
constexpr std::size_t kNodesAt = kHeaderSize + 4 * kBmp;

std::uint32_t read_u32(const unsigned char* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}

}  // namespace

class WordTableReader {
 public:
  WordTableReader(const std::string& path, std::shared_ptr<const unsigned char> bytes, std::size_t size)
      : path_(path), size_(size) {
    t_.bytes_ = std::move(bytes);
  }

  WordTable read() {
    const unsigned char* p = t_.bytes_.get();
    if (size_ < kNodesAt) {
      fail("is too short for a words table: " + std::to_string(size_) + " bytes, at least " +
           std::to_string(kNodesAt) + " needed");
    }
    if (std::string_view(reinterpret_cast<const char*>(p), kMagic.size()) != kMagic) {
      fail("is not a words table: it does not start with " + std::string(kMagic));
    }
    const std::uint32_t node_count = read_u32(p + 8), word_count = read_u32(p + 12);
    const std::uint32_t reading_bytes = read_u32(p + 16), total_size = read_u32(p + 24);
    const std::uint64_t expected = std::uint64_t{kNodesAt} + 16ull * node_count + 12ull * word_count +
                                   (std::uint64_t{reading_bytes} + 3) / 4 * 4;
    if (total_size != size_ || expected != size_) {
      fail("is damaged: its sections add up to " + std::to_string(expected) + " bytes, its header says " +
           std::to_string(total_size) + ", the file has " + std::to_string(size_));
    }
    if (node_count == 0) fail("is damaged: it has no root node");
    t_.node_count_ = node_count;
    t_.word_count_ = word_count;
    t_.reading_bytes_ = reading_bytes;
    t_.unknown_cost_ = read_u32(p + 20);
    t_.nodes_ = kNodesAt;
    t_.words_ = kNodesAt + 16 * std::size_t{node_count};
    t_.pool_ = t_.words_ + 12 * std::size_t{word_count};
    return std::move(t_);
  }

 private:
  [[noreturn]] void fail(const std::string& reason) { throw DataFileError(path_, reason); }

  const std::string& path_;
  std::size_t size_;
  WordTable t_;
};

std::string_view WordTable::reading(std::uint32_t word) const {
  const std::uint32_t offset = word_field(word, 0), length = word_field(word, 1);
  if (offset > reading_bytes_ || length > reading_bytes_ - offset) return {};
  return {reinterpret_cast<const char*>(bytes_.get()) + pool_ + offset, length};
}

WordTable parse_words(const std::string& path, std::string_view bytes) {
  std::shared_ptr<unsigned char[]> copy(new unsigned char[bytes.size() + 1]);
  std::memcpy(copy.get(), bytes.data(), bytes.size());
  return WordTableReader(path, std::shared_ptr<const unsigned char>(copy, copy.get()), bytes.size()).read();
}

WordTable load_words(const std::string& path) {
  struct stat st {};
  const FileDescriptor fd = open_data_file(path, st);
  if (!S_ISREG(st.st_mode)) throw DataFileError(path, "is not a regular file");
  const auto size = static_cast<std::size_t>(st.st_size);
  if (size < kNodesAt) return WordTableReader(path, nullptr, size).read();
  void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd.get(), 0);
  if (map == MAP_FAILED) throw DataFileError(path, std::string("cannot be read: ") + std::strerror(errno));
  std::shared_ptr<const unsigned char> bytes(
      static_cast<const unsigned char*>(map),
      [size](const unsigned char* p) { ::munmap(const_cast<unsigned char*>(p), size); });
  return WordTableReader(path, std::move(bytes), size).read();
}

}  // namespace velquor
