// The FAQ card of the frame's bottom bar: a tree of its own over the frame, lifted over the page while the
// pointer is over its button, and shown with the focus given back to the page when the button is activated.
#include "frontend/pages/advanced_frame.h"
#include "frontend/pages/frame_parts.h"
#include "frontend/pages/frame_style.h"
#include "frontend/pages/front_window.h"
#include "frontend/setup_state.h"
#include "toolkit/views/view.h"

namespace foyer {
namespace {

using enum WidgetType;

// The rows that others hang under.
enum class Role : uint32_t {
  FaqBody,
};
[[maybe_unused]] void RoleBlock(Role) {}

namespace token {
constexpr StringId kFaqText = 530;
}  // namespace token

}  // namespace

void HandleFaqButton(GuiNode& card, const BoundValue& argument, const std::function<void()>& return_to_page) {
  CreateNodeWidgets(card);
  BindNodeWidgets(card, BindMode::Bind);
  UpdateNodeDisplayTexts(card);
  RefreshNodeTree(card);
  CView* view = card.view.get();
  if (Activated(argument)) {
    ActivatePage(&card, nullptr);
    return_to_page();
    if (view) view->BringToFront();
    return;
  }
  const std::optional<bool> entered = PointerEntered(argument);
  if (!entered || !view) return;
  if (*entered)
    view->BringToFront();
  else
    view->SendToBack();
}

void BuildFaqPopup() {
  const GuiNodeTemplate rows[] = {
      {.widget = FocusPageContainer,
       .element = FrameElement::FaqCard,
       .kind = ElementKind::PopupRoot,
       .handler = [](auto&, auto&) {}},
      {.widget = TwoLayerButton, .element = FrameElement::FaqPicture},
      {.role = Role::FaqBody, .widget = PageContainer, .element = FrameElement::FaqBody},
      {.parent = Role::FaqBody,
       .widget = TwoLayerButton,
       .element = FrameElement::FaqLink,
       .kind = ElementKind::ActionButton},
      {.parent = Role::FaqBody,
       .widget = ValueText,
       .element = FrameElement::FaqText,
       .kind = ElementKind::TokenText,
       .token = token::kFaqText,
       .value_type = ValueType::Text},
  };
  DestroyNodeTree(FrameState().gFaqCardRoot);
  FrameState().gFaqCardRoot = BuildFrameNodes(rows, frame::kFaqSheet);
}

void FaqButtonHandler(GuiNodeDescriptor& element, const BoundValue& argument) {
  if (FrameState().gFaqCardRoot)
    HandleFaqButton(*FrameState().gFaqCardRoot, argument,
                    [&element] { ActivatePage(CurrentRun().gAdvancedFrameRoot.get(), &element); });
}

}  // namespace foyer
