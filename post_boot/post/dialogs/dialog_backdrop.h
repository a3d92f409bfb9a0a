#pragma once

#include <optional>

#include "post_boot/post/screen/screen_snapshot.h"

namespace foyer {

// Readies the console for a dialog, and brings back the pixels beneath it when it is gone. The screen image
// knows only characters, and could not restore a logo or the graphical setup.
class [[nodiscard]] DialogBackdrop {
 public:
  enum class Restore { Pictures, Always };

  explicit DialogBackdrop(Restore restore = Restore::Pictures);
  DialogBackdrop(const DialogBackdrop&) = delete;
  DialogBackdrop& operator=(const DialogBackdrop&) = delete;
  ~DialogBackdrop();

 private:
  std::optional<ScreenSnapshot> pixels_;
  SavedScreen text_;
};

}  // namespace foyer
