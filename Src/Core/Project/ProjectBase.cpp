#include "Core/Project/ProjectBase.h"

#include "Core/ActionBase/Action.h"
#include "Core/Project/ProjectContent.h"
#include "Core/ProjectObjects/FileSets/FileSetService.h"
#include "Core/ProjectObjects/PropertySets/PropertySetService.h"
#include "Core/Utils/Crypto.h"

namespace Quillax {
namespace {

/// The scripts' mutex must be held.
TRef<IJQProjectGlobalScript> FindGlobalScript(const TProjectContent& content, const QString& language)
{
    for (const auto& script : content.GlobalScripts)
        if (SameText(script->ScriptLanguage, language))
            return script;
    return nullptr;
}

} // namespace

TProjectBase::TProjectBase(const TRef<IJQProject>& rootProject)
    : FContent(rootProject ? As<TProjectBase>(*rootProject).FContent : std::make_shared<TProjectContent>()),
      FObjects(Create<TJQProjectObjectList>())
{
    const TProjectObjectScope scope{FObjects, rootProject};
    FProjectObjectService = Create<TJQProjectObjectServiceImpl>(scope);
    FPropertySetService = Create<TJQPropertySetServiceImpl>(scope);
    FFileSetService = Create<TJQFileSetServiceImpl>(scope, FProjectObjectService);
}

QString TProjectBase::GetName() const
{
    return FContent->Name;
}

void TProjectBase::SetName(const QString& name)
{
    FContent->Name = name;
}

QString TProjectBase::GetFileName() const
{
    return FContent->FileName;
}

void TProjectBase::SetFileName(const QString& fileName)
{
    FContent->FileName = fileName;
    FContent->Info.SetProjectFilename(fileName);
    FContent->DebuggingInfo.SetProjectFilename(fileName);
}

QString TProjectBase::GetProjectID() const
{
    return FContent->ProjectID;
}

void TProjectBase::SetProjectID(const QString& id)
{
    if (!id.isEmpty())
        FContent->ProjectID = id;
}

QString TProjectBase::GetProjectAuthor() const
{
    return FContent->Author;
}

void TProjectBase::SetProjectAuthor(const QString& author)
{
    FContent->Author = author;
}

QString TProjectBase::GetProjectNotes() const
{
    return FContent->Notes;
}

void TProjectBase::SetProjectNotes(const QString& notes)
{
    FContent->Notes = notes;
}

bool TProjectBase::GetModified() const
{
    return FContent->Modified || FContent->Info.GetModified() || FContent->DebuggingInfo.GetModified();
}

void TProjectBase::SetModified(bool modified)
{
    FContent->Modified = modified;
}

bool TProjectBase::GetIsIncluded() const
{
    return FContent->IsIncluded;
}

void TProjectBase::SetIsIncluded(bool included)
{
    FContent->IsIncluded = included;
}

TCryptoAlgorithm TProjectBase::GetCryptoAlgorithm() const
{
    return FContent->CryptoAlgorithm;
}

void TProjectBase::SetCryptoAlgorithm(TCryptoAlgorithm algorithm)
{
    FContent->CryptoAlgorithm = algorithm;
}

QString TProjectBase::GetEditPassword() const
{
    return TCryptoUtils::DecryptString(GetCryptoAlgorithm(), FContent->EncryptedEditPassword);
}

void TProjectBase::SetEditPassword(const QString& password)
{
    FContent->EncryptedEditPassword = TCryptoUtils::EncryptString(GetCryptoAlgorithm(), password);
}

TRef<IJQProjectGlobalScript> TProjectBase::GetProjectGlobalScript(const QString& scriptLanguage)
{
    const std::lock_guard lock(FContent->GlobalScriptsMutex);
    auto script = FindGlobalScript(*FContent, scriptLanguage);
    if (!script) {
        script = FContent->GlobalScripts.emplace_back(Create<TJQProjectGlobalScript>());
        script->ScriptLanguage = scriptLanguage;
    }
    return script;
}

TRef<IJQProjectGlobalScript> TProjectBase::GetProjectGlobalScript(int index) const
{
    const std::lock_guard lock(FContent->GlobalScriptsMutex);
    CheckListIndex(index, std::ssize(FContent->GlobalScripts));
    return FContent->GlobalScripts[index];
}

int TProjectBase::GetProjectGlobalScriptCount() const
{
    const std::lock_guard lock(FContent->GlobalScriptsMutex);
    return int(FContent->GlobalScripts.size());
}

QString TProjectBase::GetGlobalScriptText(const QString& scriptLanguage) const
{
    const std::lock_guard lock(FContent->GlobalScriptsMutex);
    const auto script = FindGlobalScript(*FContent, scriptLanguage);
    return script ? QString(script->Script) : QString();
}

TRef<ITargetCollection> TProjectBase::GetActionLists() const
{
    return FContent->ActionLists;
}

bool TProjectBase::GetProjectHasActions() const
{
    const auto start = GetActionLists()->GetStartActionList();
    return start && start->HasActions();
}

TRef<IJQAction> TProjectBase::FindActionByOriginalID(const QString& id) const
{
    for (const auto& list : GetActionLists()->Lists())
        if (auto action = list->FindActionByOriginalID(id))
            return action;
    return nullptr;
}

void TProjectBase::ResetBuildStatus()
{
    for (const auto& list : GetActionLists()->Lists())
        list->Reset();
}

void TProjectBase::ReloadAllCustomActionsFromPackageDefs()
{
    for (const auto& list : GetActionLists()->Lists())
        list->ReloadAllCustomActionsFromPackageDefs();
}

void TProjectBase::ResetLocalVariables()
{
    for (const auto& list : GetActionLists()->Lists())
        list->ResetLocalVariablesForDesignTime();
}

TRef<IVariableNameSpace> TProjectBase::GetVariables() const
{
    return FContent->Variables;
}

TRef<IVariableNameSpace> TProjectBase::GetRuntimeDefinedVariables() const
{
    return FContent->RuntimeDefinedVariables;
}

void TProjectBase::AddRuntimeDefinedVariable(const QString& name, TVariableType type, const QString& formatString,
                                             const QString& defaultValue, bool makeEnv, bool isMacro, bool isPersistent)
{
    if (!GetIsIncluded())
        throw Exception(
            "AddRuntimeDefinedVariable should not be called on a project which is not include another project.");
    GetRuntimeDefinedVariables()->AddVariable(name, "Runtime Defined", type, formatString, defaultValue, makeEnv,
                                              isMacro, isPersistent);
}

void TProjectBase::AddRuntimeDefinedVariable(const TRef<IVariable>& variable)
{
    GetRuntimeDefinedVariables()->AddVariable(variable);
}

void TProjectBase::ResetProjectObjects()
{
    FObjects->ResetObjects();
}

TRef<IJQFileSetList> TProjectBase::GetFileSetList() const
{
    return Create<IJQFileSetList>(GetProjectObjectList()->ObjectsOf<IJQFileSet>(FileSetCategory));
}

TRef<IJQFileSet> TProjectBase::GetFileSetByName(const QString& name) const
{
    return Supports<IJQFileSet>(FProjectObjectService->GetRegisteredObject(name, FileSetCategory));
}

int TProjectBase::GetFileSetIndex(const QString& name) const
{
    return GetProjectObjectList()->GetIndexOfObject(name, FileSetCategory);
}

TRef<IJQFileSet> TProjectBase::GetFileSetByIndex(int index) const
{
    return Supports<IJQFileSet>(GetProjectObjectList()->GetObject(index));
}

TRef<IJQActionValidateErrorList> TProjectBase::ValidateSelectedActions(const TRef<IJQApplicationInstance>& application,
                                                                       std::span<const TRef<IJQAction>> actions,
                                                                       bool includeChildActions)
{
    auto errors = Create<TJQActionValidateErrorList>();
    for (const auto& action : actions)
        action->InternalValidate(application, *errors, includeChildActions);
    return errors;
}

} // namespace Quillax
