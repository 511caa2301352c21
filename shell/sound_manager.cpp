/*
 * Plays the music and the short sounds from the audio sources registered as settings, keeping
 * IsSoundOn, the music and the stored preference in step. OnCreate claims the shared instance and
 * takes up the stored state; SetMusic then changes all three together. Click and match sounds just
 * test the flag when asked to play.
 */
#include "shell/sound_manager.h"

#include "platform/runtime.h"

namespace shell {

SoundManager* SoundManager::instance = nullptr;

SoundManager::~SoundManager() {
  // A second manager being destroyed must not clear the pointer to the first, which PlayClick goes
  // through.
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
  // Index 1 needs two sources; with the music alone a click stays silent.
  if (IsSoundOn && Audio.size() > 1) Audio[1].Play();
}

void SoundManager::PlayMatchSound(game::MatchSound sound) {
  if (!IsSoundOn) return;
  using game::MatchSound;
  switch (sound) {
    case MatchSound::Move: MoveSound.Play(); break;
    case MatchSound::Capture: CaptureSound.Play(); break;
    case MatchSound::Check: CheckSound.Play(); break;
    case MatchSound::Win: WinSound.Play(); break;
    case MatchSound::Lose: LoseSound.Play(); break;
    case MatchSound::Draw: DrawSound.Play(); break;
  }
}

void SoundManager::SetMusic() {
  IsSoundOn = !IsSoundOn;
  OnPlayMusic(IsSoundOn);
  // Stored inverted: switching off makes the flag false and writes 1, which OnCreate reads as
  // silence at the next start.
  Rt().Prefs().SetInt(BgMusic, IsSoundOn ? 0 : 1);
}

void SoundManager::Register(platform::Registry& registry) {
  registry.Add<SoundManager>("SoundManager")
      .Setting("Audio", &SoundManager::Audio)
      .Setting("MoveSound", &SoundManager::MoveSound)
      .Setting("CaptureSound", &SoundManager::CaptureSound)
      .Setting("CheckSound", &SoundManager::CheckSound)
      .Setting("WinSound", &SoundManager::WinSound)
      .Setting("LoseSound", &SoundManager::LoseSound)
      .Setting("DrawSound", &SoundManager::DrawSound)
      .Handler("SetMusic", &SoundManager::SetMusic);
}

}  // namespace shell
