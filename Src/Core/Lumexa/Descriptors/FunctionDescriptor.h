#pragma once

// Members whose value is worked out each time it is asked for. The parser walks a chain of them before the engine has
// given any function its arguments.

#include "Core/Lumexa/Descriptors/Members.h"

#include <functional>

namespace Quillax {

/// A descriptor whose type name and members follow from the type of its value.
class TTypedDescriptor : public TBaseDescriptor {
public:
    QString GetObjectTypeName() const override { return ValueTypeName(FType); }
    QStringList GetMemberNames() const override { return MemberNames(FMembers); }
    TRef<IDescriptor> TryGetMember(const QString& name) override { return FindMember(FMembers, *this, name); }

protected:
    TTypedDescriptor(TValueType type, TMembers members) : FType(type), FMembers(members) {}

private:
    TValueType FType;
    TMembers FMembers;
};

class TPropertyDescriptor : public TTypedDescriptor {
public:
    TPropertyDescriptor(TValueType type, std::function<TVariant()> getter)
        : TTypedDescriptor(type, MembersOf(type)), FGetter(std::move(getter))
    {}

    TVariant GetValue() const override { return FGetter(); }

private:
    std::function<TVariant()> FGetter;
};

/// A member that takes arguments.
class IFunctionDescriptor : public virtual IInterface {
public:
    virtual void SetParameters(const QStringList& parameters) = 0;
};

class TFunctionDescriptor : public TTypedDescriptor, public IFunctionDescriptor {
public:
    /// Holds on to whatever it is a member of.
    using TConstFunc = std::function<TVariant(const QStringList& arguments)>;

    TFunctionDescriptor(TValueType returnType, TConstFunc function)
        : TTypedDescriptor(returnType, MembersOfResult(returnType)), FFunc(std::move(function))
    {}

    void SetParameters(const QStringList& parameters) override { FParameters = parameters; }
    TVariant GetValue() const override { return FFunc(FParameters); }

private:
    TConstFunc FFunc;
    QStringList FParameters;
};

} // namespace Quillax
