// What a namespace holds, and its place in a chain. Look-ups are in NamespaceLookup.cpp, values in NamespaceValues.cpp.

#include "Core/Variables/VariableNamespace.h"

#include "Core/Variables/VariableState.h"
#include "Platform/Base/Finally.h"
#include "Platform/Text/Guid.h"

#include <algorithm>

namespace Quillax {

namespace {

using TNamedVariable = std::pair<QString, TRef<IVariable>>;

TVariableList SortedByName(std::vector<TNamedVariable> entries)
{
    std::ranges::sort(entries, [](const TNamedVariable& a, const TNamedVariable& b) {
        const int order = CompareText(a.first, b.first);
        return order != 0 ? order < 0 : a.first < b.first;
    });
    TVariableList variables;
    variables.reserve(entries.size());
    for (TNamedVariable& entry : entries)
        variables.push_back(std::move(entry.second));
    return variables;
}

} // namespace

void TVariableNamespace::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("variables").SerializeClassAlias("TJQVariablesCollection");
    type.Property("Name", &Self::GetName, &Self::SetName);
}

TVariableNamespace::TVariableNamespace() : TVariableNamespace("No name", TVariableScope::vtLocal) {}

TVariableNamespace::TVariableNamespace(const QString& name, TVariableScope scope)
    : FID(NewGuidText()), FName(name), FNameSpaceScope(scope)
{}

void TVariableNamespace::GetChildren(const TSerializeChildProc& proc)
{
    for (const auto& variable : Variables())
        proc(variable);
}

void TVariableNamespace::AddChildObject(const TRef<ISerializable>& child)
{
    Inherited::AddChildObject(child);
    if (const auto variable = Supports<IVariable>(child))
        AddVariable(variable);
}

QString TVariableNamespace::GetName() const
{
    const std::lock_guard lock(FLock);
    return FName;
}

void TVariableNamespace::SetName(const QString& name)
{
    const std::lock_guard lock(FLock);
    FName = name;
}

TVariableScope TVariableNamespace::GetNameSpaceScope() const
{
    const std::lock_guard lock(FLock);
    return FNameSpaceScope;
}

void TVariableNamespace::SetNameSpaceScope(TVariableScope scope)
{
    const std::lock_guard lock(FLock);
    FNameSpaceScope = scope;
}

TRef<IVariableNameSpace> TVariableNamespace::GetParentNamespace() const
{
    const std::lock_guard lock(FLock);
    return FParentNamespace.lock();
}

bool TVariableNamespace::SetParentNamespace(const TRef<IVariableNameSpace>& parent)
{
    if (parent != GetParentNamespace())
        for (auto ancestor = parent; ancestor; ancestor = ancestor->GetParentNamespace())
            Assert(ancestor.get() != this, "Variable Namespace assigned as it's own parent!");
    // Where the parent holds no channel, a look-up here goes on up past it, as the parent's own does. Taking the one
    // that the parent finds would walk to the top of the chain for each namespace linked, and would keep it once the
    // chain has another.
    const auto channel = parent ? parent->OwnMessageChannel() : nullptr;
    const std::lock_guard lock(FLock);
    const bool changed = FParentNamespace.lock() != parent || FMessageChannel != channel;
    FParentNamespace = parent;
    FMessageChannel = channel;
    return changed;
}

TRef<IVariableNameSpace> TVariableNamespace::GetRootVariableNamespace()
{
    const auto parent = GetParentNamespace();
    return parent ? parent->GetRootVariableNamespace() : RefTo(this);
}

/// Each namespace on the way is asked for its channel and its parent under one lock: every write asks for the channel.
TRef<IMessageChannel> TVariableNamespace::GetMessageChannel() const
{
    TRef<IVariableNameSpace> parent;
    {
        const std::lock_guard lock(FLock);
        if (FMessageChannel)
            return FMessageChannel;
        parent = FParentNamespace.lock();
    }
    return parent ? parent->GetMessageChannel() : nullptr;
}

TRef<IMessageChannel> TVariableNamespace::OwnMessageChannel() const
{
    const std::lock_guard lock(FLock);
    return FMessageChannel;
}

void TVariableNamespace::SetMessageChannel(const TRef<IMessageChannel>& channel)
{
    const std::lock_guard lock(FLock);
    FMessageChannel = channel;
}

