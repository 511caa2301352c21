#pragma once
// Synthesised sounds written as 16-bit mono WAV files.

#include <cstdint>
#include <string>
#include <vector>

namespace artwork {

constexpr int kSampleRate = 22050;

// Samples in -1 ... 1 as the file stores them.
std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples);

// Samples in -1 ... 1.
bool WriteWav(const std::string& path, const std::vector<float>& samples, std::string& error);

// A short wooden click for buttons.
std::vector<float> Click();
// A calm arpeggio that loops without a seam, for the background music.
std::vector<float> MusicLoop();

}  // namespace artwork
