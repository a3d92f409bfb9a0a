// The option popup: a list of entries to choose one of by Enter, titled, over the darkened screen. It also
// serves the POST services' menu.
#include <memory>
#include <span>
#include <utility>

#include "engine/strings/hii_strings.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/dialogs/popup_look.h"
#include "frontend/dialogs/popup_tree.h"
#include "frontend/setup_state.h"
#include "platform/base/scope.h"
#include "post_boot/upcalls.h"
#include "toolkit/app/application.h"
#include "toolkit/containers/flow/focus_flow_panel.h"
#include "toolkit/widgets/options/option_choice.h"

namespace foyer {
namespace {

using namespace element;

namespace role {
constexpr uint32_t kRoot = 17;
constexpr uint32_t kBackdrop = 18;
constexpr uint32_t kTitle = 20;
constexpr uint32_t kList = 21;
constexpr uint32_t kOk = 22;
constexpr uint32_t kCancel = 23;
constexpr uint32_t kPanel = 24;
constexpr uint32_t kListArea = 25;
constexpr uint32_t kSeparator = 26;
constexpr uint32_t kLegend = 27;
constexpr uint32_t kButtonRow = 28;
}  // namespace role

constexpr uint32_t kOptionList = 16384;
constexpr uint32_t kOptionRoot = 16385;
constexpr uint32_t kOptionBackdrop = 16386;
constexpr uint32_t kOptionTitle = 16388;
constexpr uint32_t kOptionOk = 16389;
constexpr uint32_t kOptionCancel = 16390;
constexpr uint32_t kOptionListArea = 16392;
constexpr uint32_t kOptionSeparator = 16393;
constexpr uint32_t kOptionLegend = 16394;
constexpr uint32_t kOptionButtonRow = 16395;
constexpr uint32_t kOptionPanel = 24;

constexpr StringId kSelectFileSystemText = 120;
constexpr StringId kEmptyText = 75;
constexpr StringId kOkText = 56;
constexpr StringId kCancelText = 57;
constexpr MessageTextRecord kNoValidFileText = {71, 176};

// What the shown popup offers: a token of `strings` for each visible entry.
struct OptionPopupState {
  std::vector<StringId> tokens;
  HiiHandle strings = nullptr;
};
OptionPopupState gOptions;

// The strings into which the caller's title and legend are copied, added once and then overwritten.
StringId gTitleCopy = kNewString;
StringId gLegendCopy = kNewString;

// Neither button takes the highlighted entry: only Enter on the list chooses.
void Dismiss() {
  gOptions.tokens.clear();
  gOptionChoice = 0;
  gOptionChosen = false;
  GetGuiApplication().QuitModalLoop();
}

void OnOk(GuiNodeDescriptor&, const BoundValue&) {
  Dismiss();
  ActivatePage(CurrentRun().gCurrentPageRoot, nullptr);
}

void OnCancel(GuiNodeDescriptor&, const BoundValue&) {
  Dismiss();
  gDialogOpen = false;
  ActivatePage(CurrentRun().gCurrentPageRoot, CurrentRun().gCurrentFocus);
}

void FillList(GuiNodeDescriptor& list, int32_t selection) {
  if (selection != kListFill) return;
  list.vendor.list_texts.clear();
  for (const StringId token : gOptions.tokens)
    list.vendor.list_texts.push_back(token == kNoString ? std::u16string()
                                                        : HiiText(gOptions.strings, token));
  list.vendor.list_index = 0;
}

using enum WidgetType;

const GuiNodeTemplate kOptionTable[] = {
    popup::RootRow(FocusPageContainer, role::kRoot, kOptionRoot, ElementKind::OptionPopupRoot),
    popup::PartRow(TwoLayerButton, role::kRoot, role::kBackdrop, kOptionBackdrop),
    popup::PartRow(FocusFlowPanel, role::kRoot, role::kPanel, kOptionPanel),
    popup::TextRow(role::kPanel, role::kTitle, kOptionTitle, kSelectFileSystemText),
    popup::TextRow(role::kPanel, role::kLegend, kOptionLegend, kEmptyText),
    popup::PartRow(Shape, role::kPanel, role::kSeparator, kOptionSeparator),
    popup::PartRow(PageContainer, role::kPanel, role::kListArea, kOptionListArea),
    popup::ListRow(role::kListArea, role::kList, kOptionList),
    popup::PartRow(PageContainer, role::kListArea, role::kButtonRow, kOptionButtonRow),
    popup::ButtonRow(role::kButtonRow, role::kOk, kOptionOk, kOkText, OnOk),
    popup::ButtonRow(role::kButtonRow, role::kCancel, kOptionCancel, kCancelText, OnCancel),
};

// A column of half the screen's width in the middle of the band: title, legend, a rule, the list, and the
// buttons at its foot on the right.
constexpr int kBandTop = 184;
constexpr int kColumn = 512;
constexpr int kColumnLeft = (kDesignWidth - kColumn) / 2;
constexpr int kListHeight = 300;
constexpr int kListAreaHeight = kListHeight + 60;
// Room for a legend of three lines, such as the boot menu's.
constexpr int kPanelHeight = 520;

constexpr auto kOptionSheet = JoinSheets(
    Place(kOptionRoot, 0, 0, kDesignWidth, kDesignHeight),  //
    popup::Backdrop(kOptionBackdrop),                       //
    Place(kOptionPanel, 0, kBandTop, kDesignWidth, kPanelHeight),
    std::array{
        Style(kOptionPanel, style::BackgroundColor(theme::kPanel)),
        Style(kOptionPanel, style::BackgroundColor(Look::Focused, theme::kPanel)),
        Style(kOptionPanel, style::BackgroundColor(Look::Hover, theme::kPanel)),
        Style(kOptionPanel, style::BackgroundColor(Look::HoverFocused, theme::kPanel)),
        Style(kOptionPanel, style::LayoutInsetX(kColumnLeft)),
        Style(kOptionPanel, style::LayoutInsetY(16)),
        Style(kOptionPanel, style::LayoutSpacingY(6)),
        Style(kOptionPanel, style::Placement(placement::kPassKeys)),
    },
    popup::Text(kOptionTitle, 0, 0, kColumn, 30, theme::kTitleFont),  //
    popup::Text(kOptionLegend, 0, 0, kColumn, 22, theme::kMessageFont),
    // A legend of several lines pushes the list down.
    std::array{Style(kOptionLegend, style::AutoHeight(true))}, Place(kOptionSeparator, 0, 0, kColumn, 10),
    std::array{Style(kOptionSeparator, style::TextColor(theme::kSeparator))},  //
    Place(kOptionListArea, 0, 0, kColumn, kListAreaHeight),                    //
    popup::List(kOptionList, kColumn, kListHeight),
    Place(kOptionButtonRow, 0, kListHeight, kColumn, kListAreaHeight - kListHeight),  //
    popup::Button(kOptionOk, 240, 15),                                                //
    popup::Button(kOptionCancel, 380, 15));

void SetPopupTexts(StringId title, StringId legend) {
  SetElementText(*CurrentRun().gOptionPopupRoot, role::kTitle, title);
  SetElementText(*CurrentRun().gOptionPopupRoot, role::kLegend, legend);
}

// The caller's text, copied into one of Foyer's own strings; kNoString stays.
StringId CopyText(HiiHandle strings, StringId token, StringId& copy) {
  if (token == kNoString) return kEmptyText;
  copy = SetStringAllLanguages(gOwnHiiHandle, copy, HiiText(strings, token));
  return copy;
}

bool IsHidden(const PostMenuItem& item) {
  return item.kind == PostMenuItemKind::Hidden || item.kind == PostMenuItemKind::EndKey;
}

}  // namespace

void BuildOptionPopup() {
  RebuildPopup(CurrentRun().gOptionPopupRoot, kOptionTable, kOptionSheet);
  if (GuiNode* list = FindNodeByRole(*CurrentRun().gOptionPopupRoot, role::kList); list && list->descriptor)
    list->descriptor->vendor.list_callback = FillList;
}

void BindOptionPopupList(GuiNode& tree, const GuiNodeDescriptor& element) {
  GuiNode* list = FindNodeByRole(tree, role::kList);
  if (!list) return;
  list->descriptor = std::make_shared<GuiNodeDescriptor>(element.element_class, ElementKind::RowValue);
  list->descriptor->control = element.control;
  list->descriptor->second_control = element.second_control;
  list->descriptor->vendor = element.vendor;
  list->Dirty(DirtyLevel::Contents);
}

uint16_t ShowOptionPopup(HiiHandle strings, const OptionPopupDescriptor& descriptor) {
  gOptions = {};
  gOptionChoice = 0;
  gOptionChosen = false;
  const size_t count = descriptor.entries.size();
  if (count == 0 || count <= descriptor.hidden_count) {
    ShowConfirmPopup(kNoValidFileText, ConfirmAction::DismissNotice);
    return 0;
  }

  gOptions.strings = strings ? strings : gOwnHiiHandle;
  for (const PostMenuItem& entry : std::span(descriptor.entries).first(count - descriptor.hidden_count))
    gOptions.tokens.push_back(entry.text);

  const ScopedValue open(gDialogOpen, true);
  BuildOptionPopup();
  SetPopupTexts(CopyText(gOptions.strings, descriptor.title, gTitleCopy),
                CopyText(gOptions.strings, descriptor.legend, gLegendCopy));
  GuiNode* list = FindNodeByRole(*CurrentRun().gOptionPopupRoot, role::kList);
  ActivatePage(CurrentRun().gOptionPopupRoot.get(), list ? list->descriptor.get() : nullptr);
  RunPopupLoop();
  return gOptionChosen ? gOptionChoice : 0;
}

Status ShowOptionMessageBox(HiiHandle strings, StringId title, StringId legend, PostMenuItem* items,
                            uint16_t count, uint16_t* selection) {
  if (!items || !selection) return Status::InvalidParameter;
  const std::span caller(items, count);
  OptionPopupDescriptor descriptor{.title = title, .legend = legend};
  for (PostMenuItem& item : caller) {
    if (IsHidden(item)) continue;
    if (item.text == PostMenuItem::kUnusable)
      item.kind = PostMenuItemKind::Hidden;
    else
      descriptor.entries.push_back(item);
  }
  descriptor.hidden_count = static_cast<uint16_t>(count - descriptor.entries.size());
  for (const PostMenuItem& item : caller) {
    if (IsHidden(item)) descriptor.entries.push_back(item);
  }

  const uint16_t chosen = ShowOptionPopup(strings, descriptor);
  // Enter leaves the popup on the screen for a caller of our own to replace; this one would not.
  if (gShownTree == CurrentRun().gOptionPopupRoot.get())
    ActivatePage(CurrentRun().gCurrentPageRoot, CurrentRun().gCurrentFocus);
  *selection = chosen;
  if (chosen < descriptor.entries.size()) {
    const StringId token = descriptor.entries[chosen].text;
    for (uint16_t position = 0; position < count; ++position) {
      if (caller[position].text == token) {
        *selection = position;
        break;
      }
    }
  }
  return gOptionChosen ? Status::Success : Status::Unsupported;
}

}  // namespace foyer
