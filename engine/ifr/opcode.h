// A view of one IFR opcode that cannot leave its package.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/uefi/ifr.h"
#include "platform/uefi/protocols/hii_database.h"

namespace foyer::ifr {

using efi::IfrOp;

inline constexpr size_t kPackageHeaderSize = sizeof(efi::HiiPackageHeader);
inline constexpr size_t kMaxScopeDepth = 64;

class OpcodeRange;

// A package is checked and indexed once, by Parse. After that, stepping from an opcode to its parent or over
// its scope takes constant time and always lands on an opcode. Every Opcode keeps its package alive, so a
// copy stays usable when the driver withdraws its forms. A default-constructed one is null: all its fields
// read as zero and it has no relatives.
class Opcode {
 public:
  Opcode() = default;

  // The first opcode of a forms package (header included); the package is taken to end with that opcode's
  // scope. Null when it is of another type, a length is impossible, a scope is never closed, or scopes nest
  // deeper than kMaxScopeDepth.
  static Opcode Parse(Bytes package);
  // The same for bare opcodes, which are given a package header.
  static Opcode FromCode(ByteSpan code);

  explicit operator bool() const { return package_ != nullptr; }
  bool operator==(const Opcode&) const = default;

  IfrOp op() const { return package_ ? static_cast<IfrOp>(*data()) : IfrOp::None; }
  bool Is(IfrOp op) const { return this->op() == op; }
  size_t length() const { return package_ ? data()[1] & efi::kIfrLengthMask : 0; }
  bool has_scope() const { return package_ && (data()[1] & efi::kIfrScopeBit) != 0; }
  // From the start of the package header.
  uint32_t offset() const { return package_ ? node().offset : 0; }

  // The opcode's own bytes; those with its scope and the closing END; those of the whole package.
  ByteSpan bytes() const { return package_ ? ByteSpan(data(), length()) : ByteSpan(); }
  ByteSpan BytesWithScope() const;
  ByteSpan package_bytes() const { return package_ ? ByteSpan(package_->bytes) : ByteSpan(); }

  // A copy of the opcode's bytes from `at` on, as a T. Whatever lies beyond the opcode reads as zero.
  template <PlainData T>
  T As(size_t at = 0) const {
    T value{};
    if (at < length())
      std::memcpy(static_cast<void*>(&value), data() + at, std::min(sizeof(T), length() - at));
    return value;
  }
  // The little-endian number of `width` bytes, at most eight, at `at`.
  uint64_t Number(size_t at, size_t width) const;

  // The opcode in whose scope this one lies.
  Opcode Parent() const { return package_ ? At(node().parent) : Opcode(); }
  // The opcode that follows in the package, be it a child, a sibling or an END.
  Opcode Next() const { return package_ ? At(index_ + 1) : Opcode(); }
  // The opcode that follows this one's scope.
  Opcode AfterScope() const { return package_ ? At(node().after_scope) : Opcode(); }
  // The opcode of the same package that starts at `offset`, if one does.
  Opcode AtOffset(size_t offset) const;
  // Whether `inner` lies in this opcode's scope, at any depth.
  bool Encloses(const Opcode& inner) const;

  // The opcodes directly in the scope, or at any depth; neither lists an END.
  OpcodeRange Children() const;
  OpcodeRange Descendants() const;
  Opcode FindDescendant(IfrOp op) const;
  // The number of opcodes in the scope, every END and the closing one included.
  size_t ScopeOpcodeCount() const { return package_ ? node().after_scope - index_ - 1 : 0; }

 private:
  friend class OpcodeRange;

  struct Node {
    uint32_t offset;
    uint32_t parent;
    uint32_t after_scope;
  };
  struct Package {
    Bytes bytes;
    std::vector<Node> nodes;
  };

  Opcode(std::shared_ptr<const Package> package, uint32_t index)
      : package_(std::move(package)), index_(index) {}

  const Node& node() const { return package_->nodes[index_]; }
  const uint8_t* data() const { return package_->bytes.data() + node().offset; }
  Opcode At(uint32_t index) const {
    return index < package_->nodes.size() ? Opcode(package_, index) : Opcode();
  }

  std::shared_ptr<const Package> package_;
  uint32_t index_ = 0;
};

// The opcodes of one scope, for a range-based for loop. It is its own iterator.
class OpcodeRange {
 public:
  struct End {};

  OpcodeRange begin() const { return *this; }
  End end() const { return {}; }

  const Opcode& operator*() const { return current_; }
  bool operator==(End) const { return current_.index_ >= limit_; }
  void operator++();

 private:
  friend class Opcode;

  OpcodeRange(const Opcode& scope, bool deep);
  void SkipEnds();

  Opcode current_;
  uint32_t limit_ = 0;
  bool deep_;
};

inline OpcodeRange Opcode::Children() const { return {*this, false}; }
inline OpcodeRange Opcode::Descendants() const { return {*this, true}; }

}  // namespace foyer::ifr
