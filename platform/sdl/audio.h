#pragma once
// Audio sources on SDL_mixer. Without an audio device (headless runs, a
// machine with no sound) sounds are still found and checked on load, and
// playing them does nothing.

#include <string>
#include <vector>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_report.h"

namespace platform::sdl {

class Audio {
 public:
  // `soundsDir` holds NAME.ogg or NAME.wav.
  Audio(std::string soundsDir, Reporter& report);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Opens the default device; on failure reports it and stays silent.
  void OpenDevice();

  int Load(const std::string& name, std::string& error);
  void Play(int handle, bool loop);
  void Stop(int handle);

 private:
  struct Source {
    Handle<Mix_Chunk> chunk;  // null without a device
    int channel = -1;         // where it last started playing
  };

  std::string soundsDir_;
  Reporter& report_;
  bool device_ = false;
  std::vector<Source> sources_;
};

}  // namespace platform::sdl
