// SPDX-License-Identifier: MIT
#include "words.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "readin.h"

namespace velquor {

namespace {

constexpr std::string_view kMagic = "VQWORDS1";
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kBmp = 0x10000;
constexpr std::size_t kNodesAt = kHeaderSize + 4 * kBmp;

std::uint32_t read_u32(const unsigned char* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}

bool is_letter(unsigned char c) { return c >= 'a' && c <= 'z'; }
bool is_tone(unsigned char c) { return c >= '1' && c <= '5'; }

// The number of syllables of a reading made of letters each followed by a tone digit, or 0 when
// the reading is anything else.
std::size_t syllable_count(std::string_view reading) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < reading.size();) {
    const std::size_t start = i;
    while (i < reading.size() && is_letter(static_cast<unsigned char>(reading[i]))) ++i;
    if (i == start || i == reading.size() || !is_tone(static_cast<unsigned char>(reading[i]))) return 0;
    ++i;
    ++count;
  }
  return count;
}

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
    t_.unknown_cost_ = read_u32(p + 20);
    t_.nodes_ = kNodesAt;
    t_.words_ = kNodesAt + 16 * std::size_t{node_count};
    t_.pool_ = t_.words_ + 12 * std::size_t{word_count};
    check_trie(node_count, word_count, reading_bytes);
    return std::move(t_);
  }

 private:
  [[noreturn]] void fail(const std::string& reason) { throw DataFileError(path_, reason); }

  // The nodes must be laid out breadth first: the children of each node follow all earlier
  // nodes' children, after the node itself, in increasing code point order. Then every node but
  // the root has exactly one parent and its depth is the length of its word, which the
  // reading's syllables must match.
  void check_trie(std::uint32_t node_count, std::uint32_t word_count, std::uint32_t reading_bytes) {
    std::vector<std::uint32_t> depth(node_count, 0);
    std::uint64_t next_child = 1;
    for (std::uint32_t node = 0; node < node_count; ++node) {
      const std::uint32_t first = t_.node_field(node, 1), count = t_.node_field(node, 2);
      const std::uint32_t word = t_.word_at(node);
      const std::string where = "node " + std::to_string(node);
      if (node == 0 && word != WordTable::kNoWord) fail("is damaged: its root is a word");
      if (node != 0 && depth[node] == 0) fail("is damaged: " + where + " has no parent");
      if (count != 0) {
        if (first != next_child || first <= node || std::uint64_t{first} + count > node_count) {
          fail("is damaged: the children of " + where + " are out of place");
        }
        for (std::uint32_t k = first; k < first + count; ++k) {
          if (k > first && t_.node_field(k, 0) <= t_.node_field(k - 1, 0)) {
            fail("is damaged: the children of " + where + " are not in order");
          }
          depth[k] = depth[node] + 1;
        }
        next_child += count;
      }
      if (word != WordTable::kNoWord) {
        if (word >= word_count) fail("is damaged: " + where + " names a word past the end");
        const std::uint32_t offset = t_.word_field(word, 0), length = t_.word_field(word, 1);
        if (std::uint64_t{offset} + length > reading_bytes) {
          fail("is damaged: the reading of word " + std::to_string(word) + " runs past the end");
        }
        if (syllable_count(t_.reading(word)) != depth[node]) {
          fail("is damaged: the reading of word " + std::to_string(word) +
               " does not give one syllable per character");
        }
      }
    }
    if (next_child != node_count) fail("is damaged: not every node is a child of another");
    const unsigned char* bmp = t_.bytes_.get() + kHeaderSize;
    std::size_t mapped = 0;
    for (std::size_t ch = 0; ch < kBmp; ++ch) {
      const std::uint32_t node = read_u32(bmp + 4 * ch);
      if (node == 0) continue;
      if (node >= node_count || depth[node] != 1 || t_.node_field(node, 0) != ch) {
        fail("is damaged: the index of first characters is wrong at U+" + std::to_string(ch));
      }
      ++mapped;
    }
    const std::uint32_t root_children = t_.node_field(0, 2);
    std::size_t bmp_children = 0;
    for (std::uint32_t k = 1; k <= root_children && k < node_count; ++k)
      bmp_children += t_.node_field(k, 0) < kBmp;
    if (mapped != bmp_children) fail("is damaged: the index of first characters misses some");
  }

  const std::string& path_;
  std::size_t size_;
  WordTable t_;
};

std::uint32_t WordTable::u32(std::size_t offset) const { return read_u32(bytes_.get() + offset); }

std::uint32_t WordTable::first(char32_t ch) const {
  if (!bytes_) return kNoNode;
  if (ch < kBmp) return u32(kHeaderSize + 4 * std::size_t{ch});
  return next(0, ch);
}

std::uint32_t WordTable::next(std::uint32_t node, char32_t ch) const {
  if (!bytes_) return kNoNode;
  std::uint32_t low = node_field(node, 1), high = low + node_field(node, 2);
  while (low < high) {
    const std::uint32_t mid = low + (high - low) / 2;
    const std::uint32_t code = node_field(mid, 0);
    if (code == ch) return mid;
    if (code < ch) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return kNoNode;
}

std::string_view WordTable::reading(std::uint32_t word) const {
  return {reinterpret_cast<const char*>(bytes_.get()) + pool_ + word_field(word, 0), word_field(word, 1)};
}

WordTable parse_words(const std::string& path, std::string_view bytes) {
  std::shared_ptr<unsigned char[]> copy(new unsigned char[bytes.size() + 1]);
  std::memcpy(copy.get(), bytes.data(), bytes.size());
  return WordTableReader(path, std::shared_ptr<const unsigned char>(copy, copy.get()), bytes.size()).read();
}

WordTable load_words(const std::string& path) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) throw DataFileError(path, std::string("cannot be opened: ") + std::strerror(errno));
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    throw DataFileError(path, std::string("cannot be read: ") + std::strerror(errno));
  }
  if (S_ISDIR(st.st_mode)) throw DataFileError(path, "is a directory, not a data file");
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
