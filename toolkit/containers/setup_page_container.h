#pragma once

#include "toolkit/containers/page_container.h"

namespace foyer {

// The page that holds a tab strip and the pages behind its tabs. Left and Right, from whatever depth, go to
// the strip, and its owner hears which setting of those pages has the focus.
class CVornSetupPageContainer final : public CPageContainer {
 public:
  static constexpr ClassDescriptor kClass{"CVornSetupPageContainer"};

  explicit CVornSetupPageContainer(CView* parent) : CPageContainer(parent) { SetClass(&kClass); }

  bool OnKeyAction(UiAction /*action*/) override { return false; }
  void OnEvent(ViewEvent event) override;

 private:
  void SendToTabStrip(UiAction action);
  void ReportFocusedSetting();

  bool in_tab_strip_ = false;
};

}  // namespace foyer
