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

// The texts and the bar that the box brings up to date.
enum class Role : uint32_t { Title, Message, Percent, Bar };
[[maybe_unused]] void RoleBlock(Role) {}

// Foyer's own strings that carry the caller's title and message.
constexpr StringId kTitleString = str::kProgressTitle;
constexpr StringId kMessageString = str::kProgressMessage;

using enum WidgetType;

const GuiNodeTemplate kProgressTable[] = {
    popup::RootRow(PageContainer, {}, ProgressElement::Root, ElementKind::ProgressRoot),
    popup::PartRow(TwoLayerButton, {}, {}, ProgressElement::Backdrop),
    popup::PartRow(TwoLayerButton, {}, {}, ProgressElement::Panel),
    popup::TextRow({}, Role::Title, ProgressElement::Title),
    popup::TextRow({}, Role::Message, ProgressElement::Message),
    popup::TextRow({}, Role::Percent, ProgressElement::Percent),
    {.role = Role::Bar,
     .widget = ProgressBar,
     .element = ProgressElement::Bar,
     .kind = ElementKind::ProgressValue,
     .value_type = ValueType::Signed64},
};

constexpr int kBarLeft = 300;
constexpr int kBarWidth = 400;

constexpr auto kProgressSheet =
    JoinSheets(Place(ProgressElement::Root, 0, 0, kDesignWidth, kDesignHeight),                           //
               popup::Backdrop(ProgressElement::Backdrop),                                                //
               popup::Panel(ProgressElement::Panel, 229, 350),                                            //
               popup::Text(ProgressElement::Title, 225, 254, 600, 32, theme::kTitleFont),                 //
               popup::Text(ProgressElement::Message, 225, 304, 600, 90, theme::kMessageFont),             //
               popup::Text(ProgressElement::Percent, kBarLeft, 404, kBarWidth, 26, theme::kMessageFont),  //
               Place(ProgressElement::Bar, kBarLeft, 450, kBarWidth, 30),                                 //
               std::array{Style(ProgressElement::Bar, style::BackgroundColor(theme::kProgressTrack)),
                          Style(ProgressElement::Bar, style::TextColor(theme::kAccent))});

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

void SetText(Role node_role, StringId token) {
  SetElementText(*CurrentRun().gProgressBoxRoot, node_role, token);
}

void ShowPercent(size_t percent) {
  GuiNode* bar = FindNodeByRole(*CurrentRun().gProgressBoxRoot, Role::Bar);
  if (!bar || !bar->descriptor) return;
  gProgressValue = static_cast<uint32_t>(percent);
  bar->Dirty(DirtyLevel::Contents);
}

void WriteTexts(std::u16string_view title, std::u16string_view message, size_t percent) {
  SetStringAllLanguages(gOwnHiiHandle, kTitleString, title);
  SetStringAllLanguages(gOwnHiiHandle, kMessageString, message);
  SetText(Role::Title, kTitleString);
  SetText(Role::Message, kMessageString);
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
      SetText(Role::Percent, kNewString);
      gDots = 0;
      SetPointer(PointerMode::Off, false);
      if (box) *box = CurrentRun().gProgressBoxRoot.get();
      break;
    case ProgressBoxAction::Update:
      WriteTexts(title, message, percent);
      if (!box) return Status::Unsupported;
      gPercentString = SetStringAllLanguages(gOwnHiiHandle, gPercentString, ProgressText(percent));
      SetText(Role::Percent, gPercentString);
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
