#pragma once

#include <optional>

#include "toolkit/app/periodic_timers.h"
#include "toolkit/containers/focus_search.h"
#include "toolkit/widgets/base/widget_base.h"

namespace foyer {

// Holds one page of widgets. It moves the focus among them as its NavigationMode says, reports timer ticks
// and the keys that nobody used, and can slide in or fade out.
class CPageContainer : public CWidgetBase {
 public:
  static constexpr ClassDescriptor kClass{"CPageContainer"};

  explicit CPageContainer(CView* parent);
  ~CPageContainer() override;

  // Children go straight into the container's own view.
  CView* GetBodyView() override { return GetView(); }

  // Each first finishes a transition that is running. Timed refreshes wait while one runs.
  // Slides in from one width to the right of where the page stood at its first transition.
  void StartSlideIn();
  // Shows the page, fades it, and leaves it hidden.
  void StartFadeOut();
  // Ends a running transition at once, as if its time were up.
  void FinishTransition() { transition_.Finish(); }
  bool IsInTransition() const { return transition_.IsRunning(); }

  void ApplyProperties(PropertyList properties) override;
  bool OnKeyAction(UiAction action) override;
  void OnEvent(ViewEvent event) override;
  void OnTimer(uint32_t /*argument*/) override { Notify({.code = WidgetEventCode::Timer}); }

 protected:
  // Has `timer` report a tick for every period that the list asks for.
  void ApplyTimerPeriod(PropertyList properties, CPeriodicTimer& timer);
  // Gives the focus to the neighbour of the child that has it. False when there is none.
  bool FocusNeighbour(FocusDirection direction, bool wrap);

 private:
  void StartTransition(bool fade_out);
  void OnTransitionStep(double progress);
  void OnTransitionEnd();

  bool FocusAlongList(FocusTarget neighbour, FocusTarget other_end);
  bool FocusLastView();
  bool ReportKey(UiAction action);

  void Navigate(ViewEvent event, FocusDirection direction);
  bool IsTopLevel() const;

  NavigationMode mode_ = NavigationMode::WrapAtTopLevel;
  CPeriodicTimer timer_;
  bool going_to_last_view_ = false;

  CAnimation transition_;
  bool fading_out_ = false;
  std::optional<gfx::Point> origin_;
};

}  // namespace foyer
