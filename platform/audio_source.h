#pragma once
// An audio source: one sound of assets/sounds/, played from its start or
// stopped, through the backend. A source that could not load stays silent.

#include "platform/backend.h"

namespace platform {

class AudioSource {
 public:
  AudioSource() = default;
  AudioSource(Backend* backend, int handle, bool loop) : backend_(backend), handle_(handle), loop_(loop) {}

  void Play() const {
    if (Loaded()) backend_->PlaySound(handle_, loop_);
  }
  void Stop() const {
    if (Loaded()) backend_->StopSound(handle_);
  }
  bool Loaded() const { return backend_ && handle_ >= 0; }

 private:
  Backend* backend_ = nullptr;
  int handle_ = -1;
  bool loop_ = false;
};

}  // namespace platform
