#include "post_boot/boot/legacy/priorities.h"

#include "post_boot/boot/legacy/bbs_table.h"
#include "post_boot/boot/legacy/dev_order.h"
#include "post_boot/boot/option_tables.h"

namespace foyer {
namespace {

// Hands out the priorities in the order of the stored `LegacyDevOrder`.
class Numbering {
 public:
  // Forgets the priorities of an earlier boot attempt.
  explicit Numbering(const BbsTable& table)
      : table_(table), image_(ReadVariable(kLegacyDevOrderVariable).value_or({})) {
    for (efi::BbsEntry& device : table_.entries) {
      if (device.boot_priority < efi::kBbsDoNotBoot) device.boot_priority = efi::kBbsUnprioritized;
    }
  }

  void AssignNext(efi::BbsEntry& device) { device.boot_priority = next_++; }

  void AssignGroup(const LoadOptionRecord& option) {
    const auto group = FindLegacyGroup(image_, option);
    if (!group) return;
    for (const LegacyDeviceEntry& member : option.legacy_devices) {
      efi::BbsEntry* device = table_.Find(member.bbs_index);
      if (device && device != chosen_ && !Lists(group->slots, member.bbs_index))
        device->boot_priority = efi::kBbsDoNotBoot;
    }
    for (const uint16_t slot : group->slots) {
      efi::BbsEntry* device = IsSlotEnabled(slot) ? table_.Find(slot) : nullptr;
      if (device && NeedsPriority(*device)) AssignNext(*device);
    }
  }

  void AssignGroups(std::span<const uint16_t> order) {
    for (const uint16_t number : order) {
      if (const LoadOptionRecord* option = FindBootOption(number)) AssignGroup(*option);
    }
  }

  // The user's pick from a menu goes first, whatever the stored order says of it.
  void Choose(efi::BbsEntry& device) {
    chosen_ = &device;
    AssignNext(device);
  }

 private:
  // Behind a picked device, those that the legacy BIOS ranks last or ignores stay so.
  bool NeedsPriority(const efi::BbsEntry& device) const {
    if (chosen_) return device.boot_priority == efi::kBbsUnprioritized;
    return device.boot_priority != 0 && device.boot_priority != efi::kBbsDoNotBoot;
  }

  BbsTable table_;
  Bytes image_;
  const efi::BbsEntry* chosen_ = nullptr;
  uint16_t next_ = 0;
};

}  // namespace

Status SetLegacyBbsPriorities(const LoadOptionRecord& option, std::span<const uint16_t> order) {
  const auto table = GetBbsTable();
  if (!table) return table.status();
  Numbering(*table).AssignGroups(order.empty() ? std::span(&option.number, 1) : order);
  return Status::Success;
}

Status MoveLegacyDeviceFirst(const LoadOptionRecord& option, size_t position) {
  const auto table = GetBbsTable();
  if (!table) return table.status();
  efi::BbsEntry* device = position < option.legacy_devices.size()
                              ? table->Find(option.legacy_devices[position].bbs_index)
                              : nullptr;
  if (!device) return Status::InvalidParameter;

  Numbering numbering(*table);
  numbering.Choose(*device);
  numbering.AssignGroups(ReadStoredOrder(kBootOrderVariable));
  return Status::Success;
}

}  // namespace foyer
