// The cost of a page as setup shows it: rows of a title and a drop-down, in a scrolling list of a page
// container. The conditions that a changed value evaluates again are measured on their own.
#include <string>

#include "platform/base/format.h"
#include "tests/bench/budget.h"
#include "tests/bench/page_budgets.h"
#include "tests/support/gui/gui.h"
#include "toolkit/containers/flow/focus_flow_panel.h"
#include "toolkit/containers/page_container.h"
#include "toolkit/containers/vertical_list_container.h"
#include "toolkit/input/key_navigator.h"
#include "toolkit/widgets/displays/value_text_widget.h"
#include "toolkit/widgets/options/drop_down.h"

namespace {

using namespace foyer;
using namespace foyer::style;
using bench::Copies;
using bench::Report;
using fake::Gui;

constexpr int kRowWidth = 740;
constexpr int kRowHeight = 32;
constexpr int kTitleWidth = 440;
constexpr int kBoxWidth = 240;

template <typename Widget>
Widget* Place(CView* parent, int width, int height, std::initializer_list<WidgetProperty> own = {}) {
  // One list for each widget, as the binding packs one for each node.
  std::vector<WidgetProperty> all;
  all.reserve(2 + own.size());
  all.push_back(Width(width));
  all.push_back(Height(height));
  all.insert(all.end(), own);
  auto* widget = MakeWidget<Widget>(parent);
  widget->ApplyProperties(all);
  widget->SetState(WidgetState::Normal);
  widget->RegisterFocus();
  return widget;
}

// Stands in for the page binding, which stores a choice and hands it back.
class Binding final : public CallbackContext {
 public:
  void Bind(CDropDown* box) {
    box->SetCallbackContext(this);
    box->SetCallback([box](CallbackContext*, WidgetEvent& event) {
      if (event.code == WidgetEventCode::Activated) box->SetData(event.value);
    });
  }
};

// The batch ends with the function, before the page settles, so that the rows are laid out and drawn
// within the time taken. As setup's binding does, each row's cells are laid out once, after the last of them.
void AddRows(CView* body, int rows, Binding& binding) {
  const OptionData options{.entries = {u"Auto", u"Enabled", u"Disabled"}};
  const LayoutBatch batch(body);
  for (int i = 0; i < rows; ++i) {
    auto* row = Place<CFocusFlowPanel>(body, kRowWidth, 0, {AutoHeight(true), LayoutInsetY(4)});
    const LayoutBatch cells(row->GetBodyView());
    auto* title = Place<CValueText>(row->GetBodyView(), kTitleWidth, kRowHeight,
                                    {FontSize(14), TextColor(theme::kText)});
    title->SetValueType(ValueType::Text);
    title->SetData(BoundValue::Text(Format(u"The setting with the number %d", i)));
    auto* box = Place<CDropDown>(row->GetBodyView(), kBoxWidth, kRowHeight,
                                 {X(kTitleWidth), Focusable(true), FontSize(14), TextColor(theme::kText),
                                  TextColor(Look::Focused, theme::kAccent), FrameColor(theme::kSwitchOutline),
                                  FrameColor(Look::Focused, theme::kAccent)});
    binding.Bind(box);
    box->SetValueType(ValueType::Choice);
    box->SetUserData(options);
    box->SetData(BoundValue::Number(static_cast<uint64_t>(i % 3)));
  }
}

void ShowPage(CView* content, int rows, Binding& binding) {
  auto* page = Place<CPageContainer>(content, content->GetWidth(), content->GetHeight(),
                                     {BackgroundColor(theme::kPanel)});
  auto* list = Place<CVerticalListContainer>(page->GetBodyView(), kRowWidth + 20, 600, {X(40), Y(100)});
  AddRows(list->GetBodyView(), rows, binding);
  GetKeyNavigator().FocusFirst();
  Gui::Settle();
}

void Run() {
  const Gui gui;
  Binding binding;
  bench::MeasurePage(
      Gui::OpenDesktop(), [&binding](CView* content, int rows) { ShowPage(content, rows, binding); },
      {.build = 5, .long_build = 3, .focus_move = 0.4, .redraw = 3.5},
      [] { Report("change a value", Copies([] { Gui::Press(u'+'); }), 15); });
}

const bench::Benchmark kWidgets("Rows of drop-downs", Run);

}  // namespace
