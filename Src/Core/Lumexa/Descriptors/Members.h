#pragma once

// The members that a value has by its type alone, so that they can be found before the value is known.

#include "Core/Lumexa/Descriptors/Descriptor.h"

namespace Quillax {

enum class TValueType { String, Integer, Float, Boolean, DateTime };

/// "string", "integer", "float", "boolean" or "datetime".
QString ValueTypeName(TValueType type);

struct TMember {
    enum class TKind { Property, Function, UnlistedFunction };

    const char16_t* Name;
    TKind Kind;
    TValueType ReturnType;
    TVariant (*Evaluate)(const TVariant& owner, const QStringList& arguments);
};

using TMembers = std::span<const TMember>;

TMembers MembersOf(TValueType type);
/// The result of a function has fewer: only a text has any, and it lacks `Contains`.
TMembers MembersOfResult(TValueType type);

QStringList MemberNames(TMembers members);
/// A descriptor that works on the owner's value whenever its own is asked for. Null when there is no such member.
TRef<IDescriptor> FindMember(TMembers members, IDescriptor& owner, const QString& name);

} // namespace Quillax
