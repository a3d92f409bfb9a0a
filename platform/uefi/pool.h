// Pool memory that crosses a protocol, or whose size comes from outside. Everything else uses the standard
// containers, which stop the machine with a message when memory runs out.
#pragma once

#include <string_view>
#include <utility>

#include "platform/base/bytes.h"
#include "platform/uefi/boot_services.h"
#include "platform/uefi/result.h"

namespace foyer {

// The bytes from `start` on, at most `claimed` of them, that the memory map shows allocated to code or data
// without a break; empty when `start` lies in memory that nothing holds. For a buffer that another driver
// hands over without its size.
ByteSpan AllocatedBytesAt(const void* start, size_t claimed);

// Zero-filled; null when there is no memory.
void* AllocatePool(size_t size, efi::MemoryType type = efi::MemoryType::BootServicesData);
void FreePool(const void* buffer);

// Owns a pool buffer.
template <typename T>
class PoolPtr {
 public:
  PoolPtr() = default;
  explicit PoolPtr(T* buffer) : buffer_(buffer) {}
  PoolPtr(PoolPtr&& other) noexcept : buffer_(other.release()) {}
  PoolPtr& operator=(PoolPtr other) noexcept {
    std::swap(buffer_, other.buffer_);
    return *this;
  }
  ~PoolPtr() { FreePool(buffer_); }

  T* get() const { return buffer_; }
  T* operator->() const { return buffer_; }
  explicit operator bool() const { return buffer_ != nullptr; }
  T* release() { return std::exchange(buffer_, nullptr); }

  // Empties the pointer and gives its address, for a call that returns a buffer through it.
  T** out() {
    FreePool(release());
    return &buffer_;
  }

 private:
  T* buffer_ = nullptr;
};

// Pool bytes with their size.
class PoolBuffer {
 public:
  PoolBuffer() = default;
  // Takes over a buffer that the firmware allocated.
  PoolBuffer(void* data, size_t size) : data_(static_cast<uint8_t*>(data)), size_(size) {}
  static Result<PoolBuffer> Allocate(size_t size);

  uint8_t* data() const { return data_.get(); }
  size_t size() const { return data_ ? size_ : 0; }
  bool empty() const { return size() == 0; }
  MutableByteSpan span() const { return {data(), size()}; }
  uint8_t* release() { return data_.release(); }

  void Truncate(size_t size) { size_ = size < size_ ? size : size_; }

 private:
  PoolPtr<uint8_t> data_;
  size_t size_ = 0;
};

// Copies for a caller that frees them with FreePool; null when there is no memory.
PoolPtr<uint8_t> PoolCopy(ByteSpan bytes);
PoolPtr<char16_t> PoolCopy(std::u16string_view text);

}  // namespace foyer
