#pragma once

#include "Core/Interfaces/Forward.h"

#include <span>

namespace Quillax {

class TProjectProxy;

/// A list that stands in for `list` and holds copies of the actions, whose progress the actions themselves mirror. A
/// Try action brings its Catch, Finally and End along.
TRef<TTarget> CreateListOfSelectedActions(const TRef<TProjectProxy>& proxy, const TTarget& list,
                                          std::span<const TRef<TJQAction>> actions, bool includeChildren);

} // namespace Quillax
