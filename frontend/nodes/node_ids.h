// The typed ids of the nodes of a screen: element ids and roles.
//
// Each page block names its elements (the style-sheet classes of its nodes, and the keys of FindNodeById) in
// an enum class of its own, and the roles of its rows (the builder's names for the nodes that handlers look
// up or that other rows hang under) in another. A marker declaration beside the enum makes it one of them:
//
//   enum class ConfirmElement : uint32_t { Root, Backdrop, Panel, ... };
//   void ElementBlock(ConfirmElement);
//   enum class ConfirmRole : uint32_t { Root, Title, Message, ... };
//   void RoleBlock(ConfirmRole);
//
// (In a source file's unnamed namespace the marker is `[[maybe_unused]] void RoleBlock(Role) {}`.)
//
// A node keeps them as an ElementId and a NodeRole, which remember the enum that they came from: the ids of
// two typed blocks never compare equal, whatever their numbers, and a typed role is never taken for an
// element. The summary page (pages/summary_page.h, summary_parts.h, summary_style.h) and the update tool
// (update/) still number theirs by hand: those plain numbers all fall into one untyped block of each kind
// (LegacyBlock below), where equal numbers are equal ids and the same number serves as a role and as an
// element.
#pragma once

#include <cstdint>
#include <optional>
#include <type_traits>

namespace foyer {

template <typename Enum>
concept ElementEnum = std::is_enum_v<Enum> && requires(Enum id) {
  ElementBlock(id);
};
template <typename Enum>
concept RoleEnum = std::is_enum_v<Enum> && requires(Enum id) {
  RoleBlock(id);
};

namespace node_ids {

// One object for each enum: its address tells the blocks apart.
template <typename Enum>
inline constexpr char kBlockTag = 0;

// An id of some block; empty when it names nothing.
template <typename Block>
class TaggedId {
 public:
  constexpr TaggedId() = default;

  constexpr bool empty() const { return block_ == nullptr; }
  // The id as one of `Enum`, when it is one of that block.
  template <typename Enum>
  constexpr std::optional<Enum> As() const {
    if (block_ != &kBlockTag<Enum>) return std::nullopt;
    return static_cast<Enum>(value_);
  }

  friend constexpr bool operator==(const TaggedId&, const TaggedId&) = default;

 protected:
  template <typename Enum>
  constexpr explicit TaggedId(Enum id) : block_(&kBlockTag<Enum>), value_(static_cast<uint32_t>(id)) {}

 private:
  const void* block_ = nullptr;
  uint32_t value_ = 0;
};

struct ElementTag;
struct RoleTag;

}  // namespace node_ids

// The style-sheet class of a node, and the key of FindNodeById.
class ElementId : public node_ids::TaggedId<node_ids::ElementTag> {
 public:
  constexpr ElementId() = default;
  template <ElementEnum Enum>
  constexpr ElementId(Enum id) : TaggedId(id) {}  // NOLINT(google-explicit-constructor): ids read as names.
  // LEGACY: numbers of the blocks that are not typed yet.
  constexpr ElementId(uint32_t legacy) : TaggedId(static_cast<LegacyBlock>(legacy)) {}  // NOLINT
  friend constexpr bool operator==(const ElementId&, const ElementId&) = default;

 private:
  enum class LegacyBlock : uint32_t {};
};

// The builder's name for a node of its table, and the key of FindNodeByRole.
class NodeRole : public node_ids::TaggedId<node_ids::RoleTag> {
 public:
  constexpr NodeRole() = default;
  template <RoleEnum Enum>
  constexpr NodeRole(Enum id) : TaggedId(id) {}  // NOLINT(google-explicit-constructor): roles read as names.
  // LEGACY: numbers of the blocks that are not typed yet.
  constexpr NodeRole(uint32_t legacy) : TaggedId(static_cast<LegacyBlock>(legacy)) {}  // NOLINT
  friend constexpr bool operator==(const NodeRole&, const NodeRole&) = default;

 private:
  enum class LegacyBlock : uint32_t {};
};

// The id `count` places after `first` in its block, for elements that stand in a run (one for each class of
// boot device, for each step of a read-out).
template <typename Enum>
requires ElementEnum<Enum> || RoleEnum<Enum>
constexpr Enum IdAfter(Enum first, uint32_t count) {
  return static_cast<Enum>(static_cast<uint32_t>(first) + count);
}

}  // namespace foyer
