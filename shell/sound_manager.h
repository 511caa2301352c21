#pragma once
// The background music and the click sound, under one switch stored as
// "BgMusic" (1 = off, 0 = on; absent = on). One per run; it survives the
// loading of another screen set, and a second one never starts the music.

#include <vector>

#include "game/game_host.h"
#include "platform/audio_source.h"
#include "platform/controller.h"
#include "platform/registry.h"

namespace shell {

class SoundManager : public platform::Controller {
 public:
  static constexpr const char* BgMusic = "BgMusic";
  static SoundManager* instance;

  std::vector<platform::AudioSource> Audio;  // 0: the music, 1: the click sound
  // The match's own sounds, under the same switch.
  platform::AudioSource MoveSound, CaptureSound, CheckSound, WinSound, LoseSound, DrawSound;
  bool IsSoundOn = true;

  ~SoundManager() override;

  void OnCreate() override;

  void OnPlayMusic(bool isOn);
  void OnPlayEffect();
  void PlayMatchSound(game::MatchSound sound);
  void SetMusic();

  static void Register(platform::Registry& registry);
};

// The click sound of a button handler, when a sound manager exists.
inline void PlayClick() {
  if (SoundManager::instance) SoundManager::instance->OnPlayEffect();
}

}  // namespace shell
