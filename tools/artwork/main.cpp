// make-artwork: draws the game's pictures and synthesises its sounds, so
// that every file under assets/pictures/, assets/icons/ and assets/sounds/ can be made
// again from source.
//   make-artwork ASSETS_DIR    (reads ASSETS_DIR/fonts/DejaVuSans.ttf)

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <iostream>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/sdl_report.h"
#include "tools/artwork/app_icons.h"
#include "tools/artwork/pictures.h"
#include "tools/artwork/sound.h"

namespace {

// Writes to a temporary name and renames it only once the PNG is complete, so a failed save leaves
// an earlier picture of that name as it was. On failure `error` says which step went wrong.
bool SavePng(const artwork::Picture& picture, const std::string& dir, std::string& error) {
  std::vector<std::uint8_t> bytes = picture.canvas.Bytes();
  // The surface borrows the pixels of `bytes` instead of copying them, so `bytes` has to be
  // declared first and outlive it. Rows are packed at four bytes a pixel: a picture 90 wide has a
  // pitch of 360.
  platform::sdl::Handle<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormatFrom(
      bytes.data(), picture.canvas.Width(), picture.canvas.Height(), 32, picture.canvas.Width() * 4,
      SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    error = platform::sdl::SdlFailure("SDL_CreateRGBSurfaceWithFormatFrom");
    return false;
  }
  const std::string path = dir + "/" + picture.name + ".png";
  const std::string temporary = path + ".tmp";
  if (IMG_SavePNG(surface.get(), temporary.c_str()) != 0) {
    error = platform::sdl::SdlFailure("IMG_SavePNG(" + temporary + ")");
    return false;
  }
  std::error_code failure;
  // Replaces a picture left by an earlier run; with the error code passed in, a failure is
  // reported through `error` rather than thrown.
  std::filesystem::rename(temporary, path, failure);
  if (failure) {
    error = "cannot rename " + temporary + ": " + failure.message();
    return false;
  }
  return true;
}

// Returns the exit code: 0 when everything was written, 1 at the first failure. Files saved before
// that failure stay in place.
int Make(const std::string& assets) {
  std::string error;
  // Held until the function returns, since drawing the glyphs below needs SDL_ttf running.
  const auto libraries = platform::sdl::SdlLibraries::Start(false, error);
  if (!libraries) {
    std::cerr << "make-artwork: " << error << "\n";
    return 1;
  }
  std::vector<artwork::Picture> pictures = artwork::InterfacePictures();
  const std::string font = assets + "/fonts/DejaVuSans.ttf";
  // Both calls append to the interface pictures already in the list. They run before any folder is
  // made, so a missing font stops the run with the assets untouched.
  if (!artwork::PiecePictures(font, pictures, error) || !artwork::DigitPictures(font, pictures, error)) {
    std::cerr << "make-artwork: " << error << "\n";
    return 1;
  }
  // Errors are dropped here because a folder that could not be made shows up as a failed save,
  // with its path in the message.
  std::error_code ignored;
  std::filesystem::create_directories(assets + "/pictures", ignored);
  std::filesystem::create_directories(assets + "/sounds", ignored);
  for (const artwork::Picture& picture : pictures)
    if (!SavePng(picture, assets + "/pictures", error)) {
      std::cerr << "make-artwork: " << error << "\n";
      return 1;
    }
  std::vector<artwork::Picture> icons;
  std::filesystem::create_directories(assets + "/icons", ignored);
  if (!artwork::AppIcons(font, icons, error)) {
    std::cerr << "make-artwork: " << error << "\n";
    return 1;
  }
  for (const artwork::Picture& icon : icons)
    if (!SavePng(icon, assets + "/icons", error)) {
      std::cerr << "make-artwork: " << error << "\n";
      return 1;
    }
  // All sounds are synthesised while this array is built, before the first is written; each name
  // becomes a file name, "click" giving sounds/click.wav.
  const std::pair<const char*, std::vector<float>> sounds[] = {
      {"click", artwork::Click()},          {"music", artwork::MusicLoop()},  {"move", artwork::MoveSound()},
      {"capture", artwork::CaptureSound()}, {"check", artwork::CheckSound()}, {"win", artwork::WinSound()},
      {"lose", artwork::LoseSound()},       {"draw", artwork::DrawSound()},
  };
  for (const auto& [name, samples] : sounds)
    if (!artwork::WriteWav(assets + "/sounds/" + name + ".wav", samples, error)) {
      std::cerr << "make-artwork: " << error << "\n";
      return 1;
    }
  std::cout << "make-artwork: " << pictures.size() << " pictures, " << icons.size() << " icons and " << std::size(sounds) << " sounds written under "
            << assets << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The program name counts as one argument. Wrong usage exits with 2, apart from the 1 of a
  // failed run.
  if (argc != 2) {
    std::cerr << "usage: make-artwork ASSETS_DIR\n";
    return 2;
  }
  return Make(argv[1]);
}
