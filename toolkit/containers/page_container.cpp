#include "toolkit/containers/page_container.h"

#include "platform/base/scope.h"
#include "toolkit/app/application.h"
#include "toolkit/views/desktop_widget.h"

namespace foyer {
namespace {

constexpr uint32_t kTransitionMs = 400;

// What a container does with a direction.
enum class Route : uint8_t { Search, Pass, Drop };

enum class Wrapping : uint8_t { Never, AtTopLevel, Always };

struct NavigationRules {
  Route up;
  Route down;
  Wrapping wrapping;
  Route when_nothing_is_found = Route::Pass;
};

constexpr NavigationRules RulesOf(NavigationMode mode) {
  switch (mode) {
    case NavigationMode::Wrap:
      return {Route::Search, Route::Search, Wrapping::Always};
    case NavigationMode::WrapAtTopLevel:
      return {Route::Search, Route::Search, Wrapping::AtTopLevel};
    case NavigationMode::PassDown:
      return {Route::Drop, Route::Pass, Wrapping::Always};
    case NavigationMode::PassUp:
      return {Route::Pass, Route::Drop, Wrapping::Always};
    case NavigationMode::PassUpAndDown:
      return {Route::Pass, Route::Pass, Wrapping::Always};
    case NavigationMode::Enclosed:
      return {Route::Drop, Route::Drop, Wrapping::AtTopLevel, Route::Drop};
    default:
      return {Route::Drop, Route::Drop, Wrapping::Never};
  }
}

}  // namespace

CPageContainer::CPageContainer(CView* parent) : CWidgetBase(parent), transition_(kTransitionMs, EaseInCubic) {
  SetClass(&kClass);
  transition_.on_progress = [this](double progress) { OnTransitionStep(progress); };
  transition_.on_finished = [this] { OnTransitionEnd(); };
}

CPageContainer::~CPageContainer() {
  if (IsInTransition()) gLiveRefreshAllowed = true;
}

void CPageContainer::StartSlideIn() {
  // A page that is called back while it fades must not end up hidden.
  const bool visible = GetView()->GetVisible();
  FinishTransition();
  GetView()->SetVisible(visible);
  StartTransition(false);
}

void CPageContainer::StartFadeOut() {
  FinishTransition();
  GetView()->SetVisible(true);
  StartTransition(true);
}

void CPageContainer::StartTransition(bool fade_out) {
  if (!origin_) origin_ = gfx::Point{GetView()->GetX(), GetView()->GetY()};
  fading_out_ = fade_out;
  gLiveRefreshAllowed = false;
  transition_.Start();
  // A frame may be drawn before the first tick.
  OnTransitionStep(0);
}

void CPageContainer::OnTransitionStep(double progress) {
  CView& view = *GetView();
  if (fading_out_) {
    view.SetAlpha(static_cast<uint8_t>((1 - progress) * gfx::kOpaque));
  } else {
    view.SetPosition(Interpolate(origin_->x + view.GetWidth(), origin_->x, progress), origin_->y);
  }
}

void CPageContainer::OnTransitionEnd() {
  CView& view = *GetView();
  if (std::exchange(fading_out_, false)) {
    view.SetAlpha(gfx::kOpaque);
    view.SetVisible(false);
  } else {
    view.SetPosition(origin_->x, origin_->y);
  }
  gLiveRefreshAllowed = true;
}

void CPageContainer::ApplyProperties(PropertyList properties) {
  CWidgetBase::ApplyProperties(properties);
  for (const WidgetProperty& property : properties) {
    style::Navigation.Store(property, mode_);
    if (const auto clip = style::ClipChildren.Read(property)) GetView()->SetClipChildren(*clip);
  }
  ApplyTimerPeriod(properties, timer_);
}

void CPageContainer::ApplyTimerPeriod(PropertyList properties, CPeriodicTimer& timer) {
  for (const WidgetProperty& property : properties) {
    if (const auto period = style::TimerPeriod.Read(property)) {
      timer.Start(
          static_cast<uint32_t>(*period), [this] { OnTimer(0); }, GetView());
    }
  }
}

bool CPageContainer::OnKeyAction(UiAction action) {
  switch (action) {
    case UiAction::Left:
    case UiAction::Up:
      return FocusAlongList(FocusTarget::Previous, FocusTarget::Last) || ReportKey(action);
    case UiAction::Right:
    case UiAction::Down:
    case UiAction::Tab:
      return FocusAlongList(FocusTarget::Next, FocusTarget::First) || ReportKey(action);
    case UiAction::Home:
      GetGuiApplication().FocusFirstView();
      return true;
    case UiAction::End:
      return FocusLastView() || ReportKey(action);
    default:
      return ReportKey(action);
  }
}

bool CPageContainer::FocusAlongList(FocusTarget neighbour, FocusTarget other_end) {
  CView* target = MoveFocus(neighbour);
  if (!target) target = MoveFocus(other_end);
  if (target) GetGuiApplication().SetFocusView(target);
  return target != nullptr;
}

// The containers around that view get the key as well, so that a list scrolls to it. This may be one of them.
bool CPageContainer::FocusLastView() {
  if (going_to_last_view_) return true;
  CView* target = MoveFocus(FocusTarget::LastEnabled);
  if (!target) return false;

  const KeepAlive keep(GetView(), target);
  const ScopedValue going(going_to_last_view_, true);
  GetGuiApplication().SetFocusView(target);
  CView* ancestor = target->GetParent();
  while (ancestor && !ancestor->OnKeyAction(UiAction::End)) ancestor = ancestor->GetParent();
  return true;
}

bool CPageContainer::ReportKey(UiAction action) {
  WidgetEventCode code = WidgetEventCode::Key;
  if (action == UiAction::Select) code = WidgetEventCode::Activated;
  if (action == UiAction::Escape) code = WidgetEventCode::Cancelled;
  return Notify({.code = code, .action = action}).handled;
}

void CPageContainer::OnEvent(ViewEvent event) {
  CView& view = *GetView();
  if (!view.GetParent()) return;
  if (mode_ == NavigationMode::PassEverything) return view.PostEventToAncestors(event);
  if (const auto direction = DirectionOf(event)) return Navigate(event, *direction);

  const bool is_row = mode_ == NavigationMode::Row;
  switch (event) {
    case ViewEvent::NextField:
      if (!is_row) return view.PostEventToAncestors(event);
      FocusNeighbour(FocusDirection::Forward, true);
      break;
    case ViewEvent::FocusGained:
      RecordFocusScope();
      if (!is_row) view.UpdateChainHighlight();
      break;
    case ViewEvent::Refresh:
      view.RequestRedraw();
      view.PostEventToAncestors(event);
      break;
    default:
      break;
  }
}

void CPageContainer::Navigate(ViewEvent event, FocusDirection direction) {
  const NavigationRules rules = RulesOf(mode_);
  Route route = Route::Search;
  if (event == ViewEvent::Up) route = rules.up;
  if (event == ViewEvent::Down) route = rules.down;

  if (route == Route::Search) {
    if (!GetView()->GetFocusScope()) return;
    const bool wrap =
        rules.wrapping == Wrapping::Always || (rules.wrapping == Wrapping::AtTopLevel && IsTopLevel());
    if (FocusNeighbour(direction, wrap)) return;
    route = rules.when_nothing_is_found;
  }
  if (route == Route::Pass) GetView()->PostEventToAncestors(event);
}

bool CPageContainer::FocusNeighbour(FocusDirection direction, bool wrap) {
  CView* target = FindFocusNeighbour(GetView()->GetFocusScope(), direction, wrap);
  if (target) GetGuiApplication().SetFocusView(target);
  return target != nullptr;
}

bool CPageContainer::IsTopLevel() const {
  const CView* ancestor = GetView()->GetParent();
  while (ancestor && !ancestor->GetListener()) ancestor = ancestor->GetParent();
  return ancestor == GetDesktopWidget().GetView();
}

}  // namespace foyer
