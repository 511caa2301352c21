#pragma once
// The opening book's compact form, for downloads: within a line, a field
// repeated N times in a row is written once as "FIELD*N" (a reply's weight
// is how often it repeats). Expanding gives back the book text byte for byte.

#include <optional>
#include <string>
#include <string_view>

namespace Chess_Usercontrol {

// Longest run one field stands for; longer runs take several fields.
inline constexpr int kLongestBookRun = 9999;

// The compact form of a book text; nothing when a field already holds a
// '*', which the compact form could not tell from a run.
std::optional<std::string> PackBookRuns(std::string_view text);

// The book text of a compact one. A plain book comes back unchanged; a
// field whose count is not a number from 2 to kLongestBookRun stays as
// it stands.
std::string ExpandBookRuns(std::string_view text);

}  // namespace Chess_Usercontrol
