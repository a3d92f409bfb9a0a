#pragma once

#include <functional>
#include <optional>

#include "toolkit/views/view.h"
#include "toolkit/views/widget.h"

namespace foyer {

// Shows the pointer driver's image, in a frame by whose top strip and edges it can be dragged about.
class CMouseCursorSprite final : public CWidget {
 public:
  // `on_moved` gets the image's place on the screen after every press on the sprite.
  CMouseCursorSprite(CView* parent, std::function<void(gfx::Point)> on_moved);

  CView* GetBodyView() const { return image_view_; }
  bool IsPressed() const { return pressed_; }
  bool IsDragged() const { return grip_.has_value(); }

  // Lays the image over an area of the screen, and the frame around it. A drag in progress keeps its place.
  void Update(const gfx::Rect& area, ByteSpan pixels);

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  // What lies under the sprite hears nothing of these.
  void OnPointerOver(const PointerEvent& /*event*/) override {}
  void OnPointerLeave(const PointerEvent& /*event*/) override {}

 private:
  CView* image_view_;
  std::function<void(gfx::Point)> on_moved_;
  int strip_height_ = 15;
  bool pressed_ = false;
  std::optional<gfx::Point> grip_;  // where the frame is held
};

}  // namespace foyer
