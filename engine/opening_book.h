#pragma once
// The loading of the opening book: a two-step task the frame loop resumes
// once per frame.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Chess_Usercontrol {

// Loads a text resource shipped with the game by name; nothing when it is
// missing or not text.
using TextResourceLoader = std::function<std::optional<std::string>(std::string_view name)>;

// The book text cut at every CR and every LF, empty pieces kept.
std::vector<std::string> SplitLines(std::string_view text);

// The task InitBook returns. The first Resume reads the resource "book"
// into the engine; the second, one frame later, clears isFirstTime.
class BookLoading {
 public:
  explicit BookLoading(TextResourceLoader loadText) : loadText_(std::move(loadText)) {}
  // Runs the next step; false once the task has finished.
  bool Resume();

 private:
  TextResourceLoader loadText_;
  int step_ = 0;
};

}  // namespace Chess_Usercontrol