TRef<IJQProject> TVariableNamespace::GetProject() const
{
    TRef<IVariableNameSpace> parent;
    {
        const std::lock_guard lock(FLock);
        if (auto project = FProject.lock())
            return project;
        parent = FParentNamespace.lock();
    }
    return parent ? parent->GetProject() : nullptr;
}

void TVariableNamespace::SetProject(const TRef<IJQProject>& project)
{
    if (!project)
        throw Exception("[IJQProject] passed to TWeakReference was nil");
    const std::lock_guard lock(FLock);
    FProject = project;
}

/// Of several spellings the exact one, else the first by character codes.
TVariableNamespace::TTable::const_iterator TVariableNamespace::Find(const THashedName& name) const
{
    // Most look-ups pass through a namespace of no variables on their way up.
    if (FVariables.empty())
        return FVariables.end();
    const auto [first, last] = FVariables.equal_range(name);
    auto best = FVariables.end();
    for (auto entry = first; entry != last; ++entry) {
        if (entry->first == name.Name)
            return entry;
        if (best == FVariables.end() || entry->first < best->first)
            best = entry;
    }
    return best;
}

void TVariableNamespace::Erase(TTable::const_iterator entry)
{
    if (entry != FVariables.end())
        FVariables.erase(entry);
    FMacros.clear();
    FMacroGeneration.reset();
    FPasswords.clear();
    FPasswordGeneration.reset();
}

int TVariableNamespace::GetCount() const
{
    const std::lock_guard lock(FLock);
    return int(FVariables.size());
}

TRef<IVariable> TVariableNamespace::GetVariable(const QString& name) const
{
    const std::lock_guard lock(FLock);
    const auto entry = Find(name);
    return entry != FVariables.end() ? entry->second : nullptr;
}

TVariableList TVariableNamespace::Variables() const
{
    const std::lock_guard lock(FLock);
    return SortedByName({FVariables.begin(), FVariables.end()});
}

TVariableList TVariableNamespace::Macros() const
{
    const std::lock_guard lock(FLock);
    if (const auto generation = KindGeneration(); FMacroGeneration != generation) {
        std::vector<TNamedVariable> macros;
        std::ranges::copy_if(FVariables, std::back_inserter(macros),
                             [](const auto& entry) { return entry.second->GetIsMacro(); });
        FMacros = SortedByName(std::move(macros));
        FMacroGeneration = generation;
    }
    return FMacros;
}

TVariableList TVariableNamespace::OwnPasswords() const
{
    const std::lock_guard lock(FLock);
    if (const auto generation = KindGeneration(); FPasswordGeneration != generation) {
        std::vector<TNamedVariable> passwords;
        std::ranges::copy_if(FVariables, std::back_inserter(passwords), [](const auto& entry) {
            return entry.second->GetIsPassword() && !entry.second->GetIsMacro();
        });
        FPasswords = SortedByName(std::move(passwords));
        FPasswordGeneration = generation;
    }
    return FPasswords;
}

QStringList TVariableNamespace::GetVariableGroupNames() const
{
    QStringList names;
    TNameSet seen;
    for (const auto& variable : Variables()) {
        const QString name = variable->GetGroupName();
        if (!name.isEmpty() && seen.insert(name).second)
            names.append(name);
    }
    return names;
}

void TVariableNamespace::AddVariable(const TRef<IVariable>& variable)
{
    Assert(variable != nullptr, "Assertion failure");
    const TVariableScope scope = GetNameSpaceScope();
    variable->SetVariableScope(scope);
    variable->SetExpander(ExpandExpressionFunc());
    variable->SetVariableNamespace(RefTo(this));
    variable->SetNamespace(GetName());

    const QString name = variable->GetName();
    const std::lock_guard lock(FLock);
    const auto old = Find(name);
    const bool isOtherSpelling = scope == TVariableScope::vtEnvironment && old != FVariables.end() &&
                                 old->first != name && !SameText(name, u"PATH");
    Erase(isOtherSpelling ? FVariables.end() : old);
    FVariables.emplace(name, variable);
}

