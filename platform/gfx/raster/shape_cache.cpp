/*
 * Keeps finished masks in a list ordered by last use, with a hash map of iterators into it. Find
 * hashes the shape, confirms a hit by full comparison and otherwise calls `make`, then drops the
 * least recently used entries until the new mask fits. The list, the map and the byte count have
 * to change together, which is why removal goes through Forget.
 */
#include "platform/gfx/raster/shape_cache.h"

#include <algorithm>
#include <bit>

namespace gfx {
namespace {

// FNV-1a over the bits of the shape.
class Hasher {
 public:
  template <typename T>
  void Add(const T& value) {
    // Hashes the raw bytes, so a type with padding must not be passed: equal values could then
    // hash differently.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    for (size_t i = 0; i < sizeof value; ++i) hash_ = (hash_ ^ bytes[i]) * kPrime;
  }
  uint64_t hash() const { return hash_; }

 private:
  static constexpr uint64_t kPrime = 0x100000001B3;
  uint64_t hash_ = 0xCBF29CE484222325;
};

uint64_t HashOf(const ShapeCache::Shape& shape) {
  Hasher hasher;
  for (const Path::Verb verb : shape.path.verbs()) hasher.Add(verb);
  for (const PointF point : shape.path.points()) hasher.Add(point);
  hasher.Add(shape.stroke_width);
  hasher.Add(shape.blur.radius);
  hasher.Add(shape.blur.style);
  hasher.Add(shape.anti_alias);
  return hasher.hash();
}

}  // namespace

bool ShapeCache::Entry::Matches(uint64_t other_hash, const Shape& shape) const {
  return hash == other_hash && stroke_width == shape.stroke_width && blur.radius == shape.blur.radius &&
         blur.style == shape.blur.style && anti_alias == shape.anti_alias &&
         std::ranges::equal(verbs, shape.path.verbs()) && std::ranges::equal(points, shape.path.points());
}

const Mask& ShapeCache::Find(const Shape& shape, const std::function<Mask()>& make) {
  const uint64_t hash = HashOf(shape);
  if (const auto found = by_hash_.find(hash); found != by_hash_.end()) {
    if (found->second->Matches(hash, shape)) {
      // Splicing moves the node without invalidating iterators, so by_hash_ needs no update.
      entries_.splice(entries_.begin(), entries_, found->second);
      return entries_.front().mask;
    }
    Forget(found->second);
  }

  Mask mask = make();
  // The reference handed out has to point at something that outlives this call, hence the member.
  if (mask.byte_size() > kMaxMaskBytes) return uncached_ = std::move(mask);
  // The new mask is counted before it is in the list, so the loop makes room for it but cannot
  // evict it.
  bytes_ += mask.byte_size();
  while (bytes_ > kMaxBytes && !entries_.empty()) Forget(std::prev(entries_.end()));
  const auto verbs = shape.path.verbs();
  const auto points = shape.path.points();
  entries_.push_front({hash,
                       {verbs.begin(), verbs.end()},
                       {points.begin(), points.end()},
                       shape.stroke_width,
                       shape.blur,
                       shape.anti_alias,
                       std::move(mask)});
  by_hash_[hash] = entries_.begin();
  return entries_.front().mask;
}

// Takes the iterator by value, since erasing from by_hash_ destroys the one stored there. The
// entry goes last because its size and hash are read first.
void ShapeCache::Forget(std::list<Entry>::iterator entry) {
  bytes_ -= entry->mask.byte_size();
  by_hash_.erase(entry->hash);
  entries_.erase(entry);
}

ShapeCache& GetShapeCache() {
  static ShapeCache cache;
  return cache;
}

// Also ends the life of every mask that Find has returned by reference.
void PurgeShapeCache() { GetShapeCache() = {}; }

}  // namespace gfx
