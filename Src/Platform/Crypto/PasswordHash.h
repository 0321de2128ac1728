#pragma once

#include <QString>

namespace Quillax {

/// A one-way yescrypt hash with a new random salt: "$y$…".
QString HashPassword(const QString& password);

/// Whether the text has the form that `HashPassword` gives.
bool IsPasswordHash(QStringView text);

bool PasswordMatchesHash(const QString& password, const QString& hash);

} // namespace Quillax
