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
#include "strings/common.h"
#include "strings/dialogs.h"
#include "toolkit/app/application.h"
#include "toolkit/containers/flow/focus_flow_panel.h"
#include "toolkit/widgets/options/option_choice.h"

namespace foyer {
namespace {

// The popup's elements: its title, legend and rule over the list, and the buttons under the list.
enum class OptionElement : uint32_t {
  Root,
  Backdrop,
  Panel,
  Title,
  Legend,
  Separator,
  ListArea,
  List,
  ButtonRow,
  Ok,
  Cancel,
};
[[maybe_unused]] void ElementBlock(OptionElement) {}
// The rows that others hang under, and the texts and the list that the popup fills.
enum class Role : uint32_t { Panel, Title, Legend, ListArea, ButtonRow, List };
[[maybe_unused]] void RoleBlock(Role) {}

constexpr StringId kEmptyText = str::kNoLegend;
constexpr MessageTextRecord kNoValidFileText = {str::kError, str::kNoValidFile};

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
    popup::RootRow(FocusPageContainer, {}, OptionElement::Root, ElementKind::OptionPopupRoot),
    popup::PartRow(TwoLayerButton, {}, {}, OptionElement::Backdrop),
    popup::PartRow(FocusFlowPanel, {}, Role::Panel, OptionElement::Panel),
    popup::TextRow(Role::Panel, Role::Title, OptionElement::Title, str::kSelectFileSystem),
    popup::TextRow(Role::Panel, Role::Legend, OptionElement::Legend, kEmptyText),
    popup::PartRow(Shape, Role::Panel, {}, OptionElement::Separator),
    popup::PartRow(PageContainer, Role::Panel, Role::ListArea, OptionElement::ListArea),
    popup::ListRow(Role::ListArea, Role::List, OptionElement::List),
    popup::PartRow(PageContainer, Role::ListArea, Role::ButtonRow, OptionElement::ButtonRow),
    popup::ButtonRow(Role::ButtonRow, {}, OptionElement::Ok, str::kOk, OnOk),
    popup::ButtonRow(Role::ButtonRow, {}, OptionElement::Cancel, str::kCancel, OnCancel),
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

constexpr auto kOptionSheet =
    JoinSheets(Place(OptionElement::Root, 0, 0, kDesignWidth, kDesignHeight),  //
               popup::Backdrop(OptionElement::Backdrop),                       //
               Place(OptionElement::Panel, 0, kBandTop, kDesignWidth, kPanelHeight),
               std::array{
                   Style(OptionElement::Panel, style::BackgroundColor(theme::kPanel)),
                   Style(OptionElement::Panel, style::BackgroundColor(Look::Focused, theme::kPanel)),
                   Style(OptionElement::Panel, style::BackgroundColor(Look::Hover, theme::kPanel)),
                   Style(OptionElement::Panel, style::BackgroundColor(Look::HoverFocused, theme::kPanel)),
                   Style(OptionElement::Panel, style::LayoutInsetX(kColumnLeft)),
                   Style(OptionElement::Panel, style::LayoutInsetY(16)),
                   Style(OptionElement::Panel, style::LayoutSpacingY(6)),
                   Style(OptionElement::Panel, style::Placement(placement::kPassKeys)),
               },
               popup::Text(OptionElement::Title, 0, 0, kColumn, 30, theme::kTitleFont),  //
               popup::Text(OptionElement::Legend, 0, 0, kColumn, 22, theme::kMessageFont),
               // A legend of several lines pushes the list down.
               std::array{Style(OptionElement::Legend, style::AutoHeight(true))},
               Place(OptionElement::Separator, 0, 0, kColumn, 10),
               std::array{Style(OptionElement::Separator, style::TextColor(theme::kSeparator))},  //
               Place(OptionElement::ListArea, 0, 0, kColumn, kListAreaHeight),                    //
               popup::List(OptionElement::List, kColumn, kListHeight),
               Place(OptionElement::ButtonRow, 0, kListHeight, kColumn, kListAreaHeight - kListHeight),  //
               popup::Button(OptionElement::Ok, 240, 15),                                                //
               popup::Button(OptionElement::Cancel, 380, 15));

void SetPopupTexts(StringId title, StringId legend) {
  SetElementText(*CurrentRun().gOptionPopupRoot, Role::Title, title);
  SetElementText(*CurrentRun().gOptionPopupRoot, Role::Legend, legend);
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
  if (GuiNode* list = FindNodeByRole(*CurrentRun().gOptionPopupRoot, Role::List); list && list->descriptor)
    list->descriptor->vendor.list_callback = FillList;
}

void BindOptionPopupList(GuiNode& tree, const GuiNodeDescriptor& element) {
  GuiNode* list = FindNodeByRole(tree, Role::List);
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
  GuiNode* list = FindNodeByRole(*CurrentRun().gOptionPopupRoot, Role::List);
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
