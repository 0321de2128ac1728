#pragma once

#include "Core/Interfaces/FileSets.h"
#include "Core/Interfaces/Project.h"
#include "Core/Object/Serializable.h"

namespace Quillax {

struct TProjectContent;

/// What a project and its proxies have in common. They all share one content (action lists, variables, settings and
/// side files), so a proxy has nothing to forward; the project objects are each one's own.
class TProjectBase : public TSerializableObject, public IJQProject, public IJQFileSetService {
public:
    QString GetName() const override;
    void SetName(const QString& name) override;
    QString GetFileName() const override;
    void SetFileName(const QString& fileName) override;
    QString GetProjectID() const override;
    void SetProjectID(const QString& id) override;
    QString GetProjectAuthor() const override;
    void SetProjectAuthor(const QString& author) override;
    QString GetProjectNotes() const override;
    void SetProjectNotes(const QString& notes) override;
    bool GetModified() const override;
    void SetModified(bool modified) override;
    bool GetIsIncluded() const override;
    void SetIsIncluded(bool included) override;

    TCryptoAlgorithm GetCryptoAlgorithm() const override;
    void SetCryptoAlgorithm(TCryptoAlgorithm algorithm) override;
    QString GetEditPassword() const override;
    void SetEditPassword(const QString& password) override;

    TRef<IJQProjectGlobalScript> GetProjectGlobalScript(const QString& scriptLanguage) override;
    TRef<IJQProjectGlobalScript> GetProjectGlobalScript(int index) const override;
    int GetProjectGlobalScriptCount() const override;
    QString GetGlobalScriptText(const QString& scriptLanguage) const override;

    TRef<ITargetCollection> GetActionLists() const override;
    bool GetProjectHasActions() const override;
    TRef<IJQAction> FindActionByOriginalID(const QString& id) const override;
    void ResetBuildStatus() override;
    void ReloadAllCustomActionsFromPackageDefs() override;

    TRef<IVariableNameSpace> GetVariables() const override;
    void ResetLocalVariables() override;
    TRef<IVariableNameSpace> GetRuntimeDefinedVariables() const override;
    void AddRuntimeDefinedVariable(const QString& name, TVariableType type, const QString& formatString,
                                   const QString& defaultValue, bool makeEnv, bool isMacro, bool isPersistent) override;
    void AddRuntimeDefinedVariable(const TRef<IVariable>& variable) override;

    /// The own objects, without those of a root project.
    const TRef<IProjectObjectList>& GetProjObjListPriv() const { return FObjects; }
    TRef<IProjectObjectList> GetProjectObjectList() const override { return FObjects; }
    TRef<IProjectObjectService> GetProjectObjectService() const override { return FProjectObjectService; }
    TRef<IPropertySetService> GetPropertySetService() const override { return FPropertySetService; }
    TRef<IFileSetService> GetFileSetService() const override { return FFileSetService; }
    TRef<IJQFileSetService> GetFileSetAPI() override { return RefTo(this); }
    void ResetProjectObjects() override;

    TRef<IJQFileSetList> GetFileSetList() const override;
    TRef<IJQFileSet> GetFileSetByName(const QString& name) const override;
    int GetFileSetIndex(const QString& name) const override;
    TRef<IJQFileSet> GetFileSetByIndex(int index) const override;

    TRef<IJQActionValidateErrorList> ValidateSelectedActions(const TRef<IJQApplicationInstance>& application,
                                                             std::span<const TRef<IJQAction>> actions,
                                                             bool includeChildActions) override;

    IProjectDebuggingInfo& ProjectDebuggingInfo() override;

    QString GetProjectInfoFilename() const override;
    void LoadProjectInfo(bool attemptToUpgrade) override;
    void SaveProjectInfo() override;
    QStringList ProjectInfoGetWatchesList() const override;
    void ProjectInfoSetWatchesList(const QStringList& watches) override;
    QStringList ProjectInfoGetCollapsedNodeStates() const override;
    void ProjectInfoSetCollapsedNodeStates(const QStringList& actionIDs) override;
    void ProjectInfoLoadPersistentVariables(IVariableNameSpace& variables) override;
    void ProjectInfoSavePersistentVariables(IVariableNameSpace& variables) override;
    void ProjectInfoUpdatePersistentVariables(IVariableNameSpace& variables) override;
    void ProjectInfoActionPersistValue(const QString& actionID, const QString& name, const QString& value) override;
    QString ProjectInfoActionRetrieveValue(const QString& actionID, const QString& name) const override;
    bool ProjectInfoHasActionValues() const override;
    void ProjectInfoActionClearPersistValues(const QString& actionID) override;
    void ProjectInfoPropertySetPersistValue(const QString& set, const QString& name, const QString& value) override;
    QString ProjectInfoPropertySetRetrieveValue(const QString& set, const QString& name) const override;
    void ProjectInfoPropertySetClearValues(const QString& set) override;
    bool ProjectInfoPropertySetSectionExists(const QString& set) const override;
    QStringList ProjectInfoPropertySetGetNames(const QString& set) const override;
    void ProjectInfoApplyProjectProperties(TDateTime start, TDateTime duration, bool succeeded) override;

protected:
    /// Shares the content of `rootProject`; without one it starts a content of its own.
    explicit TProjectBase(const TRef<IJQProject>& rootProject);

    TProjectContent& Content() const { return *FContent; }

private:
    TRef<TProjectContent> FContent;
    TRef<IProjectObjectList> FObjects;
    TRef<IProjectObjectService> FProjectObjectService;
    TRef<IPropertySetService> FPropertySetService;
    TRef<IFileSetService> FFileSetService;
};

} // namespace Quillax
