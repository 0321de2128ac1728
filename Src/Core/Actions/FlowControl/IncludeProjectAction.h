#pragma once

#include "Core/Actions/FlowControl/ErrorRelay.h"
#include "Core/Actions/FlowControl/ProjectParameters.h"
#include "Core/Interfaces/FlowControl.h"

namespace Quillax {

class TIncludedProject;
class TTargetDependencyRunner;

/// Runs an action list of another project as a part of this run.
class TCustomIncludeProjectAction : public TErrorRelay<TJQAction>,
                                    public IJQIncludeProjectAction,
                                    public IActionSearchInternals,
                                    public IActionRenameVariableReferences {
    QUILLAX_CLASS(TCustomIncludeProjectAction, TJQAction);

public:
    QString ProjectFile;
    QString RunActionList; ///< By default the start list.
    bool ShareHostVariableNameSpace = true;
    bool FailIfUndefinedVars = false;
    bool LogParameters = false;

    const TRef<IProjectParameterCollection>& GetParams() const { return FParams; }

    QString GetProjectFileName() override { return ExpandExpression(ProjectFile, false); }
    TJQActionType GetActionType() const override { return TJQActionType::atIncludeProjectAction; }
    QString GetFormattedDescription() const override;
    void GetChildren(const TSerializeChildProc& proc) override;
    void AddChildObject(const TRef<ISerializable>& child) override;

    void StopSignalled() override;
    void TerminateAction() override;

    void DoInternalSearch(const TSearchTestStringFunc& test, const TSearchRegisterResultProc& found) const override;
    void DoInternalReplace(const QString& propertyPath, const QString& oldText, const QString& newText,
                           bool ignoreCase) override;
    void RenameVariableReference(const QStringList& renames) override;

protected:
    bool Execute() override;

private:
    struct TArgument {
        QString Name;
        TExpandedText Value;
        bool IsListParameter;
    };
    using TArguments = std::vector<TArgument>;

    bool IsSteppingInto() const;
    TArguments GetIncludedProjectParameters(const IJQProject& project);
    void PrepareVariables(TIncludedProject& included, const TArguments& arguments, bool isSteppingInto);
    void SetParameterVariables(IVariableNameSpace& variables, const TArguments& arguments);
    TRef<TTargetDependencyRunner> CreateRunner(const TIncludedProject& included, const TArguments& arguments,
                                               bool isSteppingInto);
    bool Run(const TIncludedProject& included, const TRef<TTargetDependencyRunner>& runner);
    bool ReportOutcome(const TTargetDependencyRunner& runner);
    bool UpdateOutputVariables(const ITarget& list);
    bool UpdateOutputVariable(const ITarget& list, const IProjectParameter& parameter);
    TRef<TTargetDependencyRunner> CurrentRunner() const;

    TRef<IProjectParameterCollection> FParams = Create<TProjectParameterCollection>();

    mutable std::mutex FRunnerLock;
    TWeak<TTargetDependencyRunner> FRunner;
};

class TIncludeProjectAction : public TCustomIncludeProjectAction {
    QUILLAX_CLASS(TIncludeProjectAction, TCustomIncludeProjectAction);
};

} // namespace Quillax
