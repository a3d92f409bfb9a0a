#include "engine/forms/driver_health.h"

#include "platform/base/format.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocols/component_name.h"
#include "platform/uefi/protocols/driver_health.h"
#include "platform/uefi/protocols/form_browser.h"
#include "tests/support/firmware/runtime.h"
#include "tests/unit/forms/forms_test.h"

namespace fake::forms {
namespace {

using efi::HealthStatus;

// It manages the form driver's device, and has that driver's strings and form.
class DriverHealth : public FormsTest, public efi::DriverHealthProtocol {
 protected:
  DriverHealth() : efi::DriverHealthProtocol{Ask, Mend} {
    Start(Ref(0), {{3, u"Cable loose"}});
    InstallProtocol<efi::DriverHealthProtocol>(agent_, *this);
    UpdateDriverHealthCount(0);
  }

  static Status Ask(Self* self, efi::Handle controller, efi::Handle child, HealthStatus* status,
                    efi::HealthMessage** messages, HiiHandle* form) {
    const auto& test = *static_cast<DriverHealth*>(self);
    if (child || (controller && controller != test.driver_.handle)) return Status::Unsupported;
    *status = test.status_;
    if (form) *form = test.driver_.hii_handle;
    std::vector<efi::HealthMessage> list(test.message_count_, {test.driver_.hii_handle, 3, 0});
    list.emplace_back();
    if (messages)
      *messages = reinterpret_cast<efi::HealthMessage*>(PoolCopy(BytesOfElements(list)).release());
    return Status::Success;
  }
  static Status Mend(Self* self, efi::Handle, efi::Handle, RepairNotify) {
    auto& test = *static_cast<DriverHealth*>(self);
    test.status_ = test.after_repair_;
    return Status::Success;
  }

  void Activate(HealthStatus status) {
    status_ = status;
    GetControllerHealthItemText(0);
    ProcessDriverHealthItem(row_, 0);
  }

  efi::Handle agent_ = nullptr;
  HealthStatus status_ = HealthStatus::RepairRequired;
  HealthStatus after_repair_ = HealthStatus::Healthy;
  size_t message_count_ = 0;
  ControlRecord row_{.page = 7};
};

TEST_F(DriverHealth, RowTexts) {
  EXPECT_EQ(*ReadVariableAs<uint64_t>(kControllerCountVariable), 1u);
  EXPECT_EQ(GetDriverHealthItemText(0), Format(u"Driver At Handle %x", agent_));
  EXPECT_EQ(GetControllerHealthItemText(0),
            Format(u"Controller %x Child 0     Repair Required", driver_.handle));
  EXPECT_FALSE(GetDriverHealthItemText(1) || GetControllerHealthItemText(1));

  efi::ComponentName2Protocol names{[](auto*, const char* language, const char16_t** name) {
                                      *name = u"Disk driver";
                                      return std::string_view(language) == "en" ? Status::Success
                                                                                : Status::Unsupported;
                                    },
                                    [](auto*, efi::Handle, efi::Handle, const char*, const char16_t** name) {
                                      return *name = u"Port 1", Status::Success;
                                    },
                                    "en;fr"};
  InstallProtocol(agent_, names);
  EXPECT_EQ(GetDriverHealthItemText(0), u"Disk driver     Repair Required");
  ProcessDriverHealthItem(row_, 0);
  EXPECT_EQ(GetControllerHealthItemText(0), u"Port 1     Healthy");
  status_ = HealthStatus{77};
  EXPECT_EQ(GetControllerHealthItemText(0), u"Port 1");
}

TEST_F(DriverHealth, ARepairMayLeadOnToTheDriversForm) {
  message_count_ = 20;
  after_repair_ = HealthStatus::ConfigurationRequired;
  Activate(HealthStatus::RepairRequired);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].starts_with(u"Driver Health: Cable loose\n"));
  EXPECT_EQ(std::ranges::count(boxes_[0], u'\n'), 15);
  EXPECT_EQ(std::tuple(row_.target_page, gPageList[1].parent, gPageList[1].flags.Has(PageFlag::NotTopLevel)),
            std::tuple(1, 7, false));
}

TEST_F(DriverHealth, ReconnectAndRebootAskFirst) {
  static int disconnects = 0;
  gBS->DisconnectController = [](efi::Handle, efi::Handle, efi::Handle) {
    return ++disconnects, Status::Success;
  };
  for (const int accepted : {0, 1}) {
    answer_ = accepted ? 0 : 1;
    Activate(HealthStatus::ReconnectRequired);
    Activate(HealthStatus::RebootRequired);
    EXPECT_EQ(std::pair(disconnects, gResets.size()), std::pair(accepted, size_t(accepted)));
  }
}

TEST_F(DriverHealth, ABootDeviceIsRepairedByTheDriverThatManagesIt) {
  efi::FormBrowser2Protocol browser{};
  InstallProtocol(browser);
  const DevicePath loader = DevicePath::OfHandle(driver_.handle)->WithFile(u"\\boot.efi");
  EXPECT_EQ(RepairDriverHealth(loader), Status::Unsupported);

  static efi::OpenProtocolInformationEntry opener{agent_, driver_.handle, efi::OpenAttribute::ByDriver, 1};
  gBS->OpenProtocolInformation = [](efi::Handle handle, const Guid*,
                                    efi::OpenProtocolInformationEntry** entries, size_t* count) {
    *entries = reinterpret_cast<efi::OpenProtocolInformationEntry*>(PoolCopy(BytesOf(opener)).release());
    *count = handle == opener.controller ? 1 : 0;
    return Status::Success;
  };
  EXPECT_EQ(RepairDriverHealth(loader), Status::Success);
  status_ = HealthStatus::RepairRequired;
  after_repair_ = HealthStatus::Failed;
  EXPECT_EQ(RepairDriverHealth(loader), Status::Unsupported);
}

}  // namespace
}  // namespace fake::forms
