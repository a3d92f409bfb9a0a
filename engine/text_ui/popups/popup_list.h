#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text_ui/popups/popup_window.h"
#include "engine/text_ui/saved_screen.h"
#include "platform/protocols/post_services.h"

namespace foyer {

struct PopupListItem {
  // Without a text the item is a separator line.
  std::optional<std::u16string> text = {};
  PostMenuItemKind kind = PostMenuItemKind::Normal;
  PostKey hot_key = {};

  bool IsListed() const { return kind != PostMenuItemKind::Hidden && kind != PostMenuItemKind::EndKey; }
  bool IsSelectable() const { return text && IsListed() && kind != PostMenuItemKind::Inactive; }
};

// A menu between a title box and a legend box. The screen comes back when it is destroyed.
class PopupList final : public PopupWindow {
 public:
  // The items that are not listed come last.
  PopupList(std::u16string_view title, std::u16string_view legend, std::vector<PopupListItem> items);
  ~PopupList() override;

  // Replaces the items by as many others, keeping the window's size.
  void SetItems(std::vector<PopupListItem> items) { items_ = std::move(items); }

  size_t selection() const { return selection_; }
  // Highlights an item, or the first selectable one if that is not. False when none is.
  bool Select(size_t index);

  // The item that the last key chose: the highlighted one for Enter, or the one whose hot key it was.
  std::optional<size_t> chosen() const { return chosen_; }
  // Whether the last key was Esc.
  bool cancelled() const { return cancelled_; }

  void Draw() override;
  void HandleKey(const KeyRecord& key) override;

 private:
  size_t visible_count() const { return bounds().height - kFrame; }
  bool has_scroll_bar() const { return listed_count_ > visible_count(); }
  size_t NeededWidth() const;
  void DrawFrames() const;
  void ScrollToSelection();
  void DrawScrollBar() const;
  void DrawItem(size_t index, size_t row) const;
  void MoveSelection(size_t step);
  void TryHotKey(const KeyRecord& key);

  std::u16string legend_;
  std::vector<PopupListItem> items_;
  size_t listed_count_;
  size_t selection_ = 0;
  size_t first_visible_ = 0;
  std::optional<size_t> chosen_;
  bool cancelled_ = false;
  SavedScreen saved_screen_;
};

}  // namespace foyer
