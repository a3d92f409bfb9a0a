// The front window over the reference board's forms: a page to start from, the front page, the bar and the
// panel, and boot options to show on them.
#pragma once

#include <string>
#include <vector>

#include "engine/values/setup_actions.h"
#include "frontend/pages/boot_priority_bar.h"
#include "frontend/pages/front_window.h"
#include "platform/base/byte_writer.h"
#include "platform/base/format.h"
#include "platform/uefi/boot_names.h"
#include "post_boot/boot/option_tables.h"
#include "post_boot/boot/option_variables.h"
#include "tests/unit/frontend/dialogs/dialogs_test.h"

namespace foyer {

inline constexpr uint32_t kActiveOption = 0x1;
inline constexpr uint32_t kHiddenOption = 0x8;

class FrontWindowTest : public DialogTest {
 public:
  // The texts among `texts` that show, from left to right or from top to bottom.
  static std::vector<std::u16string> InOrder(std::initializer_list<std::u16string_view> texts, bool across);

 protected:
  struct Option {
    uint32_t attributes = kActiveOption;
    DevicePath path;  // "<number>.efi" when empty
  };

  ~FrontWindowTest() override {
    gDraggedBootOrder.reset();
    gFpLayoutOrder.reset();
  }

  // Options 1, 2, ... in that order, named "Option <number>"; then the working values are read afresh.
  static void SetBootOptions(const std::vector<Option>& options) {
    OptionOrder order;
    uint16_t number = 1;
    for (const Option& option : options) {
      const DevicePath path =
          option.path.empty() ? DevicePath().WithFile(Format(u"%d.efi", number)) : option.path;
      ByteWriter record;
      record.U32(option.attributes).U16(static_cast<uint16_t>(path.bytes().size()));
      record.Utf16Z(Format(u"Option %d", number)).Bytes(path.bytes());
      const std::u16string name = Format(u"Boot%04X", number);
      WriteVariable({name.c_str(), efi::kGlobalVariableGuid}, kStoredRuntime, record.Take());
      order.push_back(number++);
    }
    WriteStoredOrder(kBootOrderVariable, order);
    Require(EnumerateLoadOptions() == Status::Success, "the options were not read");
    RebuildBootOrder();
    Require(ReloadSetupVariables() == Status::Success, "the working values were not read");
  }

  // As the setup run builds the fixed windows, with the page of the dialogs' tests as the current one: each
  // gets its widgets when it is first shown.
  void OpenFrontWindow(int width = 1024, int height = 768) {
    OpenSetup(width, height);
    Do([] {
      BuildFrontPageLayout();
      BuildBootPriorityBar();
      BuildBbsMenuPanel();
    });
  }

  // As the confirmation that leaves the Advanced frame does.
  static void ShowFrontPage() {
    Do([] {
      CurrentRun().gCurrentPageRoot = CurrentRun().gFrontPageRoot.get();
      CurrentRun().gCurrentFocus = CurrentRun().gFrontPageRoot->descriptor.get();
      ActivatePage(CurrentRun().gCurrentPageRoot, CurrentRun().gCurrentFocus);
    });
  }

  static CView* ViewOf(GuiNode& tree, ElementId element_id) {
    GuiNode* node = FindNodeById(tree, element_id);
    Require(node && node->view.get(), "the element has no widget");
    return node->view.get();
  }

  static std::vector<uint16_t> StoredOrder(const VariableName& variable) {
    const Result<Bytes> bytes = ReadVariable(variable);
    Require(static_cast<bool>(bytes), "the order is not stored");
    std::vector<uint16_t> order(bytes->size() / sizeof(uint16_t));
    std::memcpy(order.data(), bytes->data(), order.size() * sizeof(uint16_t));
    return order;
  }
};

inline std::vector<std::u16string> FrontWindowTest::InOrder(std::initializer_list<std::u16string_view> texts,
                                                            bool across) {
  std::vector<fake::VisibleText> shown;
  for (const std::u16string_view text : texts) {
    if (const auto found = FindText(text); found && found->text == text) shown.push_back(*found);
  }
  std::ranges::sort(shown, {},
                    [&](const fake::VisibleText& text) { return across ? text.rect.left : text.rect.top; });
  std::vector<std::u16string> names;
  for (const fake::VisibleText& text : shown) names.push_back(text.text);
  return names;
}

}  // namespace foyer
