/*
 * Checks what the action service keeps and tells its observers, and the design-time helpers around
 * it: help pages, the file dialog and property editors. Metrics, default scripts and the
 * environment block are tested here too. The fixture releases the singletons before a test, so a
 * test registers the types it looks for. The IDE flag and the host dialogs would outlast a test,
 * so a TFinally puts them back even when the test leaves early.
 */
#include "Fixture.h"

#include "Core/ActionBase/ActionService.h"
#include "Core/ActionBase/DefaultActionScripts.h"
#include "Core/ActionBase/DesignSupport/QuickHelp.h"
#include "Core/ActionBase/DesignSupport/UIFunctions.h"
#include "Core/ActionBase/Metrics.h"
#include "Core/Actions/Custom/CustomEnvironmentBlock.h"
#include "Core/Object/SerializationRegistry.h"
#include "Core/Utils/Product.h"
#include "Platform/Base/Finally.h"

namespace Quillax::Test {
namespace {

using testing::ElementsAre;

using Registry = TActionTest;
using DesignSupport = TActionTest;

// Writes everything into one string, so that order and nesting are compared at once: brackets for
// an update, + with the name for an arrival, - with the ID for a removal.
struct TObserver : TObject, IActionRegistrationNotifier {
    void BeginUpdate() override { Heard += '('; }
    void EndUpdate() override { Heard += ')'; }
    void ActionTypeRegistered(const TJQActionTypeData& type) override { Heard += '+' + type.Name; }
    void ActionTypeRemoved(const QString& id) override { Heard += '-' + id; }
    QString Heard;
};

// The fields go by position. An empty name still gives the ID "ID", but leaves the first and
// seventh fields empty.
TCustomActionRegoRec Custom(const QString& name, const QString& category)
{
    return {name,        category, "Mine", &TJQAction::StaticClassInfo(), TIcon::FromResource({}, "Warning"),
            name + "ID", name,     {}};
}

TEST_F(Registry, RegistersAClassOnceWithItsPackageAndInAStudioItsIcon)
{
    SetIsIDE(true);
    const TFinally console([] { SetIsIDE(false); });
    const auto service = ActionService();
    service->RegisterAction<TProbeAction>("Misc", "HCOMMENT");
    // The second registration brings another package and category and must change nothing: one
    // category and the package "Core" remain.
    service->SetCurrentPackage("Other");
    service->RegisterAction<TProbeAction>("Again", "HCOMMENT");

    EXPECT_EQ(service->GetCategories().size(), 1u);
    EXPECT_EQ(service->GetActionClassByName("PROBE"), TSerializationRegistry::FindClass("test.probe"));
    EXPECT_EQ(Add()->GetActionPackage(), "Core");
    EXPECT_EQ(Add()->GetImageIndex(), 15);
    EXPECT_TRUE(std::ranges::all_of(service->GetImageList(), &TIcon::IsSmall));

    const TScratchFolder help;
    WriteQuickHelpPages(help.Path());
    // The help text is "Where <to>", whose angle brackets have to be escaped in HTML. The
    // backslash in the help path has become a folder.
    EXPECT_THAT(help.Read("Plugins/Probe.html"), testing::HasSubstr("Where &lt;to&gt;"));
}

TEST_F(Registry, UserDefinedTypesComeAndGoBeforeTheObservers)
{
    const auto service = ActionService();
    const auto observer = Create<TObserver>();
    service->RegisterCustomAction(Custom("One", "b"));
    service->RegisterCustomAction(Custom("Two", "C"));
    // With true the observer first hears of the types already there, here as "(+Two+One)".
    service->AddRegistrationNotifier(observer, true);
    service->RegisterCustomAction(Custom("Three", "B"));
    // Names and IDs match in any case. The observer hears the ID as the caller gave it: a bare "-"
    // here, "-twoid" for the next.
    service->UnregisterCustomAction("three", {});
    service->UnregisterCustomAction({}, "twoid");
    service->RegisterCustomAction(Custom("Four", "a"));

    EXPECT_EQ(observer->Heard, "(+Two+One)(+Three)(-)(-twoid)(+Four)");
    QStringList palette;
    for (const auto& category : service->GetCategories())
        palette.append(category.Name + ':' + (category.Actions.empty() ? "" : category.Actions.back()->Name));
    // "B" joined the existing "b", and "C" stays although it is empty. The order is that of the
    // character codes, so "C" comes before "a".
    EXPECT_THAT(palette, ElementsAre("C:", "a:Four", "b:One"));
    EXPECT_EQ(service->GetPackageByTypeID("TwoID"), "");
    EXPECT_EQ(service->GetImageIndexByTypeID("FourID"), 16);
    EXPECT_EQ(RaisedBy([&] { service->RegisterCustomAction(Custom({}, "a")); }), "Action [] had no serialize as value");
}

TEST_F(Registry, RemovingAUserDefinedTypeWithoutIDLeavesTheOthersOfItsCategory)
{
    const auto service = ActionService();
    service->RegisterAction<TProbeAction>("Misc", "HCOMMENT");
    TCustomActionRegoRec nameless = Custom("Nameless", "Misc");
    // Without an ID the entry can be told only by its name. The empty ID in the request must not
    // count as a match, or Probe could go too.
    nameless.CustomActionID.clear();
    service->RegisterCustomAction(nameless);
    service->UnregisterCustomAction("Nameless", {});

    EXPECT_EQ(service->GetActionClassByName("Probe"), &TProbeAction::StaticClassInfo());
    EXPECT_EQ(service->GetActionClassByName("Nameless"), nullptr);
    const auto categories = service->GetCategories();
    const auto misc = std::ranges::find(categories, "Misc", &TBuildActionCategory::Name);
    // ASSERT, since the lines below dereference misc and index its actions.
    ASSERT_NE(misc, categories.end());
    ASSERT_EQ(misc->Actions.size(), 1u);
    EXPECT_EQ(misc->Actions[0]->Name, "Probe");
}

TEST_F(Registry, MetricsBecomeScriptConstants)
{
    RegisterMetrics();
    EXPECT_EQ(Constants.value("mcBuildDuration").ToString(), "Build_Duration");
    EXPECT_EQ(Constants.value("mnTestsFailed").ToString(), "Tests_Failed");
    EXPECT_THAT(JQMetricsRegistry().GetMetrics("build_info", true), testing::Contains("DownloadUrl"));
    // An underscore goes before each capital but the first, so abbreviations are split up too.
    EXPECT_EQ(TJQMetricsRegistry::ToUnderscoredName("BuildURL"), "Build_U_R_L");
}

TEST(DefaultScripts, AreTheFirstCDataOfTheFirstExactMatch)
{
    // The quote and brackets in the type must be matched as plain characters. The text before the
    // CDATA and the second "A" must not show up; "B" has no CDATA and gives an empty string.
    const TScratchFolder folder{{"s.xml", R"(<defaultscripts><scripts language="L"><action type="it's [a]">
        <script name="A">plain<![CDATA[one]]></script><script name="A"><![CDATA[two]]></script>
        <script name="B">plain</script></action></scripts></defaultscripts>)"}};
    const TJQDefaultActionScriptProvider provider(folder / "s.xml");
    EXPECT_EQ(provider.GetDefaultScript("L", "it's [a]", "A"), "one");
    EXPECT_EQ(provider.GetDefaultScript("L", "it's [a]", "B"), "");
    EXPECT_EQ(provider.GetDefaultScript("l", "it's [a]", "A"), "");
    EXPECT_THAT(RaisedBy([&] { TJQDefaultActionScriptProvider(folder / "none"); }),
                HasText("Error loading DefaultActionScripts.xml : "));
    EXPECT_THAT(JQDefaultActionScriptProvider().GetDefaultScript("VBScript", "StandardAction", "OnExecute"),
                HasText("OnExecute = True"));
}

TEST(CustomEnvironmentBlock, KnowsWhetherItsUserAlteredIt)
{
    const auto block = Create<TCustomEnvironmentBlock>();
    block->SetEnvironment({"A=1"});
    EXPECT_FALSE(CallMethod(*block, "PrivateGetIsAltered").ToBool());
    // Filling the block with SetEnvironment is no alteration; Clear and AddOrSet, called by name,
    // are. The number 2 is stored as text.
    CallMethod(*block, "Clear");
    CallMethod(*block, "AddOrSet", {"B", 2});
    EXPECT_TRUE(block->PrivateGetIsAltered());
    EXPECT_THAT(block->PrivateGetEnvironmentVars().Lines(), ElementsAre("B=2"));
    EXPECT_EQ(block->GetIDOfName("SetEnvironment"), DISPID_UNKNOWN);
}

struct TUser : THostDialogs {
    // The comma stores the request and then returns the preset choice; an empty one is a cancelled
    // dialog.
    std::optional<TFileChoice> ChooseFile(const TFileRequest& request) override { return Asked = request, Choice; }
    TFileRequest Asked;
    std::optional<TFileChoice> Choice;
};

TEST_F(DesignSupport, TheFileDialogOpensWhereTheTextPointsAndCompletesTheName)
{
    const TScratchFolder folder;
    const auto user = std::make_shared<TUser>();
    SetHostDialogs(user);
    const TFinally leave([] { SetHostDialogs(nullptr); });
    Define("Dir", folder.Path());
    TBrowseOptions options;
    options.Filter = "Texts|*.a;*.b|All|*.*";
    const auto browse = [&](std::optional<TFileChoice> choice) {
        user->Choice = choice;
        return TUIFunctions::ActionBrowseForFile(Root.get(), "%Dir%\\old.a", options).value_or("cancelled");
    };
    EXPECT_EQ(browse({}), "cancelled");
    EXPECT_EQ(user->Asked.Folder, folder.Path());
    EXPECT_EQ(user->Asked.FileName, "old.a");
    // Filters count from 1. The first is "*.a;*.b", whose first extension is added; the second is
    // "*.*", which adds none. The dot in "/x.d" belongs to the folder and does not pass for an
    // extension.
    EXPECT_EQ(browse(TFileChoice{{"/x.d/new"}, 1}), "/x.d/new.a");
    EXPECT_EQ(browse(TFileChoice{{"/x.d/new"}, 2}), "/x.d/new");
}

TEST_F(DesignSupport, TheMostSpecificEditorEditsAProperty)
{
    Define("First");
    Define("Second");
    const auto action = Add();
    ActionService()->RegisterPropertyEditor<TProbeAction, TVariablesListPropertyEditor>("Target");
    // Registered later but for strings in general, this editor must give way to the one for the
    // class and property.
    ActionService()->RegisterPropertyEditor("string", nullptr, {}, PropertyEditorClass<TFileNameEdit>());
    const auto editor = ActionService()->CreatePropertyEditor(action, *action->ClassInfo().FindProperty(u"Target"));
    editor->SetValue("Second");
    EXPECT_EQ(action->Target, "Second");
    // An undefined name falls back to the first variable, which shows that the variable list does
    // the editing.
    editor->SetValue("Unknown");
    EXPECT_EQ(action->Target, "First");
}

} // namespace
} // namespace Quillax::Test
