#include "shell/sound_manager.h"

#include "platform/runtime.h"

namespace shell {

SoundManager* SoundManager::instance = nullptr;

SoundManager::~SoundManager() {
  if (instance == this) instance = nullptr;
}

void SoundManager::OnCreate() {
  if (instance && instance != this) return;  // the first one keeps playing
  instance = this;
  Object().survivesLoad = true;
  if (Rt().Prefs().GetInt(BgMusic, 0) != 0) {
    IsSoundOn = false;
    return;
  }
  OnPlayMusic(true);
  IsSoundOn = true;
}

void SoundManager::OnPlayMusic(bool isOn) {
  if (Audio.empty()) return;
  if (isOn) {
    Audio[0].Play();
    Rt().Log().Line("sound: music started");
  } else {
    Audio[0].Stop();
    Rt().Log().Line("sound: music stopped");
  }
}

void SoundManager::OnPlayEffect() {
  if (IsSoundOn && Audio.size() > 1) Audio[1].Play();
}

void SoundManager::SetMusic() {
  IsSoundOn = !IsSoundOn;
  OnPlayMusic(IsSoundOn);
  Rt().Prefs().SetInt(BgMusic, IsSoundOn ? 0 : 1);
}

void SoundManager::Register(platform::Registry& registry) {
  registry.Add<SoundManager>("SoundManager").Setting("Audio", &SoundManager::Audio).Handler("SetMusic", &SoundManager::SetMusic);
}

}  // namespace shell
