#pragma once

#include <optional>

#include "platform/base/ref_ptr.h"
#include "toolkit/input/pointer_handler.h"
#include "toolkit/views/view.h"

namespace foyer {

// Turns pointer reports into calls on views: hover, press, drag, release, drop and click.
class CPointerController final : public CPointerHandler {
 public:
  // A release no further than this from its press, on either axis, is a click.
  static constexpr int kClickReach = 20;

  // Where hit tests start. Without one, nothing happens.
  void SetRootView(CView* root);
  // The view that took the press, and gets the drags and the release.
  CView* GetCapturedView() const { return captured_.get(); }
  // Makes sure that the coming release is no click.
  void CancelClick() { press_.reset(); }

  void OnMove(gfx::Point position) override;
  void OnLeftDown(gfx::Point position) override;
  void OnLeftUp(gfx::Point position) override;
  void OnRightDown(gfx::Point position) override;
  void OnRightUp(gfx::Point position) override;
  void OnMiddleDown(gfx::Point position) override;
  void ClearHover() override { hovered_ = nullptr; }

 private:
  CView* HitTest(gfx::Point position) const;

  WeakPtr<CView> root_;
  WeakPtr<CView> captured_;
  WeakPtr<CView> hovered_;
  std::optional<gfx::Point> press_;
};

CPointerController& GetPointerController();

}  // namespace foyer
