#pragma once

#include "toolkit/containers/page_container.h"

namespace foyer {

// A page that the focus never leaves by key, such as a popup: every direction, and Tab, wraps around among
// its children. It carries the page container's class descriptor.
class CFocusPageContainer final : public CPageContainer {
 public:
  using CPageContainer::CPageContainer;

  void ApplyProperties(PropertyList properties) override;
  void OnEvent(ViewEvent event) override;

 private:
  // Runs beside the page container's, so the owner hears of each period twice.
  CPeriodicTimer second_timer_;
};

}  // namespace foyer
