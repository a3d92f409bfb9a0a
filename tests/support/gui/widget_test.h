#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/gui/gui_test.h"
#include "toolkit/app/application.h"
#include "toolkit/widgets/base/widget_base.h"

namespace fake {

// Stands in for the front end as the owner of widgets, and keeps what they report.
class Owner : public CallbackContext {
 public:
  void Own(CWidgetBase* widget) {
    widget->SetCallbackContext(this);
    widget->SetCallback([this](CallbackContext*, WidgetEvent& event) {
      events.push_back(event);
      if (on_event) on_event(event);
    });
  }

  // The events with that code since the last call of either. The others are dropped.
  std::vector<WidgetEvent> Take(WidgetEventCode code) {
    std::erase_if(events, [code](const WidgetEvent& event) { return event.code != code; });
    return std::exchange(events, {});
  }
  std::vector<WidgetEventCode> TakeCodes() {
    std::vector<WidgetEventCode> codes;
    for (const WidgetEvent& event : std::exchange(events, {})) codes.push_back(event.code);
    return codes;
  }

  bool TakesPasswordText() const override { return takes_password_text; }

  std::vector<WidgetEvent> events;
  std::function<void(WidgetEvent&)> on_event;
  bool takes_password_text = false;
};

// The base of tests that put widgets on the desktop.
class WidgetTest : public GuiTest {
 protected:
  // Creates a widget as the front end does, in `box`. It has no owner yet.
  template <typename Widget>
  static Widget* Add(CView* parent, const gfx::Rect& box,
                     std::initializer_list<WidgetProperty> properties = {}) {
    return Apply(MakeWidget<Widget>(parent), WithBox(box, properties));
  }
  // The same in pixels of the 1024 x 768 design, scaled to the screen as a style sheet is.
  template <typename Widget>
  static Widget* AddDesigned(CView* parent, const gfx::Rect& box,
                             std::initializer_list<WidgetProperty> properties = {}) {
    std::vector<WidgetProperty> all = WithBox(box, properties);
    for (WidgetProperty& property : all) property = property.Scaled();
    return Apply(MakeWidget<Widget>(parent), all);
  }

  template <typename Widget>
  static Widget* WithText(Widget* widget, std::u16string_view text) {
    widget->SetValueType(ValueType::Text);
    widget->SetData(BoundValue::Text(text));
    return widget;
  }

  static constexpr gfx::Rect Box(int x, int y, int width, int height) {
    return gfx::Rect::FromSize(x, y, width, height);
  }

  static void Focus(const CWidget* widget) {
    GetGuiApplication().SetFocusView(widget->GetView());
    Settle();
  }
  static CWidgetBase* Focused() { return CWidgetBase::Of(GetKeyNavigator().GetFocusedView()); }

  static void SetState(CWidgetBase* widget, WidgetState state) {
    widget->SetState(state);
    widget->RegisterFocus();
    Settle();
  }

  Owner owner_;

 private:
  static std::vector<WidgetProperty> WithBox(const gfx::Rect& box,
                                             std::initializer_list<WidgetProperty> own) {
    std::vector<WidgetProperty> all = {style::X(box.left), style::Y(box.top), style::Width(box.width()),
                                       style::Height(box.height())};
    all.insert(all.end(), own);
    return all;
  }

  template <typename Widget>
  static Widget* Apply(Widget* widget, PropertyList properties) {
    widget->ApplyProperties(properties);
    widget->SetState(WidgetState::Normal);
    widget->RegisterFocus();
    return widget;
  }
};

}  // namespace fake
