#include "engine/values/value_cache.h"

#include <algorithm>

#include "engine/forms/refresh_events.h"
#include "engine/model/records.h"

namespace foyer {

ValueCache& ValueCache::operator=(const ValueCache& other) {
  const RefreshHold hold;
  Grow(other.size());
  values_.resize(other.size());
  entries_.resize(other.size());
  for (VariableIndex index = 0; index < size(); ++index) Set(index, other.Get(index));
  return *this;
}

void ValueCache::Grow(size_t count) {
  if (count <= size()) return;
  const RefreshHold hold;
  values_.resize(count);
  entries_.reserve(kMaxVariables + 1);
  entries_.resize(count);
}

void ValueCache::Clear() {
  const RefreshHold hold;
  std::ranges::fill(entries_, Entry{});
  entries_.clear();
  values_.clear();
}

Bytes ValueCache::Get(VariableIndex index) const {
  const RefreshHold hold;
  return index < size() ? values_[index] : Bytes();
}

void ValueCache::Read(VariableIndex index, size_t offset, MutableByteSpan out) const {
  const RefreshHold hold;
  std::ranges::fill(out, 0);
  if (offset < SizeOf(index))
    std::copy_n(values_[index].data() + offset, std::min(out.size(), SizeOf(index) - offset), out.data());
}

void ValueCache::Set(VariableIndex index, ByteSpan value) {
  const RefreshHold hold;
  if (index >= size()) return;
  values_[index].assign(value.begin(), value.end());
  Publish(index);
}

void ValueCache::Write(VariableIndex index, size_t offset, ByteSpan bytes) {
  const RefreshHold hold;
  if (index >= size() || bytes.empty()) return;
  Bytes& value = values_[index];
  value.resize(std::max(value.size(), offset + bytes.size()));
  std::ranges::copy(bytes, value.data() + offset);
  Publish(index);
}

}  // namespace foyer
