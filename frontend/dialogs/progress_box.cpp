// The progress box: a title, a message, the percent and a bar. It stays the shown popup from its opening to
// its closing, and each call runs one round of the loop, so that a long operation shows its progress.
#include <memory>
#include <string>

#include "engine/strings/hii_strings.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/dialogs/popup_look.h"
#include "frontend/dialogs/popup_tree.h"
#include "frontend/setup_state.h"
#include "platform/base/format.h"
#include "platform/base/scope.h"
#include "platform/protocols/pointer_input.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/services.h"
#include "strings/dialogs.h"
#include "toolkit/app/application.h"
#include "toolkit/app/compositor.h"
#include "toolkit/widgets/options/option_choice.h"

namespace foyer {
namespace {

namespace role {
constexpr uint32_t kRoot = 69;
constexpr uint32_t kBackdrop = 70;
constexpr uint32_t kPanel = 71;
constexpr uint32_t kTitle = 72;
constexpr uint32_t kMessage = 73;
constexpr uint32_t kPercent = 74;
constexpr uint32_t kBar = 75;
}  // namespace role

constexpr uint32_t kProgressRoot = 4096;
constexpr uint32_t kProgressBackdrop = 4097;
constexpr uint32_t kProgressPanel = 4098;
constexpr uint32_t kProgressTitle = 4099;
constexpr uint32_t kProgressMessage = 4100;
constexpr uint32_t kProgressPercent = 4101;
constexpr uint32_t kProgressBar = 4102;

// Foyer's own strings that carry the caller's title and message.
constexpr StringId kTitleString = 118;
constexpr StringId kMessageString = 119;

using enum WidgetType;

const GuiNodeTemplate kProgressTable[] = {
    popup::RootRow(PageContainer, role::kRoot, kProgressRoot, ElementKind::ProgressRoot),
    popup::PartRow(TwoLayerButton, role::kRoot, role::kBackdrop, kProgressBackdrop),
    popup::PartRow(TwoLayerButton, role::kRoot, role::kPanel, kProgressPanel),
    popup::TextRow(role::kRoot, role::kTitle, kProgressTitle),
    popup::TextRow(role::kRoot, role::kMessage, kProgressMessage),
    popup::TextRow(role::kRoot, role::kPercent, kProgressPercent),
    {.value_type = ValueType::Signed64,
     .widget_type = ProgressBar,
     .parent_role = role::kRoot,
     .role = role::kBar,
     .element_id = kProgressBar,
     .kind = ElementKind::ProgressValue},
};

constexpr int kBarLeft = 300;
constexpr int kBarWidth = 400;

constexpr auto kProgressSheet =
    JoinSheets(Place(kProgressRoot, 0, 0, kDesignWidth, kDesignHeight),                           //
               popup::Backdrop(kProgressBackdrop),                                                //
               popup::Panel(kProgressPanel, 229, 350),                                            //
               popup::Text(kProgressTitle, 225, 254, 600, 32, theme::kTitleFont),                 //
               popup::Text(kProgressMessage, 225, 304, 600, 90, theme::kMessageFont),             //
               popup::Text(kProgressPercent, kBarLeft, 404, kBarWidth, 26, theme::kMessageFont),  //
               Place(kProgressBar, kBarLeft, 450, kBarWidth, 30),                                 //
               std::array{Style(kProgressBar, style::BackgroundColor(theme::kProgressTrack)),
                          Style(kProgressBar, style::TextColor(theme::kAccent))});

// Once the work is done, dots keep moving after "99%" until the box closes.
constexpr size_t kComplete = 100;
constexpr size_t kShownAtMost = 99;
constexpr uint8_t kMostDots = 3;
uint8_t gDots = 0;

StringId gPercentString = kNewString;

std::u16string ProgressText(size_t percent) {
  const size_t shown = percent < kShownAtMost ? static_cast<uint8_t>(percent) : kShownAtMost;
  std::u16string text = Format(OwnText(str::kProgressPercent), shown);
  if (percent >= kComplete) {
    text.append(gDots, u'.');
    gDots = gDots == kMostDots ? 0 : gDots + 1;
  }
  return text;
}

void SetText(uint32_t node_role, StringId token) {
  SetElementText(*CurrentRun().gProgressBoxRoot, node_role, token);
}

void ShowPercent(size_t percent) {
  GuiNode* bar = FindNodeByRole(*CurrentRun().gProgressBoxRoot, role::kBar);
  if (!bar || !bar->descriptor) return;
  gProgressValue = static_cast<uint32_t>(percent);
  bar->Dirty(DirtyLevel::Contents);
}

void WriteTexts(std::u16string_view title, std::u16string_view message, size_t percent) {
  SetStringAllLanguages(gOwnHiiHandle, kTitleString, title);
  SetStringAllLanguages(gOwnHiiHandle, kMessageString, message);
  SetText(role::kTitle, kTitleString);
  SetText(role::kMessage, kMessageString);
  ShowPercent(percent);
}

void SetPointer(PointerMode mode, bool cursor_shown) {
  if (CView* cursor = GetCompositor().GetCursorView()) cursor->SetVisible(cursor_shown);
  if (auto* pointer = LocateProtocol<PointerInputProtocol>()) pointer->SetMode(pointer, mode);
}

}  // namespace

void BuildProgressBox() { RebuildPopup(CurrentRun().gProgressBoxRoot, kProgressTable, kProgressSheet); }

Status ShowProgressBox(ProgressBoxAction action, std::u16string_view title, std::u16string_view message,
                       size_t percent, void** box) {
  if (!CurrentRun().gProgressBoxRoot) BuildProgressBox();
  const ScopedValue open(gDialogOpen, true);
  switch (action) {
    case ProgressBoxAction::Open:
      WriteTexts(title, message, percent);
      SetText(role::kPercent, kNewString);
      gDots = 0;
      SetPointer(PointerMode::Off, false);
      if (box) *box = CurrentRun().gProgressBoxRoot.get();
      break;
    case ProgressBoxAction::Update:
      WriteTexts(title, message, percent);
      if (!box) return Status::Unsupported;
      gPercentString = SetStringAllLanguages(gOwnHiiHandle, gPercentString, ProgressText(percent));
      SetText(role::kPercent, gPercentString);
      break;
    case ProgressBoxAction::Close:
      SetPointer(PointerMode::On, true);
      ActivatePage(CurrentRun().gCurrentPageRoot, CurrentRun().gCurrentFocus);
      return Status::Success;
    default:
      return Status::Success;
  }
  ActivatePage(CurrentRun().gProgressBoxRoot.get(), nullptr);
  RunPopupLoop();
  return Status::Success;
}

Status PostServicesProgress(ProgressBoxAction action, const char16_t* title, const char16_t* message,
                            const char16_t* /*legend*/, size_t percent, void** box, PostKey* key) {
  if (!gST->con_out) return Status::NotReady;
  // The keys go to the box itself, which lets only the screen capture through.
  if (key) *key = {};
  const ScopedValue one_round(gModalSingleRound, true);
  return ShowProgressBox(action, title ? title : u"", message ? message : u"", percent, box);
}

}  // namespace foyer
