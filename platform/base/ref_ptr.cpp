#include "platform/base/ref_ptr.h"

namespace foyer {

void WeakLink::Destroy() { delete this; }

const RefPtr<WeakLink>& Weakable::weak_link() const {
  if (!link_ && !revoked_) link_ = MakeRef<WeakLink>();
  return link_;
}

void Weakable::RevokeWeakPtrs() const {
  revoked_ = true;
  if (link_) link_->Revoke();
}

void RefCounted::Destroy() const {
  references_ = 1;  // A reference taken and dropped inside a destructor must not destroy the object again.
  RevokeWeakPtrs();
  delete this;
}

}  // namespace foyer
