#pragma once

// The one text form of each kind of property value, shared by files, logs and scripts.

#include "Platform/Reflection/ClassInfo.h"

namespace Quillax {

struct TValueUtils {
    /// Enumerations and sets by name, numbers with ".", a string list as its text, any other object as nothing.
    static QString ValueToString(const TVariant& value, const TTypeInfo& type);
};

/// Never raises: what cannot be read is the empty text.
QString GetPropAsString(const TObject& instance, const TPropertyInfo& property);

/// A bad integer sets 0, and a bad Boolean or enumeration name changes nothing. A bad float or set raises.
void SetPropAsString(TObject& instance, const TPropertyInfo& property, const QString& text);

/// The same two for readers and writers: they use the property's stored form where it has one. They do not encrypt.
QString GetStoredText(const TObject& instance, const TPropertyInfo& property);
void SetStoredText(TObject& instance, const TPropertyInfo& property, const QString& text);

/// The published properties, bases first and in the order of description, or sorted by name.
std::vector<const TPropertyInfo*> GetPropertyList(const TObject& instance, bool sorted);

} // namespace Quillax