TRef<IVariable> TVariableNamespace::AddVariable(const QString& name, const QString& groupName, TVariableType type,
                                                const QString& formatString, const QString& defaultValue, bool makeEnv,
                                                bool isMacro, bool isPersistent, const QString& xmlID,
                                                const QString& comment)
{
    const TVariableScope scope = GetNameSpaceScope();
    const auto variable = Create<TVariable>();
    variable->SetName(name);
    variable->SetGroupName(groupName);
    variable->SetVariableType(type);
    variable->SetVariableScope(scope);
    variable->SetFormatString(formatString);
    variable->SetDefaultValue(defaultValue);
    variable->SetMakeEnv(makeEnv);
    variable->SetIsMacro(isMacro);
    variable->SetIsPersistent(isPersistent);
    variable->SetComment(comment);
    if (!xmlID.isEmpty())
        variable->SetObjectID(xmlID);

    // It is defined even when its type cannot hold the default text, which a reset may yet make sense of. Otherwise
    // other threads must not see it before it has its value.
    const TFinally add([&] { AddVariable(variable); });
    variable->SetAsVariant(scope == TVariableScope::vtEnvironment ? defaultValue : InitialValue(type, defaultValue));
    return variable;
}

void TVariableNamespace::AddSystemVariable(const QString& name, const QString& groupName, TVariableType type,
                                           const QString& defaultValue, const QString& comment)
{
    const auto target = ResolveNamespace(TVariableScope::vtSystem);
    if (!target)
        throw Exception("Application Variable Namespace not found");
    target->AddVariable(name, groupName, type, {}, defaultValue, false, false, false, {}, comment);
}

void TVariableNamespace::AddSystemVariable(const QString& name, const QString& defaultValue, const QString& comment)
{
    AddSystemVariable(name, {}, TVariableType::btVariant, defaultValue, comment);
}

void TVariableNamespace::RemoveVariable(const QString& name)
{
    const std::lock_guard lock(FLock);
    Erase(Find(name));
}

void TVariableNamespace::Clear()
{
    const std::lock_guard lock(FLock);
    FVariables.clear();
    Erase(FVariables.end());
}

TRef<IVariable> TVariableNamespace::InsertProxyOf(const TRef<IVariable>& variableToProxy, TVariableScope overrideScope)
{
    const auto target = ResolveNamespace(overrideScope);
    if (!target)
        throw Exception("Invalid namespace was choosen for overriding proxy variable into.");

    const QString name = variableToProxy->GetName();
    TRef<IVariable> displaced;
    if (const auto own = GetVariable(name)) {
        const auto holder = target->ResolveNamespace(own->GetVariableScope());
        Assert(holder != nullptr,
               "The resolved namespace for inserting variable was not located even though it was defined.");
        displaced = holder->GetVariable(name);
        holder->RemoveVariable(name);
    }
    target->AddVariable(variableToProxy->Proxify());
    return displaced;
}

void TVariableNamespace::RemoveProxies()
{
    const std::lock_guard lock(FLock);
    for (auto next = FVariables.begin(); next != FVariables.end();) {
        const auto entry = next++;
        if (entry->second->GetIsProxy()) {
            entry->second->SetExpander(nullptr);
            Erase(entry);
        }
    }
}

TRef<IVariableNameSpace> TVariableNamespace::CreateEmptyTwin() const
{
    const auto twin = Create<TVariableNamespace>(GetName(), GetNameSpaceScope());
    twin->SetParentNamespace(GetParentNamespace());
    twin->SetMessageChannel(GetMessageChannel());
    return twin;
}

TRef<IVariableNameSpace> TVariableNamespace::DoThreadSafeClone()
{
    const auto clone = CreateEmptyTwin();
    for (const auto& variable : Variables())
        clone->AddVariable(variable->Clone());
    return clone;
}

TRef<IVariableNameSpace> TVariableNamespace::Copy()
{
    const auto copy = CreateEmptyTwin();
    if (const auto project = GetProject())
        copy->SetProject(project);
    copy->Assign(*this);
    return copy;
}

void TVariableNamespace::Assign(const IVariableNameSpace& source)
{
    const TVariableList variables = source.Variables();
    SetName(source.GetName());
    SetNameSpaceScope(source.GetNameSpaceScope());
    SetMessageChannel(source.GetMessageChannel());
    Clear();
    for (const auto& variable : variables)
        AddVariable(variable);
}

} // namespace Quillax
