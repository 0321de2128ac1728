#pragma once

// Rules that hold in every file format.

#include "Core/Interfaces/Types.h"
#include "Core/Object/Serializable.h"

namespace Quillax {

/// Raises for an object so deep that reading, running or freeing it might overflow the stack. The root has depth 0.
void CheckNesting(int depth);

/// A reader has met a class that is not registered. Raises when the host objects; otherwise the object is dropped.
void ReportUnknownClass(const QString& className);
void ReportUnknownClass(const QString& className, const QString& message);

/// Tells of a stored value that could not be set, and that the reader passes over.
void ReportBadValue(const std::exception& error);

/// With the property's own key, when it has one. Decrypting raises `ECryptoError`.
QString EncryptSecret(TCryptoAlgorithm algorithm, const TPropertyInfo& property, const QString& text);
QString DecryptSecret(TCryptoAlgorithm algorithm, const TPropertyInfo& property, const QString& text);

/// What the version-5 formats put in front of the name of a custom property.
inline constexpr QStringView CustomPropertyPrefix = u"as.";

/// False when the object has no custom property of that name. A value that it refuses is reported and passed over.
bool UpdateCustomProperty(ICustomPropertyObject& object, const QString& name, const QString& value);

/// Whether a property's value is source text.
bool IsScriptProperty(const TPropertyInfo& property);

} // namespace Quillax
