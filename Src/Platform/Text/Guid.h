#pragma once

// A GUID is kept as its text: braced and upper case.

#include <QString>

#include <optional>

namespace Quillax {

inline const QString EmptyGuidText = QStringLiteral("{00000000-0000-0000-0000-000000000000}");

/// A new random GUID.
QString NewGuidText();
/// The text in upper case when it is a braced GUID.
std::optional<QString> TryParseGuid(QStringView text);
/// Raises `EConvertError` when the text is no braced GUID.
QString ParseGuid(QStringView text);

} // namespace Quillax
