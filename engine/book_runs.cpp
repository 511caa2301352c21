#include "engine/book_runs.h"

#include <charconv>

#include "base/split_text.h"

namespace Chess_Usercontrol {
namespace {

// Calls `line` for every line of the text, without its '\n'.
template <class Line>
void ForEachLine(std::string_view text, std::string& out, Line line) {
  const std::vector<std::string_view> lines = SplitText(text, '\n');
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += '\n';
    line(lines[i]);
  }
}

// The count of a run field ("e2e4*16"), or 0 when it is not one.
int RunCount(std::string_view field, std::string_view& repeated) {
  const std::size_t star = field.rfind('*');
  if (star == std::string_view::npos) return 0;
  const std::string_view digits = field.substr(star + 1);
  int count = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
  if (digits.empty() || digits[0] == '0' || ec != std::errc() || end != digits.data() + digits.size() || count < 2 ||
      count > kLongestBookRun)
    return 0;
  repeated = field.substr(0, star);
  return count;
}

}  // namespace

std::optional<std::string> PackBookRuns(std::string_view text) {
  if (text.find('*') != std::string_view::npos) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4);
  ForEachLine(text, out, [&](std::string_view line) {
    const std::vector<std::string_view> fields = SplitText(line, ' ');
    for (std::size_t i = 0; i < fields.size();) {
      std::size_t run = 1;
      while (i + run < fields.size() && run < kLongestBookRun && fields[i + run] == fields[i]) ++run;
      if (i > 0) out += ' ';
      out += fields[i];
      if (run > 1) {
        out += '*';
        out += std::to_string(run);
      }
      i += run;
    }
  });
  return out;
}

std::string ExpandBookRuns(std::string_view text) {
  if (text.find('*') == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size() * 4);
  ForEachLine(text, out, [&](std::string_view line) {
    bool first = true;
    for (std::string_view field : SplitText(line, ' ')) {
      std::string_view repeated;
      const int count = RunCount(field, repeated);
      for (int n = 0; n < (count ? count : 1); ++n) {
        if (!first) out += ' ';
        out += count ? repeated : field;
        first = false;
      }
    }
  });
  return out;
}

}  // namespace Chess_Usercontrol
