#pragma once
// Audio sources on SDL_mixer. Without an audio device (headless runs, a
// machine with no sound) sounds are still found and checked on load, and
// playing them does nothing. The game window opens its device at the first
// sound played, and decodes a sound when it first plays: neither holds up
// the first picture (in a browser, opening the device and decoding the
// music take longer than drawing it).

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
  // Sounds loaded from then on are decoded at once.
  void OpenDevice();
  // The device opens with the first sound played instead, and sounds
  // loaded before are decoded when they first play.
  void OpenDeviceAtFirstPlay();

  int Load(const std::string& name, std::string& error);
  void Play(int handle, bool loop);
  void Stop(int handle);

 private:
  struct Source {
    std::string path;
    Handle<Mix_Chunk> chunk;  // null until decoded on a device
    bool unplayable = false;  // its decoding failed (reported once)
    int channel = -1;         // where it last started playing
  };

  bool Decoded(Source& source);

  std::string soundsDir_;
  Reporter& report_;
  bool openAtFirstPlay_ = false;
  bool opened_ = false;  // the device was tried
  bool device_ = false;
  std::vector<Source> sources_;
};

}  // namespace platform::sdl
