#pragma once

#include "Core/Actions/FlowControl/ErrorRelay.h"
#include "Core/Interfaces/FlowControl.h"
#include "Core/Variables/TargetParamValues.h"
#include "Platform/Text/StringList.h"

namespace Quillax {

class IStepperTarget;

/// Calls another action list of the project, after that list's dependencies, and succeeds or fails with it.
class TRunActionListAction : public TErrorRelay<TJQAction>,
                             public IJQRunActionListAction,
                             public IActionSearchInternals,
                             public IActionRenameVariableReferences {
    QUILLAX_CLASS(TRunActionListAction, TJQAction);

public:
    bool FailIfActionListEmpty = false;
    bool ResetDependencyChain = false;

    QString GetActionListID() const override { return FActionListID; }
    void SetActionListID(const QString& targetID) override { FActionListID = targetID; }
    /// Raises when the project has no list of that name.
    void SetActionListByName(const QString& name);
    const TRef<ITargetParamValueList>& GetTargetParamValueList() const { return FParamValues; }
    /// The values as older projects have them: "name=value" lines, which replace the value list.
    const TStrings& GetParams() const { return FParams; }
    void SetParams(const TStrings& lines);

    TJQActionType GetActionType() const override { return TJQActionType::atRunActionListAction; }
    QString GetFormattedDescription() const override;
    QStringList GetDefinedVariables() const override;
    void GetChildren(const TSerializeChildProc& proc) override;
    void AddChildObject(const TRef<TSerializableObject>& child) override;
    void Loaded() override;

    void SetErrorsInfo(const QString& errors, const QString& errorActionDescription) override;
    bool GetCanTerminate() const override;
    void StopSignalled() override;

    void RenameVariableReference(const QStringList& renames) override;
    void DoInternalSearch(const TSearchTestStringFunc& test, const TSearchRegisterResultProc& found) const override;
    void DoInternalReplace(const QString& propertyPath, const QString& oldText, const QString& newText,
                           bool ignoreCase) override;

protected:
    bool Execute() override;

private:
    TRef<ITarget> CalledList() const;
    bool Call(const TRef<ITarget>& list);
    TRef<IStepperTarget> RunningCall() const;

    QString FActionListID;
    TStrings FParams;
    TRef<ITargetParamValueList> FParamValues = Create<TTargetParamValueList>();

    mutable std::mutex FCallLock;
    TWeak<IStepperTarget> FCall;
};

} // namespace Quillax
