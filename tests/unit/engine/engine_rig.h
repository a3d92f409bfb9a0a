// A model built by hand, and a driver that keeps its buffer stores.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/model/model.h"
#include "platform/uefi/event.h"
#include "platform/uefi/protocols/hii_config_access.h"
#include "platform/uefi/variable.h"

namespace foyer {

inline constexpr Guid kRigGuid = "11223344-5566-7788-99AA-BBCCDDEEFF00"_guid;

// Keeps one block, whichever store is asked for.
struct BlockDriver : efi::HiiConfigAccessProtocol {
  explicit BlockDriver(uint8_t address);

  HiiHandle hii_handle;
  Bytes block;
  std::vector<std::u16string> routed;
  Status route_status = Status::Success;
  std::function<Status(efi::BrowserAction)> on_callback;
};

// Counts how often a GUID is signalled.
class SignalCounter {
 public:
  explicit SignalCounter(const Guid& guid) : event_(*Event::OnProtocol(guid, [this] { ++count_; })) {}
  int count() const { return count_; }

 private:
  int count_ = 0;
  Event event_;
};

// Variable 0 is the driver's store of eight bytes. The other reserved variables are called "Var<index>",
// except for the language and the orders. Pages 1 to 3 are bound to the driver, and empty.
class EngineRig : public testing::Test {
 protected:
  EngineRig();

  static VariableName NameOf(VariableIndex index) {
    return {gVariableList[index].name.c_str(), gVariableList[index].guid};
  }
  static void Store(VariableIndex index, const Bytes& value) {
    WriteVariable(NameOf(index), kStoredRuntime, value);
  }
  static Bytes Stored(VariableIndex index) { return ReadVariable(NameOf(index)).value_or({}); }

  // A one-byte number.
  ControlRecord& AddQuestion(PageNumber page, VariableIndex variable, uint16_t offset,
                             uint8_t default_value = 0);
  void AddLink(PageNumber page, PageNumber target);

  BlockDriver driver_{1};
  // The texts of the message boxes shown.
  static inline std::vector<std::u16string> notices_;
};

Bytes AsciiZ(std::string_view text);

// A head record of an NVAR image, with an inline GUID and an ASCII name.
Bytes NvarRecord(std::string_view name, const Bytes& data, uint32_t next = 0xFFFFFF);

}  // namespace foyer
