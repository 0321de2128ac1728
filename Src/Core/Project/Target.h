#pragma once

#include "Core/Interfaces/Types.h"
#include "Core/Object/Serializable.h"

#include <atomic>
#include <mutex>

namespace Quillax {

using ITargetDependencies = class TTargetDependencies;
using ITargetParametersCollection = class TTargetParametersCollection;

/// Values cannot be passed into or out of an action list.
QUILLAX_EXCEPTION(ETargetParameterException, Exception);

/// An action list: a tree of actions with its parameters and the lists that run before it. Everything finds it by its
/// target ID, which a clone shares and which is not its object ID.
class TTarget : public TSerializableObject {
    QUILLAX_CLASS(TTarget, TSerializableObject);

public:
    void AfterConstruction() override;
    /// The list of one Async Group branch, which is never stored. Its parameters hang below `nameSpace`.
    static TRef<TTarget> CreatePseudoTarget(const QString& targetID, const TRef<IVariableNameSpace>& nameSpace);

    QString GetID() const { return GetObjectID(); }
    void SetID(const QString& id) { SetObjectID(id); }
    const QString& GetTargetID() const { return FTargetID; }
    void SetTargetID(const QString& targetID) { FTargetID = targetID; }
    /// Replaces both IDs. Call the collection's `FixUpIds` afterwards.
    void GenerateNewID();
    const QString& GetListName() const { return FName; }
    void SetListName(const QString& name) { FName = name; }

    bool GetIsMain() const { return FIsMain; }
    void SetIsMain(bool isMain) { FIsMain = isMain; }
    bool GetIsFailure() const { return FIsFailure; }
    void SetIsFailure(bool isFailure) { FIsFailure = isFailure; }
    bool GetIsPseudoActionList() const { return FIsPseudo; }
    bool GetIsIncluded() const { return FIsIncluded; }
    void SetIsIncluded(bool included) { FIsIncluded = included; }

    TRef<TJQAction> GetRootAction() const;
    const TRef<ITargetParametersCollection>& GetParameters() const { return FParameters; }
    const TRef<ITargetDependencies>& GetDependencies() const { return FDependencies; }
    void SetDependencies(const ITargetDependencies& dependencies);
    /// Makes the project the root object, and hangs the parameters below its variables. Null undoes both.
    void SetProject(const TRef<IJQProject>& project);

    /// Whether there is an action to run.
    bool HasActions() const;
    /// At every depth, without the root.
    int GetActionCount() const;
    /// These compare exactly, and give null when there is none.
    TRef<TJQAction> FindActionByID(const QString& id) const;
    TRef<TJQAction> FindActionByOriginalID(const QString& id) const;
    TRef<TJQAction> FindActionByDescription(const QString& description) const;
    /// Removes the actions.
    void Clear();
    void ReloadAllCustomActionsFromPackageDefs();
    void ResetLocalVariablesForDesignTime();
    bool ValidateActionList(const TRef<IJQApplicationInstance>& application, IJQActionValidateErrorList& errors);

    /// A copy to run while this list may be running. It keeps `newRoot` (a project proxy; without one, the project)
    /// alive, and its parameters hang below `nameSpace`. Several threads may clone one list at once.
    TRef<TTarget> Clone(const TRef<ISerializable>& newRoot, const TRef<IVariableNameSpace>& nameSpace) const;

    /// Prepares for a new run.
    void Reset();
    TTargetState GetStatus() const { return FStatus; }
    void SetStatus(TTargetState status) { FStatus = status; }
    int GetRunInstance() const { return FRunInstance; }
    void SetRunInstance(int instance) { FRunInstance = instance; }
    void IncRunInstance() { ++FRunInstance; }
    /// The action whose call is running this list.
    const QString& GetParentID() const { return FParentID; }
    void SetParentID(const QString& id) { FParentID = id; }
    const QString& GetParentInstanceID() const { return FParentInstanceID; }
    void SetParentInstanceID(const QString& id) { FParentInstanceID = id; }

    void GetChildren(const TSerializeChildProc& proc) override;
    void AddChildObject(const TRef<ISerializable>& child) override;
    void Loaded() override;

private:
    void AdoptOldRoot();

    QString FTargetID;
    QString FName;
    TRef<ISerializable> FProxy;
    TRef<ITargetParametersCollection> FParameters;
    TRef<IRootAction> FRootAction;
    TRef<TJQAction> FOldRoot; ///< The plain action that an old file has for a root, until `Loaded`.
    TRef<ITargetDependencies> FDependencies;
    bool FIsMain = false;
    bool FIsFailure = false;
    bool FIsPseudo = false;
    bool FIsIncluded = false;
    std::atomic<TTargetState> FStatus = TTargetState::asStopped;
    std::atomic<int> FRunInstance = 0;
    QString FParentID;
    QString FParentInstanceID;
    mutable std::mutex FCloneMutex;
};

} // namespace Quillax
