#pragma once

#include <QString>

namespace Quillax::Yaml {

/// A string or key as YAML: in quotes when that is asked for, or when a reader would take it for anything else.
QString FormatString(const QString& text, bool alwaysQuote);

} // namespace Quillax::Yaml
