#include "engine/ifr/opcode.h"

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"

namespace foyer::ifr {
namespace {

constexpr uint32_t kNoParent = UINT32_MAX;
constexpr size_t kMaxPackageSize = 0xFFFFFF;

// The number of opcodes that Parse indexes in a well-formed package, so that the index is sized once.
size_t CountOpcodes(const Bytes& package, size_t size) {
  size_t count = 0, depth = 0;
  for (size_t at = kPackageHeaderSize; at + sizeof(efi::IfrHeader) <= size;) {
    const size_t length = package[at + 1] & efi::kIfrLengthMask;
    if (length < sizeof(efi::IfrHeader)) break;
    ++count;
    if (static_cast<IfrOp>(package[at]) == IfrOp::End) {
      if (depth-- <= 1) break;
    } else if ((package[at + 1] & efi::kIfrScopeBit) != 0) {
      ++depth;
    } else if (depth == 0) {
      break;
    }
    at += length;
  }
  return count;
}

}  // namespace

Opcode Opcode::Parse(Bytes package) {
  const efi::HiiPackageHeader header{ByteReader(package).U32()};
  const size_t size = header.length();
  if (header.type() != efi::HiiPackageType::Forms || size > package.size()) return {};
  package.resize(size);

  std::vector<Node> nodes;
  nodes.reserve(CountOpcodes(package, size));
  uint32_t scope = kNoParent;
  size_t depth = 0;
  size_t at = kPackageHeaderSize;
  do {
    if (at + sizeof(efi::IfrHeader) > size) return {};
    const size_t length = package[at + 1] & efi::kIfrLengthMask;
    if (length < sizeof(efi::IfrHeader) || at + length > size) return {};

    const auto index = static_cast<uint32_t>(nodes.size());
    nodes.push_back({static_cast<uint32_t>(at), scope, index + 1});
    if (static_cast<IfrOp>(package[at]) == IfrOp::End) {
      if (depth-- == 0) return {};
      nodes[scope].after_scope = index + 1;
      scope = nodes[scope].parent;
    } else if ((package[at + 1] & efi::kIfrScopeBit) != 0) {
      if (++depth > kMaxScopeDepth) return {};
      scope = index;
    }
    at += length;
  } while (depth > 0);

  return {std::make_shared<const Package>(Package{std::move(package), std::move(nodes)}), 0};
}

Opcode Opcode::FromCode(ByteSpan code) {
  const size_t size = kPackageHeaderSize + code.size();
  if (size > kMaxPackageSize) return {};
  ByteWriter package;
  package.U24(static_cast<uint32_t>(size)).Write(efi::HiiPackageType::Forms).Bytes(code);
  return Parse(package.Take());
}

ByteSpan Opcode::BytesWithScope() const {
  if (!package_) return {};
  const Opcode last = At(node().after_scope - 1);
  return {data(), last.offset() + last.length() - offset()};
}

uint64_t Opcode::Number(size_t at, size_t width) const {
  const auto number = As<uint64_t>(at);
  return width < sizeof(number) ? number & ((uint64_t{1} << 8 * width) - 1) : number;
}

Opcode Opcode::AtOffset(size_t offset) const {
  if (!package_) return {};
  const auto& nodes = package_->nodes;
  const auto found = std::ranges::lower_bound(nodes, offset, {}, &Node::offset);
  if (found == nodes.end() || found->offset != offset) return {};
  return At(static_cast<uint32_t>(found - nodes.begin()));
}

bool Opcode::Encloses(const Opcode& inner) const {
  return package_ && package_ == inner.package_ && index_ < inner.index_ && inner.index_ < node().after_scope;
}

Opcode Opcode::FindDescendant(IfrOp op) const {
  for (const Opcode& descendant : Descendants()) {
    if (descendant.Is(op)) return descendant;
  }
  return {};
}

OpcodeRange::OpcodeRange(const Opcode& scope, bool deep) : current_(scope), deep_(deep) {
  if (!scope) return;
  limit_ = scope.node().after_scope;
  ++current_.index_;
  SkipEnds();
}

void OpcodeRange::operator++() {
  current_.index_ = deep_ ? current_.index_ + 1 : current_.node().after_scope;
  SkipEnds();
}

void OpcodeRange::SkipEnds() {
  while (current_.index_ < limit_ && current_.Is(IfrOp::End)) ++current_.index_;
}

}  // namespace foyer::ifr
