#include "frontend/pages/language_popup.h"

#include <algorithm>

#include "engine/model/variable_index.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/languages.h"
#include "engine/values/question_values.h"
#include "engine/values/setup_variables.h"
#include "frontend/pages/advanced_frame.h"
#include "frontend/pages/front_window.h"
#include "frontend/pages/popup_style.h"
#include "frontend/setup_state.h"
#include "toolkit/app/application.h"

namespace foyer {
namespace {

// The list, which its caller fills.
enum class Role : uint32_t { List };
[[maybe_unused]] void RoleBlock(Role) {}
// Between the button and the popup under it.
constexpr int kGapBelowButton = 3;

}  // namespace

std::unique_ptr<GuiNode> BuildChoicePopup(ElementListCallback fill_or_choose, StyleSheet sheet) {
  const GuiNodeTemplate table[] = {
      {.widget = WidgetType::PageContainer,
       .element = ChoicePopupElement::Root,
       .kind = ElementKind::PopupRoot},
      {.role = Role::List,
       .widget = WidgetType::OptionList,
       .element = ChoicePopupElement::List,
       .kind = ElementKind::IndexList,
       .value_type = ValueType::Choice},
  };
  std::unique_ptr<GuiNode> root = BuildNodeTree(table, sheet);
  GuiNode* list = FindNodeByRole(*root, Role::List);
  list->value_kind = ValueKind::OptionList;
  list->wants_events = true;
  list->descriptor->vendor.list_callback = std::move(fill_or_choose);
  return root;
}

void OpenChoicePopup(std::unique_ptr<GuiNode>& root, std::unique_ptr<GuiNode> (*build)(),
                     const GuiNodeDescriptor* button) {
  // The place is taken from the tree that shows the button, before the popup is shown over it.
  std::optional<gfx::Point> place;
  if (GuiNode* at = gShownTree ? FindNodeByDescriptor(button, *gShownTree) : nullptr; at && at->view.get()) {
    const CView& view = *at->view;
    place = gfx::Point{view.GetAbsoluteX(), view.GetAbsoluteY() + view.GetHeight() + kGapBelowButton};
  }
  GetGuiApplication().ResetKeyNavigation();
  GetGuiApplication().ClearPointerHover();
  DestroyNodeTree(root);
  root = build();
  ActivatePage(root.get(), nullptr);
  if (place && root->view.get()) root->view->SetPosition(place->x, place->y);
}

void ReturnToPageWithNewTexts() {
  SetupRun& run = CurrentRun();
  GuiNode* page = run.gCurrentPageRoot;
  if (!page) return;
  const bool frame = page == run.gAdvancedFrameRoot.get();
  ActivatePage(page, frame ? FrameState().gAdvancedFocus : run.gCurrentFocus);
  RefreshFrontWindowTexts();
  UpdateNodeDisplayTexts(*page);
  RefreshNodeTree(*page);
}

void ReactivateAfterLanguageChange() {
  SetupRun* run = SetupRun::Active();
  if (!run || !run->gAdvancedFrameRoot) return;
  GuiNode& frame = *run->gAdvancedFrameRoot;
  // The element that the user chose the language on keeps the focus when it is on the frame.
  const bool on_frame = run->gCurrentPageRoot == &frame && FindNodeByDescriptor(run->gCurrentFocus, frame);
  run->gCurrentPageRoot = &frame;
  ShowLanguageName();
  ActivatePage(&frame, on_frame ? run->gCurrentFocus : run->advanced_frame.gAdvancedFocus);
  RefreshFrontWindowTexts();
  UpdateNodeDisplayTexts(frame);
  RefreshNodeTree(frame);
}

std::unique_ptr<GuiNode> BuildLanguagePopup() {
  return BuildChoicePopup(LanguageListCallback, kLanguagePopupSheet);
}

void OpenLanguagePopup(const GuiNodeDescriptor* button) {
  OpenChoicePopup(CurrentRun().gLanguagePopupRoot, BuildLanguagePopup, button);
}

void ShowLanguageName() {
  const std::vector<LanguageEntry>& languages = Languages();
  const auto current = std::ranges::find(languages, CurrentLanguage(), &LanguageEntry::code);
  if (current != languages.end()) SetStringAllLanguages(gOwnHiiHandle, kLanguageNameString, current->name);
}

void LanguageListCallback(GuiNodeDescriptor& list, int32_t selection) {
  const std::vector<LanguageEntry>& languages = Languages();
  VendorElement& element = list.vendor;
  if (selection == kListFill) {
    element.list_texts.clear();
    for (const LanguageEntry& language : languages) element.list_texts.push_back(language.name);
    const std::string working = LanguageCodeOf(GetCachedVariableCopy(var::kLanguage));
    const auto current = std::ranges::find(languages, working, &LanguageEntry::code);
    element.list_index = current == languages.end() ? 0 : static_cast<uint16_t>(current - languages.begin());
    return;
  }
  if (selection < 0 || static_cast<size_t>(selection) >= languages.size()) return;
  const auto index = static_cast<uint16_t>(selection);
  // The engine stores the language at once; the quiet write keeps the working value for the next save.
  if (IsError(WriteQuestionValue(var::kLanguage, 0, BytesOf(index)))) return;
  WriteQuestionValueQuiet(var::kLanguage, 0, BytesOf(index));
  if (const std::string code = LanguageCodeOf(GetCachedVariableCopy(var::kLanguage));
      !code.empty() && code != gCurrentLanguage)
    gCurrentLanguage = code;
  ShowLanguageName();
  ReturnToPageWithNewTexts();
}

}  // namespace foyer
