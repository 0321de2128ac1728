// Finding variables and namespaces up a chain.

#include "Core/Variables/VariableNamespace.h"

namespace Quillax {

/// Every variable is looked up here, several times for each action: so the name is hashed once for the whole chain,
/// and each namespace is asked for its variable and its parent under one lock.
TRef<IVariable> TVariableNamespace::ResolveVariableName(QStringView name) const
{
    const THashedName key{name, THash()(name)};
    TRef<IVariableNameSpace> holder; // Keeps the parent being asked alive.
    for (const TVariableNamespace* nameSpace = this; nameSpace; nameSpace = holder.get()) {
        TRef<IVariableNameSpace> parent;
        {
            const std::lock_guard lock(nameSpace->FLock);
            if (const auto entry = nameSpace->Find(key); entry != nameSpace->FVariables.end())
                return entry->second;
            parent = nameSpace->FParentNamespace.lock();
        }
        holder = std::move(parent); // Lets go of this one once its lock is free.
    }
    return nullptr;
}

TRef<IVariable> TVariableNamespace::ResolveVariable(const QString& nameSpace, const QString& name)
{
    const auto start = ResolveNamespace(nameSpace);
    return start ? start->ResolveVariable(name) : nullptr;
}

TRef<IVariable> TVariableNamespace::ResolveVariable(TVariableScope scope, const QString& name)
{
    const auto start = ResolveNamespace(scope);
    return start ? start->ResolveVariable(name) : nullptr;
}

TRef<IVariableNameSpace> TVariableNamespace::ResolveNamespace(const QString& name)
{
    auto nameSpace = RefTo(this);
    while (nameSpace && !SameText(nameSpace->GetName(), name))
        nameSpace = nameSpace->GetParentNamespace();
    return nameSpace;
}

TRef<IVariableNameSpace> TVariableNamespace::ResolveNamespace(TVariableScope scope)
{
    auto nameSpace = RefTo(this);
    while (nameSpace && nameSpace->GetNameSpaceScope() != scope)
        nameSpace = nameSpace->GetParentNamespace();
    return nameSpace;
}

TVariableList TVariableNamespace::AllVariables(TVariableScopes scopeFilter) const
{
    TVariableList all;
    // Who listed each name first: one namespace may list two spellings of it.
    TNameMap<const TVariableNamespace*> listedBy;
    for (auto nameSpace = RefTo(this); nameSpace; nameSpace = nameSpace->GetParentNamespace()) {
        if (!scopeFilter.IsEmpty() && !scopeFilter.Contains(nameSpace->GetNameSpaceScope()))
            continue;
        for (const auto& variable : nameSpace->Variables()) {
            if (listedBy.try_emplace(variable->GetName(), nameSpace.get()).first->second == nameSpace.get())
                all.push_back(variable);
        }
    }
    return all;
}

TVariableList TVariableNamespace::VisiblePasswords()
{
    TVariableList passwords;
    const auto nearest = RefTo(this);
    for (auto nameSpace = nearest; nameSpace; nameSpace = nameSpace->GetParentNamespace()) {
        for (auto& password : nameSpace->OwnPasswords()) {
            if (!nameSpace->IsVariableOverridden(nearest, password->GetName()))
                passwords.push_back(std::move(password));
        }
    }
    return passwords;
}

bool TVariableNamespace::IsVariableOverriding(const QString& name) const
{
    const auto parent = GetParentNamespace();
    return parent && parent->IsVariableDefined(name);
}

bool TVariableNamespace::IsVariableOverridden(const TRef<IVariableNameSpace>& rootNS, const QString& name) const
{
    if (!ContainsVariable(name))
        return false;
    Assert(rootNS != nullptr, "Assertion failure");
    for (auto nearer = rootNS; nearer && nearer.get() != this; nearer = nearer->GetParentNamespace()) {
        if (nearer->ContainsVariable(name))
            return true;
    }
    return false;
}

TRef<IVariable> TVariableNamespace::TryFindOverridden(const IVariable& variable) const
{
    const auto parent = GetParentNamespace();
    if (!parent)
        return nullptr;
    const QString name = variable.GetName();
    return ContainsVariable(name) ? parent->ResolveVariable(name) : parent->TryFindOverridden(variable);
}

} // namespace Quillax
