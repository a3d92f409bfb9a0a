#include "toolkit/app/deferred_update.h"

#include <utility>
#include <vector>

namespace foyer {

CDeferredUpdateNode::CDeferredUpdateNode(std::function<void()> on_update)
    : on_update_(std::move(on_update)), older_(std::exchange(GetDeferredUpdateList().newest_, this)) {
  if (older_) older_->newer_ = this;
}

CDeferredUpdateNode::~CDeferredUpdateNode() {
  (newer_ ? newer_->older_ : GetDeferredUpdateList().newest_) = older_;
  if (older_) older_->newer_ = newer_;
}

void CDeferredUpdateNode::RequestUpdate() {
  requested_ = true;
  GetDeferredUpdateList().pending_ = true;
}

void CDeferredUpdateList::Flush() {
  // Two nodes that keep asking for each other must not stop the loop: they go on in its next round.
  constexpr int kMostWalks = 32;
  for (int walk = 0; walk < kMostWalks && pending_; ++walk) {
    pending_ = false;
    std::vector<WeakPtr<CDeferredUpdateNode>> due;
    for (CDeferredUpdateNode* node = newest_; node; node = node->older_) {
      if (node->requested_) due.emplace_back(node);
    }
    for (const auto& node : due) {
      if (!node || !std::exchange(node->requested_, false)) continue;
      const auto on_update = node->on_update_;  // The call may destroy the node.
      on_update();
    }
  }
}

CDeferredUpdateList& GetDeferredUpdateList() {
  static CDeferredUpdateList list;
  return list;
}

}  // namespace foyer
