// Intrusive reference counting, for one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

namespace foyer {

// Holds one reference to an object that has `AddRef` and `Release`.
template <typename T>
class RefPtr {
 public:
  constexpr RefPtr() = default;
  constexpr RefPtr(std::nullptr_t) {}
  RefPtr(T* object) : object_(object) {
    if (object_) object_->AddRef();
  }
  RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
  RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  template <typename U>
  RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
  ~RefPtr() {
    if (object_) object_->Release();
  }

  RefPtr& operator=(RefPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  // Takes over the reference that a new object starts with.
  static RefPtr Adopt(T* object) {
    RefPtr pointer;
    pointer.object_ = object;
    return pointer;
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  bool operator==(const RefPtr&) const = default;
  bool operator==(const T* object) const { return object_ == object; }
  bool operator==(std::nullptr_t) const { return object_ == nullptr; }

 private:
  T* object_ = nullptr;
};

template <typename T, typename... Args>
RefPtr<T> MakeRef(Args&&... args) {
  return RefPtr<T>::Adopt(new T(std::forward<Args>(args)...));
}

// Outlives an object to tell its weak pointers that it is gone.
class WeakLink {
 public:
  void AddRef() { ++references_; }
  void Release() {
    if (--references_ == 0) Destroy();
  }
  bool alive() const { return alive_; }
  void Revoke() { alive_ = false; }

 private:
  void Destroy();

  uint32_t references_ = 1;
  bool alive_ = true;
};

// The base of whatever a `WeakPtr` may point to.
class Weakable {
 public:
  Weakable(const Weakable&) = delete;
  Weakable& operator=(const Weakable&) = delete;

  const RefPtr<WeakLink>& weak_link() const;

 protected:
  Weakable() = default;
  ~Weakable() { RevokeWeakPtrs(); }

  void RevokeWeakPtrs() const;

 private:
  mutable RefPtr<WeakLink> link_;
  mutable bool revoked_ = false;
};

// The base of counted objects; make them with `MakeRef`. An object may hand out references to itself while
// it is constructed or destroyed. Its weak pointers are null before its destructor starts.
class RefCounted : public Weakable {
 public:
  void AddRef() const { ++references_; }
  void Release() const {
    if (--references_ == 0) Destroy();
  }

 protected:
  RefCounted() = default;
  virtual ~RefCounted() = default;

 private:
  void Destroy() const;

  mutable uint32_t references_ = 1;
};

// Points to an object without keeping it alive, and is null once it is gone.
template <typename T>
class WeakPtr {
 public:
  constexpr WeakPtr() = default;
  constexpr WeakPtr(std::nullptr_t) {}
  WeakPtr(T* object) : object_(object) {
    if (object) link_ = object->weak_link();
  }
  template <typename U>
  WeakPtr(const RefPtr<U>& object) : WeakPtr(object.get()) {}

  T* get() const { return link_ && link_->alive() ? object_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const T* object) const { return get() == object; }

  // Keeps the object alive across a call that might destroy it.
  RefPtr<T> Lock() const { return get(); }

 private:
  T* object_ = nullptr;
  RefPtr<WeakLink> link_;
};

}  // namespace foyer
