// What the fuzz targets share: a reader that takes a fuzz input front to back
// (every byte past its end reads as 0) and the check that ends the run when a
// promise is broken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// Ends the run, so that the fuzzer keeps the input, when a condition does not
// hold.
inline void FuzzCheck(bool condition) {
  if (!condition)
    std::abort();
}

class FuzzInput {
public:
  FuzzInput(const std::uint8_t *data, std::size_t size)
      : data_(data), size_(size) {}
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  // Four bytes, least significant first.
  std::uint32_t Number() {
    std::uint32_t number = 0;
    for (int shift = 0; shift < 32; shift += 8)
      number |= static_cast<std::uint32_t>(Byte()) << shift;
    return number;
  }
  // Bytes up to the next 0x0A or the end; the 0x0A is passed over.
  std::string Line() {
    std::string line;
    while (at_ < size_ && data_[at_] != '\n')
      line += static_cast<char>(data_[at_++]);
    if (at_ < size_)
      ++at_;
    return line;
  }

private:
  const std::uint8_t *data_;
  std::size_t size_;
  std::size_t at_ = 0;
};
