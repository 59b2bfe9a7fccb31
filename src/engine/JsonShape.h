#pragma once

// The shape of a JSON text, read before it is parsed: how deep its lists and tables nest
// and how many members they hold in all. One pass over the raw bytes, strings skipped,
// nothing built; a text that is no JSON at all may pass (the parser refuses it then).
//
//   if (!engine::JsonShapeWithin(body, 64)) refuse();            // depth only
//   if (!engine::JsonShapeWithin(body, 16, 4096)) refuse();      // depth and members

#include <cstddef>
#include <limits>
#include <string_view>

namespace engine {

bool JsonShapeWithin(std::string_view text, size_t maxDepth, size_t maxMembers = std::numeric_limits<size_t>::max());

}  // namespace engine
