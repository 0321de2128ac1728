#pragma once

#include "Core/Interfaces/ApplicationInstance.h"
#include "Core/Interfaces/Project.h"
#include "Core/Variables/VariableNamespace.h"

namespace Quillax {

/// Another project, open for as long as an action runs it. Its action lists and actions have new IDs meanwhile, so that
/// the log can tell each inclusion from every other.
class TIncludedProject {
public:
    /// With `throughHost` the stepper's host opens it, so as to show it. Raises when it cannot be loaded.
    TIncludedProject(TJQAction& action, const QString& fileName, bool sharesVariables, bool throughHost);
    TIncludedProject(const TIncludedProject&) = delete;
    TIncludedProject& operator=(const TIncludedProject&) = delete;
    ~TIncludedProject();

    const TRef<IJQApplicationInstance>& Application() const { return FApplication; }
    TRef<IJQProject> Project() const { return FApplication->GetProject(); }
    TRef<IVariableNameSpace> Variables() const { return Project()->GetVariables(); }

    /// Hands in the error counts and, when they are shared, the caller's variables.
    void PassVariablesIn();
    /// Sets the system variables that tell a project how it is being run.
    void SetProjectStateVariables();
    /// Hands back the error counts and, when variables are shared, those that the run has defined.
    void PassVariablesOut();

private:
    using TIDMap = TNameMap<QString>;

    void FixupProjectActionListReferences();
    void RestoreProjectActionListReferences();
    void MarkList(ITarget& list, bool isIncluded) const;
    void Redirect(const TIDMap& newIDs) const;
    void PassCountersIn(const QStringList& names);
    void RemoveProxies();
    void ReturnDefinedVariables();
    void Close();

    TJQAction& FAction;
    const TRef<IJQApplicationInstance> FCaller;
    const bool FSharesVariables;
    const bool FThroughHost;
    TRef<IJQApplicationInstance> FApplication;
    TIDMap FOriginalIDs;      ///< Of the action lists, by their new ones.
    TVariableList FDisplaced; ///< The project's own variables that the caller's hide.
    TNameMap<int> FCountsIn;  ///< The error counts that were handed in.
};

} // namespace Quillax
