#include "Core/Project/Project.h"

#include "Core/Interfaces/FlowControl.h"
#include "Core/Interfaces/ProjectObjects.h"
#include "Core/Object/SerializationRegistry.h"
#include "Core/Project/GlobalScript.h"
#include "Core/Project/ProjectProxy.h"
#include "Core/Project/Registration.h"
#include "Core/Project/RootAction.h"
#include "Core/Project/TargetCollection.h"
#include "Core/Project/TargetDependency.h"
#include "Core/Project/TargetParameters.h"
#include "Core/ProjectObjects/XmlObject.h"
#include "Core/Variables/TargetParamValues.h"
#include "Support/Test.h"

namespace Quillax::Test {
namespace {

/// Owns local variables, and calls an action list.
class TCallingGroup : public TJQAction, public IOwnsVariableNamespace, public IJQRunActionListAction {
    QUILLAX_CLASS(TCallingGroup, TJQAction);

public:
    QString ActionListID;

    TRef<IVariableNameSpace> GetVariableNameSpace() const override { return FLocals; }
    void UpdateNamespaceParent() override { FLocals->SetParentNamespace(GetParent()->GetVariableNameSpace()); }
    QString GetActionListID() const override { return ActionListID; }
    void SetActionListID(const QString& targetID) override { ActionListID = targetID; }
    void SetErrorsInfo(const QString&, const QString&) override {}

private:
    TRef<IVariableNameSpace> FLocals = Create<TVariableNamespace>("Locals", TVariableScope::vtLocal);
};

void TCallingGroup::Describe(TClassBuilder<Self>& type)
{
    type.Property("ActionListID", &Self::ActionListID).Required("List", "No list is chosen");
}

TRef<TCallingGroup> AddGroup(const TRef<TJQAction>& parent, const QString& description = {})
{
    const auto group = Create<TCallingGroup>();
    group->SetDescription(description);
    group->SetParent(parent);
    return group;
}

TRef<TTarget> NewList(const QString& name)
{
    const auto list = Create<TTarget>();
    list->SetListName(name);
    return list;
}

QString ChildrenOf(ISerializable& object)
{
    RegisterProjectTypes();
    QStringList names;
    object.GetChildren([&](const auto& child) { names.append(child->ClassInfo().SerializeName); });
    return names.join(' ');
}

class ProjectModel : public testing::Test {
protected:
    TRef<TJQProject> Project = Create<TJQProject>();
    TRef<TTargetCollection> Lists = Project->GetActionLists();
    TRef<TTarget> Main = Lists->GetStartActionList();
};

} // namespace

TEST_F(ProjectModel, StoresListsThenVariablesThenScriptsThatAreNotBlank)
{
    EXPECT_TRUE(Project->GetModified() && Main->GetIsMain());
    Project->GetProjectGlobalScript("JavaScript")->Script = " \r\n";
    Project->GetProjectGlobalScript("VBScript")->Script = "Dim x";
    Project->GetVariables()->AddVariable("Version", {}, TVariableType::btString, {}, "1");
    EXPECT_EQ(Project->GetProjectGlobalScript("vbscript")->Script, "Dim x");
    EXPECT_EQ(ChildrenOf(*Project), "target variable project.globalscript");

    EXPECT_EQ(ChildrenOf(*Main), "rootaction");
    Main->GetParameters()->AddNewParameter("Depth");
    const auto dependency = Main->GetDependencies()->Add("other");
    EXPECT_EQ(ChildrenOf(*Main), "target.arg rootaction target.dependencies");
    EXPECT_EQ(ChildrenOf(*dependency), "");
    dependency->GetParams()->AddParamValue("Depth", "1");
    EXPECT_EQ(ChildrenOf(*dependency), "target.argvalue");
    EXPECT_EQ(TSerializationRegistry::FindClassByClassName("TJQAction"), &TRootAction::StaticClassInfo());
}

TEST_F(ProjectModel, ReadsBackAsAWholeWithItsNamespacesChained)
{
    Project->SetCryptoAlgorithm(TCryptoAlgorithm::AES256);
    Project->SetEditPassword("secret");
    Project->SetProjectID("");
    Project->GetVariables()->AddVariable("Version", {}, TVariableType::btString, {}, "1.2");
    const auto other = Lists->AddNewActionList("Other");
    other->GetParameters()->AddNewParameter("Depth")->SetParamType(TTargetParamType::paInteger);
    AddGroup(AddGroup(other->GetRootAction()), "inner");

    const auto copy = Supports<TJQProject>(CloneObject(*Project, nullptr));
    EXPECT_EQ(copy->GetProjectID(), Project->GetObjectID());
    EXPECT_EQ(copy->GetEditPassword(), "secret");
    EXPECT_EQ(copy->GetActionLists()->GetCount(), 2);
    const auto inner =
        copy->GetActionLists()->GetListByTargetID(other->GetTargetID())->FindActionByDescription("inner");
    EXPECT_EQ(inner->GetProject(), copy);
    EXPECT_EQ(inner->GetVariableDefaultValue("Version"), "1.2");
    EXPECT_EQ(inner->GetVariableType("Depth"), TVariableType::btInteger);
}

TEST_F(ProjectModel, TakesTheShapesOfOlderFiles)
{
    const auto oldRoot = Create<TJQAction>();
    const auto first = AddGroup(oldRoot), second = AddGroup(oldRoot);
    const auto parameters = Create<TTargetParametersCollection>();
    parameters->AddNewParameter("Depth");
    const auto list = NewList("default");
    list->AddChildObject(oldRoot);
    list->AddChildObject(parameters);
    list->Loaded();
    const auto lists = Create<TTargetCollection>();
    for (const auto& stored : {NewList("Default"), NewList("Other"), list})
        lists->AddChildObject(stored);
    const auto variables = Create<TVariableNamespace>();
    variables->AddVariable("Version", {}, TVariableType::btString, {}, "1");
    Project->AddChildObject(lists);
    Project->AddChildObject(variables);

    EXPECT_EQ(Project->GetActionLists()->GetCount(), 2);
    EXPECT_TRUE(lists->GetListByIndex(0) == list && list->GetIsMain());
    EXPECT_EQ(first->GetNextSibling(), second);
    EXPECT_EQ(second->GetParent(), list->GetRootAction());
    EXPECT_TRUE(second->IsVariableDefined("Depth") && second->IsVariableDefined("Version"));
    EXPECT_EQ(RaisedBy([&] { lists->AddChildObject(variables); }),
              "Attempting to add TVariableNamespace to ActionListCollection");
}

TEST_F(ProjectModel, ListsAreFoundWhereverTheyMove)
{
    const auto last = Lists->AddNewActionList("Last"), first = NewList("First");
    EXPECT_EQ(RaisedBy([&] { Lists->AddNewActionList("LAST"); }), "Action List : [LAST] already exists");
    Lists->Insert(first, 0);
    Lists->Swap(1, 2);
    Lists->RemoveActionList(first);
    EXPECT_EQ(Lists->Lists(), (std::vector{last, Main}));
    EXPECT_EQ(Lists->GetListByTargetID(Main->GetTargetID().toLower()), Main);
    EXPECT_EQ(Lists->GetListByTargetID(first->GetTargetID()), nullptr);

    const auto standIn = Main->Clone(nullptr, nullptr);
    Lists->PushTarget(standIn);
    EXPECT_EQ(Lists->GetStartActionList(), standIn);
    Lists->GetChildren([&](const auto& written) { EXPECT_NE(written, standIn); });
    Lists->PopTarget(standIn);
    EXPECT_EQ(Lists->GetListByTargetID(Main->GetTargetID()), Main);
    EXPECT_THROW(Lists->PopTarget(standIn), EAssertionFailed);
}

TEST_F(ProjectModel, AnActionAnswersTheProjectOfItsRootAsTheRootChanges)
{
    const auto inner = AddGroup(AddGroup(Main->GetRootAction()), "inner");
    EXPECT_EQ(inner->GetProject(), Project);
    const auto other = Create<TJQProject>();
    inner->SetRootObject(other);
    EXPECT_EQ(inner->GetProject(), other);
    // A root that is no project leaves it to the parent.
    inner->SetRootObject(Main);
    EXPECT_EQ(inner->GetProject(), Project);
    inner->SetRootObject(other);
    EXPECT_EQ(inner->GetProject(), other);
}

TEST_F(ProjectModel, ACloneRunsUnderItsProxyWithParametersOfItsOwn)
{
    const auto inner = AddGroup(AddGroup(Main->GetRootAction()), "inner");
    inner->SetActionStatus(TJQActionStatus::bsError);
    Main->GetParameters()->AddNewParameter("Depth")->SetAsString("1");
    Main->GetDependencies()->Add("other");
    const auto caller = Create<TVariableNamespace>();
    caller->AddVariable("Outer", {}, TVariableType::btString, {}, "seen");

    auto clone = Main->Clone(Create<TProjectProxy>(Project), caller);
    const auto copy = clone->FindActionByOriginalID(inner->GetObjectID());
    EXPECT_EQ(clone->GetTargetID(), Main->GetTargetID());
    EXPECT_EQ(clone->GetActionCount(), 2);
    EXPECT_NE(copy->GetObjectID(), inner->GetObjectID());
    EXPECT_EQ(copy->GetActionStatus(), TJQActionStatus::bsReady);
    EXPECT_EQ(As<IJQProjectProxy>(*copy->GetProject()).RootProject(), Project);
    EXPECT_EQ(copy->GetProject()->GetActionLists(), Lists);
    EXPECT_EQ(copy->GetVariableAsString("Outer"), "seen");
    copy->SetVariable("Depth", "2");
    clone->GetDependencies()->GetItem(0)->Enabled = false;
    EXPECT_EQ(clone->GetParameters()->GetParamByName("depth")->GetAsString(), "2");
    EXPECT_EQ(Main->GetParameters()->GetParamByName("depth")->GetAsString(), "1");
    EXPECT_TRUE(Main->GetDependencies()->GetItem(0)->Enabled);

    const TWeak<TJQProject> project = std::exchange(Project, nullptr);
    EXPECT_FALSE(project.expired());
    clone = nullptr;
    EXPECT_TRUE(project.expired());
}

TEST_F(ProjectModel, ARootActionFallsBackToTheProjectsVariables)
{
    auto& root = As<TRootAction>(*Main->GetRootAction());
    root.SetVariableNameSpace(Create<TVariableNamespace>());
    EXPECT_EQ(root.GetVariableNameSpace(), Project->GetVariables());
    EXPECT_EQ(Create<TRootAction>()->GetVariableNameSpace(), nullptr);
}

TEST_F(ProjectModel, DuplicateIDsAreReplacedAndCallersFollowTheSecondList)
{
    EXPECT_EQ(Project->ValidateProjectIDs(), QStringList());
    const QString oldID = Main->GetTargetID();
    const auto second = NewList("Second");
    second->SetTargetID(oldID);
    Lists->Add(second);
    const auto call = AddGroup(Main->GetRootAction()), twin = AddGroup(second->GetRootAction());
    call->ActionListID = oldID;
    twin->SetObjectID(call->GetObjectID());
    const auto dependency = Main->GetDependencies()->Add(oldID);

    const QStringList messages = Project->ValidateProjectIDs();
    const QString text = "Duplicate %1 id [%2] found. Updated to [%3] so that it is unique.";
    EXPECT_EQ(messages, QStringList({text.arg("target", oldID, second->GetTargetID()),
                                     text.arg("action", call->GetObjectID(), twin->GetObjectID())}));
    EXPECT_EQ(Lists->GetListByTargetID(call->ActionListID), second);
    EXPECT_EQ(Lists->GetListByTargetID(dependency->TargetID), second);
    EXPECT_EQ(Project->FindActionByOriginalID(twin->GetObjectID()), twin);
}

TEST_F(ProjectModel, ValidationReportsNameClashesAndTheActionsOfEveryList)
{
    const auto object = Create<TJQXMLObject>();
    object->SetName("Doc");
    Project->GetProjectObjectService()->RegisterObject(object);
    Project->GetVariables()->AddVariable("doc", {}, TVariableType::btString, {}, {});
    AddGroup(Lists->AddNewActionList("Other")->GetRootAction());

    const auto errors = Project->ValidateProject(nullptr);
    ASSERT_EQ(errors->GetErrorCount(), 2);
    EXPECT_EQ(errors->Entries()[0]->GetErrors(),
              QStringList{R"("Doc"=XMLObject "Doc"  has the same name as a Orvanta variable.)"});
    EXPECT_EQ(errors->Entries()[1]->GetActionListName(), "Other");
}

} // namespace Quillax::Test
