#include "post_boot/post/dialogs/menu.h"

#include <algorithm>
#include <span>

#include "engine/state.h"
#include "engine/strings/hii_strings.h"
#include "engine/text_ui/modal_loop.h"
#include "engine/text_ui/popups/popup_list.h"
#include "post_boot/post/dialogs/dialog_backdrop.h"

namespace foyer {
namespace {

// A caller's items in the list's order: those that are shown, then the others.
class Menu {
 public:
  Menu(HiiHandle strings, StringId title, std::span<PostMenuItem> items)
      : strings_(strings), title_(title), items_(items) {
    for (PostMenuItem& item : items) {
      if (item.text == PostMenuItem::kUnusable) item.kind = PostMenuItemKind::Hidden;
    }
    for (const bool listed : {true, false}) {
      for (size_t i = 0; i < items.size(); ++i) {
        if (PopupListItem{.kind = items[i].kind}.IsListed() == listed) positions_.push_back(i);
      }
    }
  }

  Status Run(StringId legend, uint16_t& selection) {
    const DialogBackdrop backdrop;
    ModalLoop loop;
    PopupList list(Text(title_), Text(legend), ListItems());
    if (!list.Select(std::ranges::find(positions_, selection) - positions_.begin()))
      return Status::Unsupported;

    while (true) {
      const KeyRecord key = loop.NextKey(list);
      list.HandleKey(key);
      selection = positions_[list.selection()];
      if (IsLeftBy(key, list)) return Status::Aborted;
      if (!list.chosen()) continue;

      uint16_t chosen = positions_[*list.chosen()];
      const PostMenuItem& item = items_[chosen];
      if (!item.callback) {
        selection = chosen;
        return Status::Success;
      }
      item.callback(item.user_data, items_.data(), &chosen, 0);
      list.SetTitle(Text(title_));
      list.SetItems(ListItems());
    }
  }

 private:
  std::u16string Text(StringId id) const { return id == 0 ? u"" : HiiText(strings_, id); }

  std::vector<PopupListItem> ListItems() const {
    std::vector<PopupListItem> list;
    for (const uint16_t position : positions_) {
      const PostMenuItem& item = items_[position];
      list.push_back({.kind = item.kind, .hot_key = item.key});
      if (item.text != PostMenuItem::kSeparator) list.back().text = Text(item.text);
    }
    return list;
  }

  // A menu that has end keys is left by those alone.
  bool IsLeftBy(const KeyRecord& key, const PopupList& list) const {
    const auto is_end_key = [](const PostMenuItem& item) { return item.kind == PostMenuItemKind::EndKey; };
    if (std::ranges::none_of(items_, is_end_key)) return list.cancelled();
    return std::ranges::any_of(
        items_, [&](const PostMenuItem& item) { return is_end_key(item) && KeyMatches(key, item.key); });
  }

  HiiHandle strings_;
  StringId title_;
  std::span<PostMenuItem> items_;
  std::vector<uint16_t> positions_;  // Of the list's items in the caller's array.
};

}  // namespace

Status PostMenuText(HiiHandle strings, StringId title, StringId legend, PostMenuItem* items, uint16_t count,
                    uint16_t* selection) {
  if (gPostStatus < PostStatus::Post) return Status::NotReady;
  if (!selection || !items || count == 0) return Status::InvalidParameter;
  return Menu(strings ? strings : gOwnHiiHandle, title, {items, count}).Run(legend, *selection);
}

}  // namespace foyer
