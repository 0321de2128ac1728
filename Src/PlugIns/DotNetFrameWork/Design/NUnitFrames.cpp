// The two pages of the NUnit action.

#include "Core/Design/Choices.h"
#include "Core/Design/Controls.h"
#include "PlugIns/DotNetFrameWork/Design/CarriedPages.h"
#include "PlugIns/DotNetFrameWork/Design/DotNetToolFrame.h"
#include "PlugIns/DotNetFrameWork/Design/Registration.h"
#include "PlugIns/DotNetFrameWork/NUnit/NUnitAction.h"

namespace Quillax {
namespace {

using T = TJQNUnitAction;
using enum TNUnitVersion;

/// Each framework's name once.
QStringList FrameworkNames()
{
    QStringList names;
    for (const auto& frameWork : DotNetFrameWorkInfoService()->FrameWorks())
        if (!names.contains(frameWork->GetFrameWorkVersion()))
            names.append(frameWork->GetFrameWorkVersion());
    return names;
}

class TNUnitActionFrame : public TDotNetToolBaseFrame {
public:
    TNUnitActionFrame() : TDotNetToolBaseFrame("NUnit Files", {})
    {
        Group("Tests");
        auto& source = RadioGroup(&T::UseProjectFile);
        auto& byProject = source.Add("rbProjectFile", "NUnit project file", true);
        GetFileEdit("txtProjectFile", &T::ProjectFile, "NUnit Project (*.nunit)|*.nunit|All Files|*.*")
            .EnabledBy(byProject);
        source.Add("rbAssemblies", "Assemblies", false);
        constexpr char assemblyFilter[] = "Assemblies (*.dll, *.exe)|*.dll;*.exe|All Files|*.*";
        auto& assembly = GetFileEdit("txtAssembly", {}, assemblyFilter).EnabledBy(!TWhen(byProject));
        auto& assemblies = Memo("memAssemblies", &T::Assemblies).EnabledBy(!TWhen(byProject));
        assembly.Button(
            [&assemblies, &assembly](const QString& text) -> std::optional<QString> {
                if (!text.isEmpty())
                    assemblies.SetLines(assemblies.Lines() << text);
                assembly.SetText({});
                return {};
            },
            "Add");
        Group("Results");
        GetFileEdit("txtXMLOutputFile", &T::XMLOutputFile, "XML Files (*.xml)|*.xml|All Files|*.*")
            .Label("XML output file");
        GetFileEdit("txtTransformFile", &T::TransformFile, "Transform Files (*.xslt)|*.xslt|All Files|*.*")
            .Label("Transform file");
        Group("Veltrane CI");
        Note("The  options below only apply when Quellbrook is being run from Veltrane CI").EnabledBy([] {
            return false;
        });
        auto& registers =
            CheckBox("chkRegister", "Register Test results with Veltrane CI", &T::VeltraneRegisterResults);
        CheckBox("chkFailIfTestsFail", "Fail CI Action if tests fail", &T::VeltraneFailIfTestsFail)
            .EnabledBy(registers);
        CheckBox("chkFailIfTestsError", "Fail CI Action if tests error", &T::VeltraneFailIfTestsError)
            .EnabledBy(registers);
        CheckBox("chkQuiet", "Quiet", &T::VeltraneQuiet).EnabledBy(registers);
        CheckBox("chkVerbose", "Verbose", &T::VeltraneVerbose).EnabledBy(registers);
    }
};

class TNUnitActionOptionFrame : public TActionPage {
public:
    TNUnitActionOptionFrame() : TActionPage("NUnit Options")
    {
        auto& version = DropDown("cbVersion", &T::NUnitVersion, NUnitVersionDesc).Label("Version");
        const TWhen is26 = version.Is(Version26);
        Edit("txtFixture", &T::Fixture).Label("Fixture");
        Edit("txtProjectConfig", &T::ProjectConfig).Label("Project configuration");
        CheckBox("chkNoLogo", "Don't display logo", &T::NoLogo);
        CheckBox("chkXMLToConsole", "Display XML in output", &T::XMLToConsole).VisibleWhen(is26);
        CheckBox("chkFailIfNoTests", "Fail if no tests run", &T::FailIfNoTests);
        CheckBox("chkNoThread", "No threads", &T::NoThread).VisibleWhen(is26);
        CheckBox("chkNoShadow", "Disable shadow copy", &T::NoShadow);
        auto& setVersion = CheckBox("chkSetFramework", "Set framework version", &T::SetFrameworkVer);
        auto& frameworks = DropDown("cbFramework", {}).ItemsFrom(FrameworkNames);
        frameworks.EnabledBy(setVersion);
        Bind(
            &T::FrameworkVer,
            [this, &frameworks](const QString& chosen) {
                const auto* action = dynamic_cast<const T*>(Action());
                frameworks.Refill();
                const QStringList names = FrameworkNames();
                const bool shows = action && action->SetFrameworkVer && !chosen.isEmpty();
                frameworks.SetIndex(shows ? int(names.indexOf(chosen)) : int(names.size()) - 1);
            },
            [&frameworks, &setVersion] { return setVersion.IsChecked() ? frameworks.Text() : QString(); });
        Group("Categories").VisibleWhen(is26);
        auto& categories = RadioGroup(&T::CategoryMaskType);
        categories.Add("rbAll", "All", TNUnitCategoryMaskType::None).VisibleWhen(is26);
        categories.Add("rbInclude", "Include", TNUnitCategoryMaskType::Include).VisibleWhen(is26);
        categories.Add("rbExclude", "Exclude", TNUnitCategoryMaskType::Exclude).VisibleWhen(is26);
        Edit("txtCategoryMask", &T::CategoryMask)
            .EnabledBy(!categories.Is(TNUnitCategoryMaskType::None))
            .VisibleWhen(is26);
        Edit("txtWhere", &T::WhereExpression).Label("Where clause").VisibleWhen(!is26);
    }
};

} // namespace

void RegisterNUnitPages()
{
    RegisterPages<TJQNUnitAction, TNUnitActionFrame, TNUnitActionOptionFrame>();
}

} // namespace Quillax
