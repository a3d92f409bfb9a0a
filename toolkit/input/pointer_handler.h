#pragma once

#include "platform/gfx/geometry.h"

namespace foyer {

// Hears everything that the pointer does, in pixels of the screen, once it is added to the application.
// The pointer controller is one; a drag adds another for as long as it lasts.
class CPointerHandler {
 public:
  CPointerHandler() = default;
  CPointerHandler(const CPointerHandler&) = delete;
  CPointerHandler& operator=(const CPointerHandler&) = delete;
  // Removes the handler from the application.
  virtual ~CPointerHandler();

  virtual void OnMove(gfx::Point /*position*/) {}
  virtual void OnLeftDown(gfx::Point /*position*/) {}
  virtual void OnLeftUp(gfx::Point /*position*/) {}
  virtual void OnRightDown(gfx::Point /*position*/) {}
  virtual void OnRightUp(gfx::Point /*position*/) {}
  virtual void OnMiddleDown(gfx::Point /*position*/) {}
  // Forgets the view under the pointer, without telling it.
  virtual void ClearHover() {}
};

}  // namespace foyer
