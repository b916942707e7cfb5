// SPDX-License-Identifier: MIT
// A growing buffer of bytes written through a pointer: room is asked for first, as much as a part
// can take at most, then the part is written and its end given back. Unlike a string, the room is
// not filled before it is written, and a small part costs no call. The bytes lie in blocks that
// are never moved: a buffer that grows long (a document of a whole book on one line) takes about
// the memory of its bytes, without copies as it grows.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace velquor::cli {

class ByteBuffer {
 public:
  // Where up to n bytes may be written next.
  char* room(std::size_t n) {
    if (blocks_.empty() || blocks_[last_].capacity - blocks_[last_].size < n) next_block(n);
    Block& b = blocks_[last_];
    return b.bytes.get() + b.size;
  }
  // The bytes written from what room gave up to end count as the buffer's.
  void wrote(const char* end) {
    Block& b = blocks_[last_];
    b.size = static_cast<std::size_t>(end - b.bytes.get());
  }
  bool empty() const { return blocks_.empty() || (last_ == 0 && blocks_[0].size == 0); }
  // Empties the buffer, keeping its blocks for what comes next.
  void clear() {
    for (std::size_t i = 0; i < blocks_.size() && i <= last_; ++i) blocks_[i].size = 0;
    last_ = 0;
  }
  // Gives the bytes to write, in order, a block at a time.
  template <typename Write>
  void write_to(Write&& write) const {
    for (std::size_t i = 0; i < blocks_.size() && i <= last_; ++i) {
      if (blocks_[i].size > 0) write(std::string_view(blocks_[i].bytes.get(), blocks_[i].size));
    }
  }

 private:
  struct Block {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0, capacity = 0;
  };
  static constexpr std::size_t kFirst = 4096, kLargest = 1 << 20;

  void next_block(std::size_t n) {
    if (!blocks_.empty() && blocks_[last_].size > 0) ++last_;
    if (last_ == blocks_.size()) blocks_.emplace_back();
    Block& b = blocks_[last_];
    if (b.capacity >= n) return;
    std::size_t capacity = last_ == 0 ? kFirst : std::min(2 * blocks_[last_ - 1].capacity, kLargest);
    if (capacity < n) capacity = n;
    b.bytes.reset(new char[capacity]);
    b.capacity = capacity;
    b.size = 0;
  }

  std::vector<Block> blocks_;
  std::size_t last_ = 0;  // the block being written
};

// Bytes in one piece of memory, written through a pointer as ByteBuffer's are: for a part of the
// output that is written whole and then started again (a row, the markup of a batch of pieces),
// whose memory stays with it for the next.
class ByteLine {
 public:
  // Where up to n bytes may be written next.
  char* room(std::size_t n) {
    if (capacity_ - size_ < n) grow(n);
    return bytes_.get() + size_;
  }
  // The bytes written from what room gave up to end count as the line's.
  void wrote(const char* end) { size_ = static_cast<std::size_t>(end - bytes_.get()); }
  void push_back(char c) {
    *room(1) = c;
    ++size_;
  }
  // Drops the bytes c at the end.
  void trim_end(char c) {
    while (size_ > 0 && bytes_[size_ - 1] == c) --size_;
  }
  std::size_t size() const { return size_; }
  std::string_view view() const { return {bytes_.get(), size_}; }
  void clear() { size_ = 0; }

 private:
  void grow(std::size_t n) {
    const std::size_t capacity = std::max({2 * capacity_, size_ + n, std::size_t{256}});
    std::unique_ptr<char[]> bytes(new char[capacity]);
    if (size_ > 0) std::memcpy(bytes.get(), bytes_.get(), size_);
    bytes_ = std::move(bytes);
    capacity_ = capacity;
  }

  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0, capacity_ = 0;
};

// Copies the bytes of a string constant at p and gives the end: its length is known when compiled.
template <std::size_t N>
char* put_constant(char* p, const char (&constant)[N]) {
  std::memcpy(p, constant, N - 1);
  return p + (N - 1);
}

}  // namespace velquor::cli
