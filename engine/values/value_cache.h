#pragma once

#include <vector>

#include "engine/model/variable_index.h"
#include "platform/base/bytes.h"

namespace foyer {

// One value for each variable of the model. An empty value has not been read, or does not exist.
//
// A refresh group may be signalled at any moment and rewrite a value, so every operation holds refreshes off
// while it runs, and values are handed out as copies.
class ValueCache {
 public:
  // Other drivers are shown the entries as they lie in memory.
  struct Entry {
    uint8_t* data = nullptr;
    uint64_t size = 0;
  };

  ValueCache() = default;
  ValueCache(const ValueCache& other) { *this = other; }
  // A value that keeps its size keeps its address.
  ValueCache& operator=(const ValueCache& other);

  // Whether the cache has been built, and for how many variables.
  bool exists() const { return !values_.empty(); }
  size_t size() const { return values_.size(); }
  // The size of one value; 0 for an index beyond the cache.
  size_t SizeOf(VariableIndex index) const { return index < size() ? values_[index].size() : 0; }

  // Adds empty values until there are `count`.
  void Grow(size_t count);
  void Clear();

  Bytes Get(VariableIndex index) const;
  // Fills `out` from `offset` on; what lies beyond the value reads as zeros.
  void Read(VariableIndex index, size_t offset, MutableByteSpan out) const;

  // These do nothing for an index beyond the cache. A write beyond a value's end extends it with zeros.
  void Set(VariableIndex index, ByteSpan value);
  void Write(VariableIndex index, size_t offset, ByteSpan bytes);

  // The live table, for a protocol whose callers change values in place. It does not move while there are no
  // more variables than the model allows.
  const Entry* entries() const { return entries_.data(); }

 private:
  void Publish(VariableIndex index) {
    entries_[index] = {SizeOf(index) ? values_[index].data() : nullptr, SizeOf(index)};
  }

  std::vector<Bytes> values_;
  std::vector<Entry> entries_;
};

inline ValueCache gWorkingValues;  // What the questions show and change, until it is saved.
inline ValueCache gStdDefaults;
inline ValueCache gMfgDefaults;

}  // namespace foyer
