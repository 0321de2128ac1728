/*
 * Lets expressions reach variables and namespaces as descriptors. A namespace descriptor looks a
 * name up and wraps the variable found, handing on its own guard; the variable descriptor then
 * picks members by the variable's type and reads the value on demand. Both keep a reference to the
 * guard, through which passwords are masked or noted.
 */
#include "Core/Lumexa/Descriptors/VariableDescriptors.h"

#include "Core/Lumexa/Descriptors/Members.h"
#include "Core/Variables/VariableNamespace.h"

namespace Quillax {

using enum TVariableType;

namespace {

TMembers MembersOfVariable(const IVariable& variable)
{
    switch (variable.GetVariableType()) {
    // Integers share the members of floating-point numbers.
    case btInteger:
    case btDouble:
        return MembersOf(TValueType::Float);
    case btDateTime:
        return MembersOf(TValueType::DateTime);
    case btBoolean:
        return MembersOf(TValueType::Boolean);
    default:
        return MembersOf(TValueType::String);
    }
}

} // namespace

QString TVariableDescriptor::GetReturnTypeName() const
{
    return FVariable->GetVariableType() == btDouble ? "float" : LowerCase(FVariable->GetVariableTypeName());
}

QString TVariableDescriptor::GetDescription() const
{
    return FVariable->GetComment();
}

QStringList TVariableDescriptor::GetMemberNames() const
{
    return MemberNames(MembersOfVariable(*FVariable));
}

TRef<IDescriptor> TVariableDescriptor::TryGetMember(const QString& name)
{
    return FindMember(MembersOfVariable(*FVariable), *this, name);
}

TVariant TVariableDescriptor::GetValue() const
{
    // Once a value is cached, a later change of the variable or of `MaskPasswords` no longer shows
    // in this descriptor.
    if (FValue.IsEmpty())
        FValue = Read();
    return FValue;
}

TVariant TVariableDescriptor::Read() const
{
    switch (FVariable->GetVariableType()) {
    case btInteger:
        return FVariable->GetAsVariant(FAntiRecursion, true).ToInt64();
    case btDouble:
        return FVariable->GetAsVariant(FAntiRecursion, true).ToDouble();
    case btDateTime:
        return FVariable->GetAsVariant(FAntiRecursion, true).ToDateTime();
    case btBoolean:
        return FVariable->GetAsVariant(FAntiRecursion, true).ToBool();
    case btPassword:
        if (FAntiRecursion.MaskPasswords)
            return "****";
        // Noted before the read, so that the engine, which compares the size of this list when an
        // expansion fails, knows that the message may quote a password.
        FAntiRecursion.PasswordsRead.append(FVariable->GetName());
        [[fallthrough]];
    default:
        return FVariable->GetAsString(FAntiRecursion, true);
    }
}

QStringList TVariableNamespaceDescriptor::GetMemberNames() const
{
    QStringList names;
    for (const auto& variable : FVariableNamespace->Variables())
        names.append(variable->GetName());
    return names;
}

TRef<IDescriptor> TVariableNamespaceDescriptor::TryGetMember(const QString& name)
{
    const auto variable = FVariableNamespace->GetVariable(name);
    // Each lookup makes a new descriptor with an empty cache; an unknown name gives null.
    return variable ? Create<TVariableDescriptor>(variable, FAntiRecursion) : nullptr;
}

TVariant TVariableNamespaceDescriptor::GetValue() const
{
    throw Exception("Namespace does not have a value.");
}

} // namespace Quillax
