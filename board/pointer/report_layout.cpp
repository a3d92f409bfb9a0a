#include "board/pointer/report_layout.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "platform/base/byte_reader.h"

namespace board {
namespace {

using foyer::ByteReader;
using foyer::ByteSpan;

// An item's first byte, without its two size bits.
enum class Item : uint8_t {
  Input = 0x80,
  Output = 0x90,
  Collection = 0xA0,
  Feature = 0xB0,
  EndCollection = 0xC0,
  UsagePage = 0x04,
  LogicalMinimum = 0x14,
  LogicalMaximum = 0x24,
  ReportSize = 0x74,
  ReportId = 0x84,
  ReportCount = 0x94,
  Usage = 0x08,
  UsageMinimum = 0x18,
  UsageMaximum = 0x28,
};
constexpr uint8_t kItemSizeMask = 0x03;
constexpr size_t kItemSizes[] = {0, 1, 2, 4};
constexpr uint8_t kLongItem = 0xFE;

constexpr uint32_t kInputConstant = 0x01, kInputVariable = 0x02, kInputRelative = 0x04;
constexpr uint32_t kApplicationCollection = 1;

// Usages, with their page in the upper half.
constexpr int kUsagePageShift = 16;
constexpr uint32_t kPointerUsage = 0x0001'0001, kMouseUsage = 0x0001'0002;
constexpr uint32_t kControlUsages[] = {0x0001'0030, 0x0001'0031, 0x0001'0038,
                                       0x0009'0001, 0x0009'0002, 0x0009'0003};

constexpr uint32_t kMaxFieldBits = 32;
constexpr uint32_t kMaxReportBits = 1024 * CHAR_BIT;

int64_t SignExtend(uint64_t value, size_t bits) {
  const uint64_t sign = bits ? uint64_t{1} << (bits - 1) : 0;
  return static_cast<int64_t>((value ^ sign) - sign);
}

}  // namespace

// Keeps the fields of the first report that has both axes within a mouse or pointer collection.
class ReportLayout::Parser {
 public:
  std::optional<ReportLayout> Parse(ByteReader in) {
    while (!in.empty()) {
      const uint8_t prefix = in.U8();
      if (prefix == kLongItem) {
        in.Skip(in.U8() + 1);
        continue;
      }
      const size_t size = kItemSizes[prefix & kItemSizeMask];
      const auto data = static_cast<uint32_t>(in.Unsigned(size));
      const auto item = static_cast<Item>(prefix & ~kItemSizeMask);
      if (item == Item::ReportId && HasAxes()) break;
      if (!Apply(item, data, size)) return std::nullopt;
    }
    if (!in.ok() || !HasAxes()) return std::nullopt;
    return layout_;
  }

 private:
  bool HasAxes() const { return layout_.fields_[X].size && layout_.fields_[Y].size; }

  bool Apply(Item item, uint32_t data, size_t size) {
    const uint32_t usage = size == sizeof(uint32_t) ? data : page_ << kUsagePageShift | data;
    const auto signed_data = static_cast<int32_t>(SignExtend(data, size * CHAR_BIT));
    switch (item) {
      case Item::UsagePage:
        page_ = data;
        break;
      case Item::LogicalMinimum:
        next_.minimum = signed_data;
        break;
      case Item::LogicalMaximum:
        // Devices write 255 in one byte and mean it unsigned.
        next_.maximum = next_.minimum < 0 ? signed_data : static_cast<int32_t>(data);
        break;
      case Item::ReportSize:
        next_.size = data;
        break;
      case Item::ReportCount:
        count_ = data;
        break;
      case Item::ReportId:
        layout_ = {};
        layout_.report_id_ = static_cast<uint8_t>(data);
        next_.offset = 0;
        break;
      case Item::Usage:
        usages_.push_back(usage);
        break;
      case Item::UsageMinimum:
        usages_.assign(1, usage);
        break;
      case Item::UsageMaximum:
        while (!usages_.empty() && usages_.back() < usage && usages_.size() < kMaxReportBits)
          usages_.push_back(usages_.back() + 1);
        break;
      case Item::Collection:
        if (data == kApplicationCollection)
          in_pointer_ = !usages_.empty() && (usages_[0] == kMouseUsage || usages_[0] == kPointerUsage);
        usages_.clear();
        break;
      case Item::Input:
        return AddInput(data);
      case Item::Output:
      case Item::Feature:
      case Item::EndCollection:
        usages_.clear();
        break;
    }
    return true;
  }

  bool AddInput(uint32_t flags) {
    const std::vector<uint32_t> usages = std::exchange(usages_, {});
    if (uint64_t{count_} * next_.size > kMaxReportBits - next_.offset) return false;
    const uint32_t end = next_.offset + count_ * next_.size;

    const bool holds_values = (flags & (kInputConstant | kInputVariable)) == kInputVariable;
    if (in_pointer_ && holds_values && next_.size <= kMaxFieldBits) {
      next_.relative = flags & kInputRelative;
      for (size_t i = 0; i < std::min<size_t>(count_, usages.size()); ++i, next_.offset += next_.size) {
        const auto* control = std::ranges::find(kControlUsages, usages[i]);
        if (control != std::end(kControlUsages)) layout_.fields_[control - kControlUsages] = next_;
      }
    }
    next_.offset = end;
    return true;
  }

  ReportLayout layout_;
  Field next_;
  uint32_t count_ = 0;
  uint32_t page_ = 0;
  std::vector<uint32_t> usages_;
  bool in_pointer_ = false;
};

std::optional<ReportLayout> ReportLayout::Parse(ByteSpan descriptor) { return Parser().Parse(descriptor); }

std::optional<PointerReport> ReportLayout::Read(ByteSpan report) const {
  ByteReader in(report);
  if (report_id_ && in.U8() != report_id_) return std::nullopt;
  const ByteSpan data = in.Rest();
  const auto fits = [&](const Field& field) { return field.offset + field.size <= data.size() * CHAR_BIT; };
  if (!std::ranges::all_of(fields_, fits)) return std::nullopt;

  return PointerReport{.x = fields_[X].AxisValue(data),
                       .y = fields_[Y].AxisValue(data),
                       .wheel = static_cast<int32_t>(fields_[Wheel].Value(data)),
                       .left = fields_[Left].Value(data) != 0,
                       .right = fields_[Right].Value(data) != 0,
                       .middle = fields_[Middle].Value(data) != 0};
}

int64_t ReportLayout::Field::Value(ByteSpan data) const {
  uint64_t value = 0;
  for (uint32_t i = 0; i < size; ++i) {
    const uint32_t bit = offset + i;
    value |= uint64_t{data[bit / CHAR_BIT] >> bit % CHAR_BIT & 1U} << i;
  }
  return minimum < 0 ? SignExtend(value, size) : static_cast<int64_t>(value);
}

PointerReport::Axis ReportLayout::Field::AxisValue(ByteSpan data) const {
  if (relative || maximum <= minimum) return {Value(data), 0};
  return {std::clamp<int64_t>(Value(data), minimum, maximum) - minimum, int64_t{maximum} - minimum + 1};
}

}  // namespace board
