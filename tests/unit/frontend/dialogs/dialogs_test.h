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
// What the address question holds before a test changes it. Tests compare with it to tell a value
// that was dropped or never stored from one that was kept.
inline constexpr uint64_t kSmbusDefault = 0x1F;

// Ties the rows of kPageTable to the records of kPageSheet: a style applies to the node whose
// element it names.
enum class DialogPageElement : uint32_t { Page, Title, Button };
void ElementBlock(DialogPageElement);

// Runs the image's entry point on the fake firmware, then lets a test put up a small page and open
// dialogs over it. A test calls OpenSetup before it opens a dialog, then checks the outcome on the
// screen, in the working values and in the stored variable, which can differ from each other.
class DialogTest : public fake::GuiTest {
 protected:
  // The forms go in before ImageMain so that they are there when the image starts. The snapshot
  // comes last because it has to equal the freshly loaded working values; taken earlier, it would
  // hold values from before the reload.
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
    // May be called again within one test, for another screen size or another run; each call
    // builds the popups and the page anew.
    OpenDesktop(width, height);
    // As the setup run does, for the screen at hand.
    Do([] {
      // The old tree's widgets are released while the tree still exists, since the assignment of
      // the new page below destroys it.
      if (CurrentRun().gAdvancedFrameRoot) ReleaseNodeWidgets(*CurrentRun().gAdvancedFrameRoot);
      BuildConfirmPopup();
      BuildProgressBox();
      CurrentRun().gAdvancedFrameRoot = BuildTestPage();
      CurrentRun().gCurrentPageRoot = CurrentRun().gAdvancedFrameRoot.get();
      // A focus left from an earlier call would point into the page that was just replaced.
      CurrentRun().gCurrentFocus = nullptr;
      ActivatePage(CurrentRun().gCurrentPageRoot, nullptr);
    });
  }

  static QuestionSlice Find(std::u16string_view prompt) { return fake::FindBoardQuestion(prompt); }
  static void Set(std::u16string_view prompt, uint64_t value) { fake::SetBoardQuestion(prompt, value); }
  static uint64_t Working(std::u16string_view prompt) { return fake::BoardQuestionValue(prompt); }
  // As the variable holds it.
  static uint64_t Stored(std::u16string_view prompt) {
    // Reads the variable itself and not the working values, so it tells whether a save took place.
    // The slice's bytes are copied into a zeroed 64-bit number: a one-byte question holding 0x20
    // gives 0x20 with the upper bytes clear. The width must not exceed eight bytes.
    const QuestionSlice slice = Find(prompt);
    const Bytes stored = GetSetupVariable(slice.variable);
    uint64_t value = 0;
    std::memcpy(&value, stored.data() + slice.offset, slice.width);
    return value;
  }

  static std::unique_ptr<GuiNode> BuildTestPage() { return BuildNodeTree(kPageTable, kPageSheet); }

  // Compares the root of the shown tree, so it is false while a popup's tree is shown in place of
  // the page.
  static bool PageShown() { return gShownTree == CurrentRun().gAdvancedFrameRoot.get(); }

 private:
  static inline const GuiNodeTemplate kPageTable[] = {
      {.widget = WidgetType::PageContainer, .element = DialogPageElement::Page},
      {.widget = WidgetType::ValueText,
       .element = DialogPageElement::Title,
       .kind = ElementKind::StaticText,
       .token = 1,
       .value_type = ValueType::Text},
      {.widget = WidgetType::OptionRowButton,
       .element = DialogPageElement::Button,
       .kind = ElementKind::StaticText,
       .token = 5,
       .value_type = ValueType::Text},
  };
  // Laid out for a 1024 x 768 screen. The title ends at 30 + 40 = 70 and the button starts at 100,
  // so the two do not overlap.
  static constexpr StyleRecord kPageSheet[] = {
      Style(DialogPageElement::Page, style::X(0)),
      Style(DialogPageElement::Page, style::Y(0)),
      Style(DialogPageElement::Page, style::Width(1024)),
      Style(DialogPageElement::Page, style::Height(768)),
      Style(DialogPageElement::Page, style::BackgroundColor(0xFF101418)),
      Style(DialogPageElement::Title, style::X(40)),
      Style(DialogPageElement::Title, style::Y(30)),
      Style(DialogPageElement::Title, style::Width(400)),
      Style(DialogPageElement::Title, style::Height(40)),
      Style(DialogPageElement::Title, style::FontSize(28)),
      Style(DialogPageElement::Title, style::TextColor(theme::kText)),
      Style(DialogPageElement::Button, style::X(40)),
      Style(DialogPageElement::Button, style::Y(100)),
      Style(DialogPageElement::Button, style::Width(300)),
      Style(DialogPageElement::Button, style::Height(40)),
      Style(DialogPageElement::Button, style::TextColor(theme::kText)),
      Style(DialogPageElement::Button, style::BackgroundColor(0xFF303438)),
  };
};

}  // namespace foyer
