/*
 * Gives descriptors their shared defaults: a member test that scans the listed names, and a text
 * form that names the concrete class when the value is empty.
 */
#include "Core/Lumexa/Descriptors/Descriptor.h"

#include <algorithm>

namespace Quillax {

bool TBaseDescriptor::HasMember(const QString& name) const
{
    return std::ranges::any_of(GetMemberNames(), [&](const QString& member) { return SameText(member, name); });
}

QString TBaseDescriptor::ToString() const
{
    const TVariant value = GetValue();
    return value.IsEmpty() ? "Empty " + TypeName(typeid(*this)) + " descriptor" : value.ToString();
}

} // namespace Quillax
