#include "tools/artwork/sound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <numbers>
#include <utility>

namespace artwork {
namespace {

void Put16(std::ofstream& out, std::uint16_t v) {
  const char b[2] = {char(v & 0xff), char(v >> 8)};
  out.write(b, 2);
}

void Put32(std::ofstream& out, std::uint32_t v) {
  Put16(out, std::uint16_t(v & 0xffff));
  Put16(out, std::uint16_t(v >> 16));
}

// A plucked note: a few harmonics under an exponential decay.
void AddNote(std::vector<float>& out, std::size_t start, float frequency, float seconds, float volume) {
  const std::size_t length = std::size_t(seconds * kSampleRate);
  for (std::size_t i = 0; i < length && start + i < out.size(); ++i) {
    const float t = float(i) / kSampleRate;
    const float attack = std::min(1.0f, t / 0.01f);
    const float envelope = attack * std::exp(-3.0f * t / seconds);
    const float w = 2 * std::numbers::pi_v<float> * frequency * t;
    out[start + i] += volume * envelope * (std::sin(w) + 0.3f * std::sin(2 * w) + 0.1f * std::sin(3 * w));
  }
}

// A piece knocking on the board: a low body that dies fast under a short
// burst of noise (from a fixed generator, so the file is the same each time).
void AddKnock(std::vector<float>& out, std::size_t start, float frequency, float volume) {
  std::uint32_t noise = 12345;
  const std::size_t length = std::size_t(0.07 * kSampleRate);
  for (std::size_t i = 0; i < length && start + i < out.size(); ++i) {
    const float t = float(i) / kSampleRate;
    const float w = 2 * std::numbers::pi_v<float> * frequency * t;
    noise = noise * 1664525u + 1013904223u;
    const float grain = float(noise >> 8) / float(1u << 24) * 2 - 1;
    out[start + i] += volume * (std::exp(-t / 0.012f) * (std::sin(w) + 0.4f * std::sin(2.7f * w)) +
                                0.35f * std::exp(-t / 0.003f) * grain);
  }
}

std::size_t At(float seconds) { return std::size_t(seconds * kSampleRate); }

// Notes (frequency, start in seconds) plucked over `length` seconds each.
std::vector<float> Notes(float seconds, std::initializer_list<std::pair<float, float>> notes, float length,
                         float volume) {
  std::vector<float> out(At(seconds));
  for (const auto& [frequency, start] : notes) AddNote(out, At(start), frequency, length, volume);
  return out;
}

}  // namespace

std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples) {
  std::vector<std::int16_t> pcm;
  pcm.reserve(samples.size());
  for (float s : samples) pcm.push_back(std::int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767)));
  return pcm;
}

bool WriteWav(const std::string& path, const std::vector<float>& samples, std::string& error) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kSampleRate);
    Put32(out, kSampleRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (std::int16_t s : ToPcm16(samples)) Put16(out, std::uint16_t(s));
    out.flush();
    if (!out) {
      error = "cannot write " + temporary;
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = "cannot rename " + temporary + " to " + path;
    return false;
  }
  return true;
}

std::vector<float> Click() {
  std::vector<float> out(std::size_t(0.06 * kSampleRate));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / kSampleRate;
    const float w = 2 * std::numbers::pi_v<float> * t;
    out[i] = 0.6f * std::exp(-t / 0.008f) * (std::sin(w * 1800) + 0.5f * std::sin(w * 900));
  }
  return out;
}

std::vector<float> MoveSound() {
  std::vector<float> out(At(0.09f));
  AddKnock(out, 0, 420, 0.55f);
  return out;
}

std::vector<float> CaptureSound() {
  std::vector<float> out(At(0.16f));
  AddKnock(out, 0, 620, 0.6f);
  AddKnock(out, At(0.055f), 380, 0.75f);
  return out;
}

std::vector<float> CheckSound() { return Notes(0.4f, {{880.0f, 0}, {1318.5f, 0.09f}}, 0.3f, 0.3f); }

std::vector<float> WinSound() {
  // C, E, G and the C above, a little apart.
  return Notes(1.1f, {{523.25f, 0}, {659.25f, 0.11f}, {783.99f, 0.22f}, {1046.5f, 0.33f}}, 0.75f, 0.25f);
}

std::vector<float> LoseSound() {
  // G, E flat, C, slower and lower.
  return Notes(1.1f, {{392.0f, 0}, {311.13f, 0.2f}, {261.63f, 0.4f}}, 0.65f, 0.28f);
}

std::vector<float> DrawSound() {
  // D and A together, twice: neither up nor down.
  return Notes(0.9f, {{293.66f, 0}, {440.0f, 0}, {293.66f, 0.3f}, {440.0f, 0.3f}}, 0.5f, 0.2f);
}

std::vector<float> MusicLoop() {
  // Four bars of broken chords (C, A minor, F, G), two notes a beat at 80 bpm.
  constexpr float kBeat = 0.75f;
  const float chords[4][3] = {{261.63f, 329.63f, 392.00f},
                              {220.00f, 261.63f, 329.63f},
                              {174.61f, 220.00f, 261.63f},
                              {196.00f, 246.94f, 293.66f}};
  const std::size_t total = std::size_t(16 * kBeat * kSampleRate);
  std::vector<float> out(total);
  for (int bar = 0; bar < 4; ++bar)
    for (int step = 0; step < 8; ++step) {
      static constexpr int pattern[8] = {0, 1, 2, 1, 0, 1, 2, 1};
      const std::size_t start = std::size_t((float(bar * 4) + float(step) * 0.5f) * kBeat * kSampleRate);
      AddNote(out, start, chords[bar][pattern[step]], 1.2f, 0.18f);
      if (step == 0) AddNote(out, start, chords[bar][0] / 2, 3.0f, 0.2f);
    }
  // Fade the last tenth of a second so the loop point does not click.
  const std::size_t fade = kSampleRate / 10;
  for (std::size_t i = 0; i < fade; ++i) out[total - 1 - i] *= float(i) / float(fade);
  return out;
}

}  // namespace artwork
