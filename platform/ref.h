#pragma once
// A weak reference to a screen object or a controller: it reads null once
// its object is destroyed (or dropped by a screen-set load), and stays safe
// after the runtime has freed it. Hold a Ref wherever a pointer may outlive
// its target: a survivor pointing into a screen set, a controller pointing
// at copies it destroys. A raw pointer is fine within one screen set, whose
// objects go together.
//
//   platform::Ref<Piece> Selected;            // also a controller setting
//   if (Piece* p = Selected.get()) p->Lift();

#include <cstddef>
#include <memory>

namespace platform {

// The life flag an object shares with the Refs to it.
class Referable {
 public:
  Referable() = default;
  Referable(const Referable&) = delete;
  Referable& operator=(const Referable&) = delete;

 protected:
  ~Referable() { *alive_ = false; }
  // Destroyed: every Ref to it reads null from now on.
  void EndLife() { *alive_ = false; }

 private:
  template <class T>
  friend class Ref;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: a null Ref reads like a null pointer
  Ref(T* target) : target_(target) {  // NOLINT: taken from a pointer as a pointer would be
    if (target) alive_ = static_cast<const Referable*>(target)->alive_;
  }

  T* get() const { return alive_ && *alive_ ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* target_ = nullptr;
  std::shared_ptr<const bool> alive_;
};

}  // namespace platform
