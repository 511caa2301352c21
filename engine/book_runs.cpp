/*
 * Shortens book text by folding equal neighbouring fields of a line into one counted field, and
 * unfolds it again. Both directions share a line walker that keeps the line breaks and differ only
 * in the rewriting function they pass. For example, "a a a b" packs to "a*3 b" and expands back to
 * the same text.
 */
#include "engine/book_runs.h"

#include <charconv>

#include "base/split_text.h"

namespace Chess_Usercontrol {
namespace {

// The text with each line rewritten by `rewrite` into the result, the '\n'
// between the lines kept.
std::string EachLine(std::string_view text, std::size_t size,
                     void (*rewrite)(std::string_view line, std::string& out)) {
  std::string out;
  out.reserve(size);
  const std::vector<std::string_view> lines = SplitText(text, '\n');
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += '\n';
    rewrite(lines[i], out);
  }
  return out;
}

// The count of a run field ("e2e4*16"), or 0 when it is not one.
int RunCount(std::string_view field, std::string_view& repeated) {
  const std::size_t star = field.rfind('*');
  if (star == std::string_view::npos) return 0;
  const std::string_view digits = field.substr(star + 1);
  int count = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
  // A leading zero, trailing characters or a count outside 2 to 9999 makes the field plain text:
  // "e2e4*1", "e2e4*03" and "e2e4*3x" all give 0.
  if (digits.empty() || digits[0] == '0' || ec != std::errc() || end != digits.data() + digits.size() || count < 2 ||
      count > kLongestBookRun)
    return 0;
  repeated = field.substr(0, star);
  return count;
}

void PackLine(std::string_view line, std::string& out) {
  const std::vector<std::string_view> fields = SplitText(line, ' ');
  for (std::size_t i = 0; i < fields.size();) {
    // A run stops at the longest count a field may carry, so 10000 equal fields "x" become "x*9999
    // x".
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
}

void ExpandLine(std::string_view line, std::string& out) {
  // A flag rather than the field's index decides on the space, as one field can write several
  // copies.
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
}

}  // namespace

std::optional<std::string> PackBookRuns(std::string_view text) {
  // A field such as "a*3" already in the book would otherwise expand to three fields.
  if (text.find('*') != std::string_view::npos) return std::nullopt;
  return EachLine(text, text.size() / 4, PackLine);
}

std::string ExpandBookRuns(std::string_view text) {
  if (text.find('*') == std::string_view::npos) return std::string(text);
  return EachLine(text, text.size() * 4, ExpandLine);
}

}  // namespace Chess_Usercontrol
