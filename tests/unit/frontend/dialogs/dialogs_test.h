// Setup's dialogs on the reference board's forms, driven through the real loops.
#pragma once

#include <cstring>
#include <string>

#include "engine/forms/control_values.h"
#include "engine/model/model.h"
#include "engine/state.h"
#include "engine/strings/hii_strings.h"
#include "engine/upcalls.h"
#include "engine/values/default_caches.h"
#include "engine/values/question_values.h"
#include "engine/values/setup_variables.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/dialogs/save_review.h"
#include "frontend/nodes/style_sheet.h"
#include "frontend/run/page_set_start.h"
#include "frontend/setup_state.h"
#include "platform/uefi/services.h"
#include "post_boot/post/post_services.h"
#include "tests/support/board_forms.h"
#include "tests/support/firmware/runtime.h"
#include "tests/support/gui/gui_test.h"
#include "toolkit/app/application.h"
#include "toolkit/widgets/options/option_choice.h"

namespace fake {
extern const char kGeneratedFolder[];
}  // namespace fake

namespace foyer {

// A page of the Advanced frame to open the dialogs on: a title and one button.
inline constexpr char16_t kSmbusAddress[] = u"SMBus Slave Address";
inline constexpr uint64_t kSmbusDefault = 0x1F;

class DialogTest : public fake::GuiTest {
 protected:
  void SetUp() override {
    fake::InstallBoardForms();
    ASSERT_EQ(ImageMain(gImageHandle, gST), Status::Success);
    ASSERT_EQ(ReloadSetupVariables(), Status::Success);
    gPostServices.PostDisplayMessageBox = PostServicesMessageBox;
    // As the page-set start takes it at the first entry of the boot.
    gValueSnapshot = gWorkingValues;
  }

  // Brings up setup's screen with the page shown.
  void OpenSetup(int width = 1024, int height = 768) {
    OpenDesktop(width, height);
    // As the setup run does, for the screen at hand.
    Do([] {
      if (CurrentRun().gAdvancedFrameRoot) ReleaseNodeWidgets(*CurrentRun().gAdvancedFrameRoot);
      BuildConfirmPopup();
      BuildProgressBox();
      CurrentRun().gAdvancedFrameRoot = BuildTestPage();
      CurrentRun().gCurrentPageRoot = CurrentRun().gAdvancedFrameRoot.get();
      CurrentRun().gCurrentFocus = nullptr;
      ActivatePage(CurrentRun().gCurrentPageRoot, nullptr);
    });
  }

  static QuestionSlice Find(std::u16string_view prompt) { return fake::FindBoardQuestion(prompt); }
  static void Set(std::u16string_view prompt, uint64_t value) { fake::SetBoardQuestion(prompt, value); }
  static uint64_t Working(std::u16string_view prompt) { return fake::BoardQuestionValue(prompt); }
  // As the variable holds it.
  static uint64_t Stored(std::u16string_view prompt) {
    const QuestionSlice slice = Find(prompt);
    const Bytes stored = GetSetupVariable(slice.variable);
    uint64_t value = 0;
    std::memcpy(&value, stored.data() + slice.offset, slice.width);
    return value;
  }

  static std::unique_ptr<GuiNode> BuildTestPage() { return BuildNodeTree(kPageTable, kPageSheet); }

  static bool PageShown() { return gShownTree == CurrentRun().gAdvancedFrameRoot.get(); }

 private:
  static constexpr uint32_t kPage = 1;
  static constexpr uint32_t kPageTitle = 2;
  static constexpr uint32_t kPageButton = 3;
  static inline const GuiNodeTemplate kPageTable[] = {
      {.role = kPage, .widget = WidgetType::PageContainer, .element = kPage},
      {.role = kPageTitle,
       .parent = kPage,
       .widget = WidgetType::ValueText,
       .element = kPageTitle,
       .kind = ElementKind::StaticText,
       .token = 1,
       .value_type = ValueType::Text},
      {.role = kPageButton,
       .parent = kPage,
       .widget = WidgetType::OptionRowButton,
       .element = kPageButton,
       .kind = ElementKind::StaticText,
       .token = 5,
       .value_type = ValueType::Text},
  };
  static constexpr StyleRecord kPageSheet[] = {
      Style(kPage, style::X(0)),
      Style(kPage, style::Y(0)),
      Style(kPage, style::Width(1024)),
      Style(kPage, style::Height(768)),
      Style(kPage, style::BackgroundColor(0xFF101418)),
      Style(kPageTitle, style::X(40)),
      Style(kPageTitle, style::Y(30)),
      Style(kPageTitle, style::Width(400)),
      Style(kPageTitle, style::Height(40)),
      Style(kPageTitle, style::FontSize(28)),
      Style(kPageTitle, style::TextColor(theme::kText)),
      Style(kPageButton, style::X(40)),
      Style(kPageButton, style::Y(100)),
      Style(kPageButton, style::Width(300)),
      Style(kPageButton, style::Height(40)),
      Style(kPageButton, style::TextColor(theme::kText)),
      Style(kPageButton, style::BackgroundColor(0xFF303438)),
  };
};

}  // namespace foyer
