#pragma once

#include "Core/Interfaces/Forward.h"
#include "Core/Interfaces/Types.h"
#include "Platform/Time/DateTime.h"

#include <QStringList>

#include <span>

namespace Quillax {

class IFileSetService;
class IJQFileSetService;
class IProjectObjectService;
class IPropertySetService;
using IJQProjectGlobalScript = class TJQProjectGlobalScript;
using IProjectDebuggingInfo = class TProjectDebuggingInfo;
using IProjectObjectList = class TJQProjectObjectList;

/// A loaded project, or the proxy that stands in for it while a copy of one of its action lists runs.
class IJQProject : public virtual IInterface {
public:
    virtual QString GetName() const = 0;
    virtual void SetName(const QString& name) = 0;
    virtual QString GetFileName() const = 0;
    virtual void SetFileName(const QString& fileName) = 0;
    virtual QString GetProjectID() const = 0;
    /// An empty ID is ignored.
    virtual void SetProjectID(const QString& id) = 0;
    virtual QString GetProjectAuthor() const = 0;
    virtual void SetProjectAuthor(const QString& author) = 0;
    virtual QString GetProjectNotes() const = 0;
    virtual void SetProjectNotes(const QString& notes) = 0;
    /// Also true when one of the side files has changes to save.
    virtual bool GetModified() const = 0;
    virtual void SetModified(bool modified) = 0;
    /// Whether another project runs this one.
    virtual bool GetIsIncluded() const = 0;
    virtual void SetIsIncluded(bool included) = 0;

    virtual TCryptoAlgorithm GetCryptoAlgorithm() const = 0;
    /// Encrypts nothing anew.
    virtual void SetCryptoAlgorithm(TCryptoAlgorithm algorithm) = 0;
    virtual QString GetEditPassword() const = 0;
    virtual void SetEditPassword(const QString& password) = 0;

    /// Adds an empty script when the language has none.
    virtual TRef<IJQProjectGlobalScript> GetProjectGlobalScript(const QString& scriptLanguage) = 0;
    virtual TRef<IJQProjectGlobalScript> GetProjectGlobalScript(int index) const = 0;
    virtual int GetProjectGlobalScriptCount() const = 0;
    /// The text of a language's global script, without adding one.
    virtual QString GetGlobalScriptText(const QString& scriptLanguage) const = 0;

    virtual TRef<ITargetCollection> GetActionLists() const = 0;
    /// Whether the start list has something to run.
    virtual bool GetProjectHasActions() const = 0;
    virtual TRef<IJQAction> FindActionByOriginalID(const QString& id) const = 0;
    virtual void ResetBuildStatus() = 0;
    virtual void ReloadAllCustomActionsFromPackageDefs() = 0;

    virtual TRef<IVariableNameSpace> GetVariables() const = 0;
    virtual void ResetLocalVariables() = 0;
    /// What the actions of an included project have defined while it ran.
    virtual TRef<IVariableNameSpace> GetRuntimeDefinedVariables() const = 0;
    /// Raises unless the project is included.
    virtual void AddRuntimeDefinedVariable(const QString& name, TVariableType type, const QString& formatString,
                                           const QString& defaultValue, bool makeEnv, bool isMacro,
                                           bool isPersistent) = 0;
    virtual void AddRuntimeDefinedVariable(const TRef<IVariable>& variable) = 0;

    virtual TRef<IProjectObjectList> GetProjectObjectList() const = 0;
    virtual TRef<IProjectObjectService> GetProjectObjectService() const = 0;
    virtual TRef<IPropertySetService> GetPropertySetService() const = 0;
    virtual TRef<IFileSetService> GetFileSetService() const = 0;
    virtual TRef<IJQFileSetService> GetFileSetAPI() = 0;
    virtual void ResetProjectObjects() = 0;

    /// Gives new IDs to action lists and objects that share one, and answers a message for each.
    virtual QStringList ValidateProjectIDs() = 0;
    virtual TRef<IJQActionValidateErrorList> ValidateProject(const TRef<IJQApplicationInstance>& application) = 0;
    virtual TRef<IJQActionValidateErrorList> ValidateSelectedActions(const TRef<IJQApplicationInstance>& application,
                                                                     std::span<const TRef<IJQAction>> actions,
                                                                     bool includeChildActions) = 0;

    /// The breakpoint side file.
    virtual IProjectDebuggingInfo& ProjectDebuggingInfo() = 0;

    // The information side file, which keeps values from one run to the next. Safe on any thread.
    virtual QString GetProjectInfoFilename() const = 0;
    virtual void LoadProjectInfo(bool attemptToUpgrade) = 0;
    virtual void SaveProjectInfo() = 0;
    virtual QStringList ProjectInfoGetWatchesList() const = 0;
    virtual void ProjectInfoSetWatchesList(const QStringList& watches) = 0;
    virtual QStringList ProjectInfoGetCollapsedNodeStates() const = 0;
    virtual void ProjectInfoSetCollapsedNodeStates(const QStringList& actionIDs) = 0;
    virtual void ProjectInfoLoadPersistentVariables(IVariableNameSpace& variables) = 0;
    /// Saving forgets the values of variables that the namespace does not have; updating keeps them.
    virtual void ProjectInfoSavePersistentVariables(IVariableNameSpace& variables) = 0;
    virtual void ProjectInfoUpdatePersistentVariables(IVariableNameSpace& variables) = 0;
    virtual void ProjectInfoActionPersistValue(const QString& actionID, const QString& name, const QString& value) = 0;
    virtual QString ProjectInfoActionRetrieveValue(const QString& actionID, const QString& name) const = 0;
    /// Whether any action has a value kept in the side file.
    virtual bool ProjectInfoHasActionValues() const = 0;
    virtual void ProjectInfoActionClearPersistValues(const QString& actionID) = 0;
    virtual void ProjectInfoPropertySetPersistValue(const QString& set, const QString& name, const QString& value) = 0;
    virtual QString ProjectInfoPropertySetRetrieveValue(const QString& set, const QString& name) const = 0;
    virtual void ProjectInfoPropertySetClearValues(const QString& set) = 0;
    virtual bool ProjectInfoPropertySetSectionExists(const QString& set) const = 0;
    virtual QStringList ProjectInfoPropertySetGetNames(const QString& set) const = 0;
    /// Notes the last run, along with the project's author and notes.
    virtual void ProjectInfoApplyProjectProperties(TDateTime start, TDateTime duration, bool succeeded) = 0;

    int GetMyRefCount() const { return int(weak_from_this().use_count()); }
};

class IJQProjectProxy : public virtual IInterface {
public:
    virtual TRef<IJQProject> RootProject() const = 0;
};

/// An action that names an action list without calling it, and has to follow when that list gets a new ID.
class IActionListReference : public virtual IInterface {
public:
    virtual void ReplaceActionListID(const QString& oldTargetID, const QString& newTargetID) = 0;
};

} // namespace Quillax
