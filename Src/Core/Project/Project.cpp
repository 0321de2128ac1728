#include "Core/Project/Project.h"

#include "Core/Interfaces/FlowControl.h"
#include "Core/Project/ProjectContent.h"
#include "Core/Project/RootAction.h"
#include "Core/Project/TargetDependency.h"
#include "Core/ProjectObjects/ProjectObjectList.h"
#include "Platform/Text/Format.h"

namespace Quillax {
namespace {

using TIDSet = std::unordered_set<QString>;

/// Makes everything in `list` that names the action list `oldID` name `newID`.
void Redirect(const ITarget& list, const QString& oldID, const QString& newID)
{
    for (const auto& dependency : list.GetDependencies()->GetItems())
        if (SameText(dependency->TargetID, oldID))
            dependency->TargetID = newID;
    ForEachAction(list.GetRootAction(), [&](TJQAction& action) {
        if (auto* call = Supports<IJQRunActionListAction>(&action); call && SameText(call->GetActionListID(), oldID))
            call->SetActionListID(newID);
        if (auto* reference = Supports<IActionListReference>(&action))
            reference->ReplaceActionListID(oldID, newID);
    });
}

void MakeTargetIDsUnique(ITargetCollection& lists, QStringList& messages)
{
    TIDSet seen;
    for (const auto& list : lists.Lists()) {
        const QString oldID = list->GetTargetID();
        if (seen.insert(oldID).second)
            continue;
        list->GenerateNewID();
        lists.FixUpIds();
        const QString& newID = list->GetTargetID();
        messages += Format("Duplicate target id [%s] found. Updated to [%s] so that it is unique.", oldID, newID);
        for (const auto& caller : lists.Lists())
            Redirect(*caller, oldID, newID);
    }
}

void MakeObjectIDsUnique(ISerializable& object, TIDSet& seen, QStringList& messages)
{
    if (const QString oldID = object.GetObjectID(); !seen.insert(oldID).second) {
        // Not `ResetID`: an action would go on answering to the old ID as its original one.
        object.ResetAllIDs();
        messages += Format("Duplicate action id [%s] found. Updated to [%s] so that it is unique.", oldID,
                           object.GetObjectID());
    }
    object.GetChildren([&](const auto& child) { MakeObjectIDsUnique(*child, seen, messages); });
}

} // namespace

void TJQProject::Describe(TClassBuilder<Self>& type)
{
    using enum TCryptoAlgorithm;
    type.SerializeAs("project");
    type.Property("Name", &Self::GetName, &Self::SetName);
    type.Property(
            "CryptoLevel", [](Self& project) { return int(project.GetCryptoAlgorithm()); },
            [](Self& project, int level) { project.SetCryptoAlgorithm(level == 1 ? AES256 : Blowfish); })
        .StoredWhen([](Self& project) { return project.GetCryptoAlgorithm() != Blowfish; });
    type.Property("ProjectID", &Self::GetProjectID, &Self::SetProjectID);
    type.Property(
        "EncryptedEditPassword", [](Self& project) { return project.Content().EncryptedEditPassword; },
        [](Self& project, const QString& encrypted) { project.Content().EncryptedEditPassword = encrypted; });
    type.Property("ProjectAuthor", &Self::GetProjectAuthor, &Self::SetProjectAuthor);
    type.Property("ProjectNotes", &Self::GetProjectNotes, &Self::SetProjectNotes);
}

void TJQProject::AfterConstruction()
{
    Inherited::AfterConstruction();
    SetProjectID(GetObjectID());
    GetVariables()->SetProject(RefTo(this));
    GetActionLists()->SetProject(RefTo(this));
    GetActionLists()->Reset();
}

QStringList TJQProject::ValidateProjectIDs()
{
    QStringList messages;
    MakeTargetIDsUnique(*GetActionLists(), messages);
    TIDSet seen;
    MakeObjectIDsUnique(*this, seen, messages);
    return messages;
}

TRef<IJQActionValidateErrorList> TJQProject::ValidateProject(const TRef<IJQApplicationInstance>& application)
{
    auto errors = Create<TJQActionValidateErrorList>();
    const auto lists = GetActionLists()->Lists();
    for (const auto& object : GetProjectObjectList()->Objects()) {
        if (lists.empty() || !GetVariables()->IsVariableDefined(object->GetName()))
            continue;
        const QString name = '"' + object->GetName() + '"';
        errors->AddActionValidationError(*lists.front()->GetRootAction())
            ->AddError(name, object->GetCategory() + ' ' + name + "  has the same name as a Orvanta variable.");
    }
    for (const auto& list : lists) {
        errors->SetActionList(list->GetTargetID(), list->GetListName());
        list->ValidateActionList(application, *errors);
    }
    return errors;
}

void TJQProject::GetChildren(const TSerializeChildProc& proc)
{
    GetActionLists()->GetChildren(proc);
    GetVariables()->GetChildren(proc);
    for (int index = 0; index < GetProjectGlobalScriptCount(); ++index)
        if (const auto script = GetProjectGlobalScript(index); !IsBlank(script->Script))
            proc(script);
}

void TJQProject::AddChildObject(const TRef<ISerializable>& child)
{
    TProjectContent& content = Content();
    if (Supports<ITarget>(child)) {
        content.ActionLists->AddChildObject(child);
    } else if (const auto variable = Supports<IVariable>(child)) {
        content.Variables->AddVariable(variable);
    } else if (const auto script = Supports<IJQProjectGlobalScript>(child)) {
        const std::lock_guard lock(content.GlobalScriptsMutex);
        content.GlobalScripts.push_back(script);
    } else if (const auto lists = Supports<ITargetCollection>(child)) { // Older files hold whole collections.
        content.ActionLists = lists;
        lists->SetProject(RefTo(this));
    } else if (const auto variables = Supports<IVariableNameSpace>(child)) {
        content.Variables->Clear();
        for (const auto& stored : variables->Variables())
            content.Variables->AddVariable(stored);
    }
}

} // namespace Quillax
