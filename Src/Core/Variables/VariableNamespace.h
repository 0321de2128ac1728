#pragma once

#include "Core/Variables/Variable.h"
#include "Platform/Text/Text.h"

#include <mutex>
#include <optional>

namespace Quillax {

class IMessageChannel;

using TVariableList = std::vector<TRef<IVariable>>;

/// A set of variables with a weak link to a parent, which answers for the names that this one lacks. Whoever builds a
/// chain holds each of its namespaces. Safe on any thread; no lock is held while a parent, a variable's value or the
/// channel is asked. A look-up that finds nothing gives null.
///
/// Names ignore case. The environment scope alone can hold names that differ only in case, and prefers the exact one.
class TVariableNamespace : public TSerializableObject {
    QUILLAX_CLASS(TVariableNamespace, TSerializableObject);

public:
    TVariableNamespace();
    TVariableNamespace(const QString& name, TVariableScope scope);

    const QString& GetID() const { return FID; }
    /// The name and the scope reach only the variables that are added afterwards.
    QString GetName() const;
    void SetName(const QString& name);
    TVariableScope GetNameSpaceScope() const;
    void SetNameSpaceScope(TVariableScope scope);

    TRef<IVariableNameSpace> GetParentNamespace() const;
    /// Also takes over the channel that the parent holds itself; null drops both. Gives whether either changed. Only a
    /// new parent is checked against a loop, so that linking a chain again costs no walk up it.
    bool SetParentNamespace(const TRef<IVariableNameSpace>& parent);
    TRef<IVariableNameSpace> GetRootVariableNamespace();
    /// The nearest one up the chain, like `GetProject`.
    TRef<IMessageChannel> GetMessageChannel() const;
    void SetMessageChannel(const TRef<IMessageChannel>& channel);
    TRef<IJQProject> GetProject() const;
    /// Held weakly. Raises for null.
    void SetProject(const TRef<IJQProject>& project);

    // ----- This namespace alone

    int GetCount() const;
    TRef<IVariable> GetVariable(const QString& name) const;
    bool ContainsVariable(const QString& name) const { return GetVariable(name) != nullptr; }
    /// Sorted by name.
    TVariableList Variables() const;
    QStringList GetVariableGroupNames() const;

    /// Binds the variable to this namespace, in place of one of the same name.
    void AddVariable(const TRef<IVariable>& variable);
    /// Makes a variable whose value is its default text, unexpanded.
    TRef<IVariable> AddVariable(const QString& name, const QString& groupName, TVariableType type,
                                const QString& formatString, const QString& defaultValue, bool makeEnv = false,
                                bool isMacro = false, bool isPersistent = false, const QString& xmlID = {},
                                const QString& comment = {});
    void RemoveVariable(const QString& name);
    void Clear();
    /// Keeps other threads out over several operations. Re-entrant.
    void Lock() const { FLock.lock(); }
    void Unlock() const { FLock.unlock(); }

    // ----- Up the chain

    TRef<IVariable> ResolveVariable(const QString& name) const { return ResolveVariableName(name); }
    /// The same for a name that may be a part of a longer text, which then needs no copy of its own.
    TRef<IVariable> ResolveVariableName(QStringView name) const;
    /// These two start at the nearest namespace of that name or scope.
    TRef<IVariable> ResolveVariable(const QString& nameSpace, const QString& name);
    TRef<IVariable> ResolveVariable(TVariableScope scope, const QString& name);
    TRef<IVariableNameSpace> ResolveNamespace(const QString& name);
    TRef<IVariableNameSpace> ResolveNamespace(TVariableScope scope);
    bool IsVariableDefined(const QString& name) const { return ResolveVariable(name) != nullptr; }
    /// What is visible in the namespaces of the given scopes (of all, without any): nearest first, then by name.
    TVariableList AllVariables(TVariableScopes scopeFilter = {}) const;
    /// The passwords among those, macros aside, in the same order. Far cheaper than filtering the whole list, which
    /// matters because every line that an action logs is masked with them.
    TVariableList VisiblePasswords();

    /// Whether an ancestor has the name.
    bool IsVariableOverriding(const QString& name) const;
    /// Whether a namespace between `rootNS` and this one hides this one's variable.
    bool IsVariableOverridden(const TRef<IVariableNameSpace>& rootNS, const QString& name) const;
    /// The variable that the nearest one of this name hides.
    TRef<IVariable> TryFindOverridden(const IVariable& variable) const;

