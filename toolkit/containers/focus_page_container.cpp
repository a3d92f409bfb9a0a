/*
 * Turns every direction key and NextField into a wrapping focus step, and records the focus scope
 * when the focus arrives. Other events stop here, as none is posted to the ancestors.
 */
#include "toolkit/containers/focus_page_container.h"

namespace foyer {

void CFocusPageContainer::ApplyProperties(PropertyList properties) {
  CPageContainer::ApplyProperties(properties);
  ApplyTimerPeriod(properties, second_timer_);
}

void CFocusPageContainer::OnEvent(ViewEvent event) {
  if (const auto direction = DirectionOf(event)) {
    FocusNeighbour(*direction, true);
  } else if (event == ViewEvent::NextField) {
    FocusNeighbour(FocusDirection::Forward, true);
  } else if (event == ViewEvent::FocusGained) {
    RecordFocusScope();
    GetView()->UpdateChainHighlight();
  }
}

}  // namespace foyer
