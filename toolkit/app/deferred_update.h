#pragma once

#include <functional>

#include "platform/base/ref_ptr.h"

namespace foyer {

// Work that is done once at the end of the loop's round, however often it was asked for.
// Make it a member of the object that it updates: destroying it cancels the request and every subscription.
class CDeferredUpdateNode : public Weakable {
 public:
  explicit CDeferredUpdateNode(std::function<void()> on_update);
  CDeferredUpdateNode(const CDeferredUpdateNode&) = delete;
  CDeferredUpdateNode& operator=(const CDeferredUpdateNode&) = delete;
  ~CDeferredUpdateNode();

  // Only sets flags, so a firmware notification may call it.
  void RequestUpdate();

 private:
  friend class CDeferredUpdateList;

  std::function<void()> on_update_;
  bool requested_ = false;
  CDeferredUpdateNode* newer_ = nullptr;
  CDeferredUpdateNode* older_ = nullptr;
};

// Every deferred-update node that exists.
class CDeferredUpdateList {
 public:
  // Updates the nodes that asked for it, newest first, and then those that asked meanwhile.
  // An update may create and destroy nodes, and may flush.
  void Flush();

  bool IsPending() const { return pending_; }

 private:
  friend class CDeferredUpdateNode;

  CDeferredUpdateNode* newest_ = nullptr;
  bool pending_ = false;
};

CDeferredUpdateList& GetDeferredUpdateList();

}  // namespace foyer
