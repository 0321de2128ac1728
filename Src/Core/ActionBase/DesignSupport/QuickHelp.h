#pragma once

#include "Core/Interfaces/Forward.h"

#include <span>

namespace Quillax {

/// The short HTML help of some types of action, made from their descriptions: each one's name and own properties.
QString QuickHelpPage(std::span<const TRef<TJQAction>> actions);

/// Writes below `folder` every page that a registered action class names. Several classes may share one.
void WriteQuickHelpPages(const QString& folder);

} // namespace Quillax