    /// For an unknown name these give `btVariant`, false and the empty text.
    TVariableType GetVariableType(const QString& name) const;
    bool CanConvertToString(const QString& name) const;
    TVariant GetVariableValue(const QString& name) const;
    /// These two announce the change on the channel, and do nothing for an unknown name.
    void SetVariableValue(const QString& name, const TVariant& value);
    /// The same for a variable that was resolved here a moment ago, which spares a second look-up up the chain.
    void SetVariableValue(IVariable& variable, const TVariant& value);
    void AppendToVariable(const QString& name, const QString& separator, const TVariant& value);
    /// Announces the current value of every visible macro.
    void ResetDependantMacros() const;

    /// Adds to the nearest namespace of the system scope.
    void AddSystemVariable(const QString& name, const QString& groupName, TVariableType type,
                           const QString& defaultValue, const QString& comment);
    void AddSystemVariable(const QString& name, const QString& defaultValue, const QString& comment);

    /// Puts a proxy into the nearest namespace of the scope, and gives the variable that it displaces here, if any.
    TRef<IVariable> InsertProxyOf(const TRef<IVariable>& variableToProxy, TVariableScope overrideScope);
    void RemoveProxies();

    /// Resets each variable after those that its default value names, the ancestors' first. The scopes of the filter
    /// and the system scope are left alone.
    void ResetVariables(const TVariableExpanderFunc& expander, IVariableAntiRecursion& antiRecursion,
                        bool raiseExceptions, TVariableScopes scopeFilter = {}, bool thisNameSpaceOnly = false);
    void ResetNonProxyVariables(const TVariableExpanderFunc& expander, IVariableAntiRecursion& antiRecursion,
                                bool raiseExceptions, TVariableScopes scopeFilter = {}, bool thisNameSpaceOnly = false);
    /// The expander that its variables get: it expands in this namespace, and raises once that has gone.
    TVariableExpanderFunc ExpandExpressionFunc();

    /// A namespace in the same place with clones of the variables, and no project of its own.
    TRef<IVariableNameSpace> ThreadSafeClone() { return DoThreadSafeClone(); }
    /// These two share the variables, which are bound to the new holder from then on.
    TRef<IVariableNameSpace> Copy();
    void Assign(const IVariableNameSpace& source);

    void GetChildren(const TSerializeChildProc& proc) override;
    void AddChildObject(const TRef<ISerializable>& child) override;

protected:
    virtual TRef<IVariableNameSpace> DoThreadSafeClone();

private:
    /// A name with its hash, so that a look-up up the chain hashes it once.
    struct THashedName {
        QStringView Name;
        std::size_t Hash;
    };
    struct THash : TNameHash {
        using TNameHash::operator();
        std::size_t operator()(const THashedName& key) const { return key.Hash; }
    };
    struct TEqual : TNameEqual {
        using TNameEqual::operator();
        bool operator()(const THashedName& key, const QString& name) const { return SameText(key.Name, name); }
        bool operator()(const QString& name, const THashedName& key) const { return SameText(name, key.Name); }
    };
    using TTable = std::unordered_multimap<QString, TRef<IVariable>, THash, TEqual>;
    struct TResetRequest;

    TTable::const_iterator Find(const QString& name) const { return Find({name, THash()(name)}); }
    TTable::const_iterator Find(const THashedName& name) const;
    void Erase(TTable::const_iterator entry);
    TVariableList Macros() const;
    /// Sorted by name.
    TVariableList OwnPasswords() const;
    TRef<IVariableNameSpace> CreateEmptyTwin() const;
    TRef<IMessageChannel> OwnMessageChannel() const;
    void AnnounceWrite(const IVariable& variable, const TVariant& value) const;
    void Reset(const TResetRequest& request, bool thisNameSpaceOnly);

    const QString FID;
    mutable std::recursive_mutex FLock;
    QString FName;
    TVariableScope FNameSpaceScope;
    TTable FVariables;
    TWeak<IVariableNameSpace> FParentNamespace;
    TWeak<IJQProject> FProject;
    TRef<IMessageChannel> FMessageChannel;
    /// The macros among the variables, good while `FMacroGeneration` is the current one.
    mutable TVariableList FMacros;
    mutable std::optional<std::uint64_t> FMacroGeneration;
    /// Likewise the passwords that are no macros, which every masked log line asks for.
    mutable TVariableList FPasswords;
    mutable std::optional<std::uint64_t> FPasswordGeneration;
};

/// An action that owns a namespace of local variables.
class IOwnsVariableNamespace : public virtual IInterface {
public:
    /// Hangs that namespace below the one that the action's parent now has.
    virtual void UpdateNamespaceParent() = 0;
};

/// An object that can expand a variable's default value.
class IVariableExpandExpressionDefault : public virtual IInterface {
public:
    virtual QString ExpandExpressionForDefaultValue(const QString& value) = 0;
};

} // namespace Quillax
