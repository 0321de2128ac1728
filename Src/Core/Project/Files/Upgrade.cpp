#include "Core/Project/Files/Upgrade.h"

#include "Core/ActionBase/Action.h"
#include "Core/Interfaces/Project.h"
#include "Core/Object/IoC.h"
#include "Core/Object/PropertyText.h"
#include "Core/Object/SerializationRegistry.h"
#include "Core/Project/Files/OldElements.h"
#include "Core/Project/TargetCollection.h"

namespace Quillax {
namespace {

void ConvertVariableScopes(const TXmlDocument& document)
{
    // Where the scope has a property of its own, the type is the type.
    if (document.SelectSingleNode(R"(//Property[@name="VariableScope"])"))
        return;
    for (const TXmlNode& property : document.SelectNodes(R"(//Property[@name="VariableType"])"))
        property.SetAttribute("name", "VariableScope").SetAttribute("type", "TJQVariableScope");
}

void ConvertGlobalScript(const TXmlDocument& document, const QString& propertyName, const QString& language)
{
    const TXmlNode project = document.SelectSingleNode(R"(/ZQXML/Object[@Class="TJQProject"])");
    const TXmlNode property = project ? project.SelectSingleNode("Property[@name=\"" + propertyName + "\"]") : project;
    if (!property)
        return;
    if (const TXmlNode text = property.FirstChild(); text.IsCData() || text.IsText()) {
        const TXmlNode script = AddObjectElement(project, "TJQProjectGlobalScript");
        AddPropertyElement(script, "Script", "string", "1").AddCData(text.Text());
        AddPropertyElement(script, "ScriptLanguage", "string").SetText(language);
    }
    property.Remove();
}

/// The flow-control actions are built on the project, so they are known here by name only.
TRef<TJQAction> AddAction(const TRef<TJQAction>& parent, const QString& className, IJQProject& project)
{
    const TClassInfo* type = TSerializationRegistry::FindClassByClassName(className);
    if (!type)
        throw ESerializableClassNotFound(className, "class : " + className + " not registered");
    const auto action = RefTo(&As<TJQAction>(*type->CreateInstance()));
    action->SetParent(parent);
    action->SetRootObject(RefTo(&As<ISerializable>(project)));
    return action;
}

TRef<TJQAction> AddCall(const TRef<TJQAction>& parent, const ITarget& called, IJQProject& project)
{
    const auto call = AddAction(parent, "TRunActionListAction", project);
    SetPropAsString(*call, *call->ClassInfo().FindProperty(u"ActionListID"), called.GetTargetID());
    return call;
}

/// try { main } catch { onFailure; stop } end
void AddStartList(IJQProject& project, const ITarget& main, const ITarget& onFailure)
{
    const auto start = TCoreIoC::Resolve<ITarget>();
    start->SetIsMain(true);
    start->SetListName(StartActionListName);
    project.GetActionLists()->Insert(start, 0);

    const auto root = start->GetRootAction();
    AddCall(AddAction(root, "TJQTryAction", project), main, project);
    const auto handler = AddAction(root, "TJQExceptAction", project);
    AddCall(handler, onFailure, project)->Enabled = bool(onFailure.GetRootAction()->GetFirstExcutableChildAction());
    AddAction(handler, "TJQStopBuildAction", project);
    AddAction(root, "TJQEndBlockAction", project);
}

} // namespace

bool IsCurrentExport(const TXmlDocument& document, TProjectFileVersion version)
{
    // Old projects keep their lists in a collection, and have plain actions for roots.
    return version == TProjectFileVersion::ov1 &&
           document.SelectSingleNode(R"(/ZQXML/Object/Object[@Class="TTarget"]/Object[@Class="TRootAction"])");
}

void UpgradeDocument(const TXmlDocument& document, TProjectFileVersion version)
{
    if (version <= TProjectFileVersion::ov3)
        ConvertVariableScopes(document);
    if (version <= TProjectFileVersion::ov2) {
        ConvertGlobalScript(document, "GlobalJScript", "JavaScript");
        ConvertGlobalScript(document, "GlobalVBScript", "VBScript");
    }
}

void UpgradeActionLists(IJQProject& project)
{
    const auto lists = project.GetActionLists();
    const auto start = lists->GetStartActionList();
    const auto main = lists->GetListByName("Main");
    const auto onFailure = lists->GetListByName("OnFailure");
    if (!main || (start && !onFailure))
        return;

    if (start)
        start->SetListName(StartActionListName + '_');
    main->SetIsMain(false);
    if (onFailure && onFailure->GetRootAction()->GetChildActionCount() > 0) {
        AddStartList(project, *main, *onFailure);
        return;
    }
    if (onFailure)
        lists->RemoveActionList(onFailure);
    main->SetListName(StartActionListName);
}

} // namespace Quillax
