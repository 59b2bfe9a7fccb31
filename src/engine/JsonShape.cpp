/*
 * Scans the bytes once, tracking depth, members and whether the position is inside a string, and
 * stops at the first limit passed.
 */
#include "engine/JsonShape.h"

namespace engine {

bool JsonShapeWithin(std::string_view text, size_t maxDepth, size_t maxMembers) {
  size_t depth = 0, members = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // An opening bracket counts as one member and each comma as another, so [1,2,3] counts 3 and
      // [] counts 1.
      if (++depth > maxDepth || ++members > maxMembers) return false;
    } else if (c == ',') {
      if (++members > maxMembers) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

}  // namespace engine
