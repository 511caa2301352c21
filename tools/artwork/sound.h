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

// The match's sounds, told apart at once: a piece set down, a piece taken
// (a harder double knock), a check (a bright two-note ping), and the end of
// a match won (a rising arpeggio), lost (falling minor notes) or drawn (one
// even chord, twice).
std::vector<float> MoveSound();
std::vector<float> CaptureSound();
std::vector<float> CheckSound();
std::vector<float> WinSound();
std::vector<float> LoseSound();
std::vector<float> DrawSound();
// A calm arpeggio that loops without a seam, for the background music.
std::vector<float> MusicLoop();

}  // namespace artwork
