#pragma once

#include <QString>

namespace Quillax {

/// Turns the text of a quellbrook 1 project into an element-format document, which loads like any old project. Raises
/// for a text of another kind, and gives nothing for one that is not well-formed or has no actions.
QString ConvertJQ1Project(const QString& source);

} // namespace Quillax
