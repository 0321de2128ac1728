/*
 * Checks what the .NET package registers with the action service, first as a console sees it and
 * then with widgets in use. Both tests start from RegisteredClasses and look up pages through the
 * service. The console must get no pages and must refuse the carried actions, while the widgets
 * bring a picture and named pages for each registered class.
 */
#include "Core/ActionBase/Action.h"
#include "Core/ActionBase/ActionService.h"
#include "Support/Run.h"
#include "Support/Widgets/User.h"

namespace Quillax::Test {
namespace {

// Compared as a whole list, so the order of registration counts too.
const QStringList Registered = {"action.dotnet.aspnet.iis",     "action.dotnet.asp.net.compiler",
                                "action.dotnet.gac.install",    "action.dotnet.gac.uninstall",
                                "action.dotnet.gac.list",       "action.dotnet.regasm",
                                "action.dotnet.regsvcs.execute"};

std::vector<const TClassInfo*> RegisteredClasses()
{
    return RegisteredActionClasses("JQDotNetFrameWork");
}

TEST(DotNetPackage, AConsoleGetsSevenActionsAndNoPages)
{
    QStringList names;
    for (const TClassInfo* type : RegisteredClasses()) {
        names.append(type->SerializeName);
        EXPECT_TRUE(ActionService()->GetActionPropertyPages(*type).empty()) << type->Name;
    }
    EXPECT_EQ(names, Registered);
    // What the package only carries, a project cannot create.
    for (const char* carried : {"TSNVerifyAssembly", "TJQMageAction", "TJQDotNetComReferenceFixAction"})
        EXPECT_EQ(ActionService()->GetActionClassByName(carried), nullptr) << carried;
    // Builds a small project with one action below the root action. Only the stored name differs
    // between the two calls, so a throw can be put down to that name.
    const auto holding = [](const QString& storedName) {
        return "project\nbegin\n  target\n  begin\n    name = Default\n    rootaction\n    begin\n      " + storedName +
               "\n      begin\n      end\n    end\n  end\nend\n";
    };
    EXPECT_NO_THROW(TTestRun::FromText(holding("action.dotnet.gac.list")));
    EXPECT_ANY_THROW(TTestRun::FromText(holding("action.dotnet.sn.verify")));
}

TEST(DotNetPackage, AStudioGetsPicturesAndPagesInOrder)
{
    // Has to come before the pages are asked for: without widgets the test above expects none.
    UseWidgets();
    const std::map<QString, QStringList> pages = {
        {"action.dotnet.aspnet.iis", {"ASP .Net IIS Install"}},
        {"action.dotnet.asp.net.compiler", {"Compiler Options", "Target", "Strong Name"}},
        {"action.dotnet.gac.install", {"GAC Install"}},
        {"action.dotnet.gac.uninstall", {"GAC Uninstall"}},
        {"action.dotnet.gac.list", {"GAC Download Cache"}},
        {"action.dotnet.regasm", {"Regasm Options"}},
        {"action.dotnet.regsvcs.execute", {"Regsvcs Options", "Framework Version"}}};
    for (const TClassInfo* type : RegisteredClasses()) {
        SCOPED_TRACE(type->Name.toStdString());
        // Zero is a valid picture index; a negative one fails.
        EXPECT_GE(ActionService()->GetImageIndexByClass(*type), 0);
        QStringList names;
        for (const auto& page : ActionService()->GetActionPropertyPages(*type))
            names.append(page()->PageName());
        // A class without an entry makes at() throw, so a newly registered action fails here until
        // its pages are listed.
        EXPECT_EQ(names, pages.at(type->SerializeName));
    }
}

} // namespace
} // namespace Quillax::Test
