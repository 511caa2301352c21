/*
 * Puts the text into a sibling path ending in ".tmp" and renames that onto the target; a failure
 * at either step removes the sibling and throws.
 */
#include "tools/authoring/write_file.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace authoring {

void WriteFileAtomically(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      std::remove(temporary.c_str());
      throw std::runtime_error("cannot write '" + temporary + "'");
    }
  }
  // The inner block has closed the stream by now.
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    throw std::runtime_error("cannot replace '" + path + "'");
  }
}

}  // namespace authoring
