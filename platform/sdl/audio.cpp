/*
 * Finds sounds by name in one directory and plays them through SDL_mixer. Load hands out a handle,
 * an index into sources_, that Play and Stop take. A sound is decoded in Load when the device is
 * already open, otherwise in Play through Decoded. While device_ is false handles are still given
 * out, and Play returns before touching the mixer.
 */
#include "platform/sdl/audio.h"

#include <filesystem>

namespace platform::sdl {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;
constexpr int kMixingChannels = 16;

}  // namespace

Audio::Audio(std::string soundsDir, Reporter& report) : soundsDir_(std::move(soundsDir)), report_(report) {}

Audio::~Audio() {
  sources_.clear();  // chunks go before the device closes
  if (device_) {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void Audio::OpenDeviceAtFirstPlay() { openAtFirstPlay_ = true; }

void Audio::OpenDevice() {
  // Set before the first step that can fail, so a failed opening is reported once and not tried
  // again at every Play.
  if (opened_) return;
  opened_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    report_(SdlFailure("SDL_InitSubSystem(SDL_INIT_AUDIO)") + "; playing without sound");
    return;
  }
  // Not fatal: without the OGG decoder a .wav can still play.
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) report_(SdlFailure("Mix_Init(MIX_INIT_OGG)"));
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) != 0) {
    report_(SdlFailure("Mix_OpenAudio") + "; playing without sound");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kMixingChannels);
  // The failure paths above undo their own steps, so the destructor has a device to close only
  // once this is set.
  device_ = true;
}

int Audio::Load(const std::string& name, std::string& error) {
  if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
      name == "." || name == "..") {
    error = "sound \"" + name + "\" refused: a sound is named by a plain file name";
    return -1;
  }
  std::string path;
  // The .ogg wins when both files exist. With an error code is_regular_file returns false on
  // failure instead of throwing.
  for (const char* extension : {".ogg", ".wav"}) {
    std::error_code ignored;
    if (std::filesystem::is_regular_file(soundsDir_ + "/" + name + extension, ignored)) {
      path = soundsDir_ + "/" + name + extension;
      break;
    }
  }
  if (path.empty()) {
    error = "sound \"" + name + "\" not found as " + soundsDir_ + "/" + name + ".ogg or .wav";
    return -1;
  }
  Source source;
  source.path = std::move(path);
  if (device_) {
    source.chunk.reset(Mix_LoadWAV(source.path.c_str()));
    if (!source.chunk) {
      error = SdlFailure("Mix_LoadWAV(" + source.path + ")");
      return -1;
    }
  }
  sources_.push_back(std::move(source));
  // Sources are only ever appended until destruction, so a handle stays valid. Loading one name
  // twice gives two handles that play independently.
  return int(sources_.size()) - 1;
}

bool Audio::Decoded(Source& source) {
  if (source.chunk || source.unplayable) return bool(source.chunk);
  source.chunk.reset(Mix_LoadWAV(source.path.c_str()));
  if (!source.chunk) {
    report_(SdlFailure("Mix_LoadWAV(" + source.path + ")") + "; the sound stays silent");
    source.unplayable = true;
  }
  return bool(source.chunk);
}

void Audio::Play(int handle, bool loop) {
  if (handle < 0 || handle >= int(sources_.size())) return;
  if (openAtFirstPlay_) OpenDevice();
  Source& source = sources_[std::size_t(handle)];
  if (!device_ || !Decoded(source)) return;
  Stop(handle);  // a source plays from its start, never twice at once
  // Channel -1 takes a free one; loops -1 repeats without end, 0 plays once. With all channels
  // busy the result is -1, which Stop reads as not playing.
  source.channel = Mix_PlayChannel(-1, source.chunk.get(), loop ? -1 : 0);
  if (source.channel < 0) report_(SdlFailure("Mix_PlayChannel"));
}

void Audio::Stop(int handle) {
  if (handle < 0 || handle >= int(sources_.size())) return;
  Source& source = sources_[std::size_t(handle)];
  // The channel may have been reused by another sound since.
  if (source.chunk && source.channel >= 0 && Mix_GetChunk(source.channel) == source.chunk.get() &&
      Mix_Playing(source.channel))
    Mix_HaltChannel(source.channel);
  source.channel = -1;
}

}  // namespace platform::sdl
