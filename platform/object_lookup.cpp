/*
 * Resolves a textual reference to an object by walking the trees, and gives nullptr with a message
 * when that fails. LookUp takes a reference with a slash as a path from a root, and one without as
 * a name to search for at any depth, using Collect. LookUpRelative instead steps from a base
 * object, one path part at a time.
 */
#include "platform/object_lookup.h"

namespace platform {

namespace {
void Collect(const ScreenObject& o, std::string_view name, std::vector<ScreenObject*>& out) {
  for (const auto& c : o.Children()) {
    // An object comes before its own children, so the front of out is the first match in
    // depth-first order.
    if (c->name == name) out.push_back(c.get());
    Collect(*c, name, out);
  }
}
}  // namespace

ScreenObject* LookUp(std::initializer_list<const RootList*> trees, std::string_view reference, bool strict,
                     std::string& error) {
  if (reference.empty()) {
    error = "empty object reference";
    return nullptr;
  }
  size_t slash = reference.find('/');
  if (slash != std::string_view::npos) {
    std::string_view rootName = reference.substr(0, slash), rest = reference.substr(slash + 1);
    for (const RootList* roots : trees)
      for (const auto& r : *roots)
        if (r->name == rootName)
          if (ScreenObject* found = r->Find(rest)) return found;
    error = "no object \"";
    error.append(reference).push_back('"');
    return nullptr;
  }
  std::vector<ScreenObject*> matches;
  for (const RootList* roots : trees)
    for (const auto& r : *roots) {
      if (r->name == reference) matches.push_back(r.get());
      Collect(*r, reference, matches);
      // A lenient search stops at the first root with a match; a strict one visits them all to
      // count duplicates.
      if (!strict && !matches.empty()) return matches.front();
    }
  if (matches.size() == 1) return matches.front();
  std::string quoted(1, '"');
  quoted.append(reference).push_back('"');
  if (matches.empty())
    error = "no object " + quoted;
  else
    error = quoted + " names " + std::to_string(matches.size()) + " objects; give a path such as \"" +
            matches[0]->Path() + "\"";
  return nullptr;
}

bool IsRelativeReference(std::string_view reference) {
  return reference == "." || reference == ".." || reference.starts_with("./") || reference.starts_with("../");
}

ScreenObject* LookUpRelative(const ScreenObject* base, std::string_view reference, std::string& error) {
  const ScreenObject* at = base;
  std::string_view rest = reference;
  while (at && !rest.empty()) {
    size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    // For "../X" the first round takes ".." and leaves "X"; without a slash the whole rest is the
    // part.
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (part == "..") {
      at = at->Parent();
    } else if (part != ".") {
      ScreenObject* child = nullptr;
      for (const auto& c : at->Children())
        if (c->name == part) {
          child = c.get();
          break;
        }
      at = child;
    }
  }
  // A null base, a null parent and an unmatched child name all end the walk and arrive here.
  if (!at) {
    error = "no object \"";
    error.append(reference).append("\" from \"").append(base ? base->Path() : std::string("?")).push_back('"');
  }
  return const_cast<ScreenObject*>(at);
}

}  // namespace platform
