// The two pages of the MSBuild action: the build itself, and the project properties to set.

#include "Core/Design/Choices.h"
#include "Core/Design/Controls.h"
#include "Core/Design/Lists.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/PathText.h"
#include "PlugIns/DotNetFrameWork/Design/CarriedPages.h"
#include "PlugIns/DotNetFrameWork/Design/DotNetToolFrame.h"
#include "PlugIns/DotNetFrameWork/Design/ListGrid.h"
#include "PlugIns/DotNetFrameWork/Design/MSBuildFrames.h"
#include "PlugIns/DotNetFrameWork/Design/Registration.h"
#include "PlugIns/DotNetFrameWork/MSBuild/MSBuildAction.h"
#include "PlugIns/DotNetFrameWork/MSBuild/MSBuildProjectInfo.h"

namespace Quillax {

using T = TMSBuildAction;

namespace {

constexpr char BuildFiles[] =
    "MSBuild Files (*.*proj, *.sln)|*.*proj;*.sln|Project Files (*.proj; *.csproj; *.vbproj; *.vjsproj; *.wdproj, "
    "*.vcxproj)|*.proj;*.csproj;*.vbproj;*.vjsproj;*.wdproj;*.vcxproj|Solution Files (*.sln)|*.sln|Text Files "
    "(*.txt)|*.txt|All files|*.*";
// A position here is cast to TMSBuildVersion and back, so the order has to match that enumeration:
// index 3 is "v4.0". The index tests below (above 1, above 3) rest on the same order.
const QStringList Versions = {"v2.0", "v3.0", "v3.5", "v4.0", "v12.0", "v14.0", "v15.0", "v16.0", "v17.0", "v18.0"};

// Splits at carriage return plus line feed and drops empty parts: "A\r\n\r\nB" gives A and B. A
// lone line feed does not split.
QStringList LinesOf(const QString& text)
{
    return text.split("\r\n", Qt::SkipEmptyParts);
}

} // namespace

TMSBuildProjectFrame::TMSBuildProjectFrame() : TActionPage("MS Build")
{
    Group("MSBuild version");
    auto& version = DropDown("cboMSBuildVersion", {}, Versions);
    FVersion = &version;
    // No entry stands for an unknown version: with nothing chosen the stored version stays.
    Bind(
        {[](T& action) { return int(action.MSBuildVersion); },
         [](T& action, int chosen) {
             if (chosen >= 0 && chosen < int(Versions.size()))
                 action.MSBuildVersion = TMSBuildVersion(chosen);
         }},
        [&version](int chosen) { version.SetIndex(chosen < int(Versions.size()) ? chosen : -1); },
        [&version] { return version.Index(); });
    Note("Note : for versions < 12, the version should match the framework version.");
    CheckBox("chkUse64BitMSBuild", "Use 64-bit MSBuild",
             {[](T& action) { return action.Architecture == TJQDotNetArchitectureVer::ta64; },
              [](T& action, bool on) {
                  action.Architecture = on ? TJQDotNetArchitectureVer::ta64 : TJQDotNetArchitectureVer::ta32;
              }});
    Group("Project file");
    auto& buildFile = Edit("txtBuildFile", &T::BuildFile).Button([this](const QString& text) {
        QString start;
        // An expression that cannot be expanded must not keep the dialog from opening; the start
        // stays empty then.
        try {
            start = Action() ? Action()->ExpandExpression(text) : text;
        } catch (const std::exception&) {
        }
        return GetFile(Action(), start, BuildFiles);
    });
    FBuildFile = &buildFile;
    Group("Targets");
    // The text is what is bound. The items are suggestions that ReloadProjectFile fills in, so a
    // target that the project does not list can still be typed.
    auto& targets = ComboBox("txtTargets", &T::Targets);
    FTargets = &targets;
    Note("(Separate multiple targets with semi-colons)");
    auto& allTargets = CheckBox("chkAllTargets", "Show imported targets", &T::DesignTimeShowAllTargets);
    FAllTargets = &allTargets;
    Group("Log Options");
    // With nothing chosen the level stays as it was.
    DropDown("cbLogLevel", &T::LogLevel, {"Quiet", "Minimal", "Normal", "Detailed", "Diagnostic"})
        .Label("Logging level:");
    CheckBox("chkStructuredLog", "Structured log output", &T::StructuredLogging);
    Group("Other options");
    CheckBox("chkNoLogo", "Suppress display of logo banner", &T::NoLogo);
    // An index above 1 means v3.5 or later, as v2.0 is 0 and v3.0 is 1. It is evaluated against
    // the combo, so it follows the choice before anything is written.
    const TWhen afterV3([&version] { return version.Index() > 1; });
    CheckBox("chkDisableNodeReuse", "Disable node resuse", &T::DisableNodeReuse).EnabledBy(afterV3);
    // The index equals the stored count: 0 is "All Available" and 4 is "4".
    QStringList counts{"All Available"};
    for (int count = 1; count <= 10; ++count)
        counts.append(QString::number(count));
    auto& cpus = DropDown("cmbMaxCPUs", {}, counts).Label("Max CPUs:").EnabledBy(afterV3);
    Bind(
        {[](T& action) { return action.MaxCPUCount; }, [](T& action, int count) { action.MaxCPUCount = count; }},
        [&cpus, &version](int count) {
            // Tests the version combo, so the version has to be read before this binding. A count
            // outside 0 to 10 has no entry and shows no choice; on writing, no choice becomes 0.
            if (version.Index() > 1)
                cpus.SetIndex(count >= 0 && count <= 10 ? count : -1);
        },
        [&cpus] { return std::max(cpus.Index(), 0); });

    // Attached last, since ReloadProjectFile uses the four control pointers set above without
    // testing them. Version, file and the imported-targets box all affect what is read from the
    // project, so a change to one of them reloads it.
    version.OnChange([this] { ReloadProjectFile(); });
    buildFile.OnChange([this] { ReloadProjectFile(); });
    allTargets.OnChange([this] { ReloadProjectFile(); });
    AfterRead([this] { ReloadProjectFile(); });
}

// From index 4, "v12.0", on, MSBuild versions no longer match a framework version, so they are
// read as "v4.0". Lower entries pass through: index 2 gives "v3.5".
QString TMSBuildProjectFrame::SelectedFrameworkVersion() const
{
    return FVersion->Index() > 3 ? u"v4.0"_s : FVersion->Text();
}

// Reads the project and spreads the result: target names go to the combo here, property names to
// the property page. Each early return leaves both as they were.
void TMSBuildProjectFrame::ReloadProjectFile()
{
    QString path = FBuildFile->Text();
    if (Action()) {
        // An empty expansion does not replace the path as typed.
        const QString expanded = Action()->ExpandExpressionDefaults(path, false);
        if (!expanded.isEmpty())
            path = expanded;
    }
    // A solution can be built, and the browse filter offers it, but it is not opened as a project
    // here, so it brings no targets or properties.
    if (path.isEmpty() || !FileExists(path) || ExtractFileExt(path).compare(".sln", Qt::CaseInsensitive) == 0)
        return;
    try {
        const TMSBuildProjectInfo project(SelectedFrameworkVersion(), path);
        // The typed text is saved and put back around SetItems, so that refreshing the suggestions
        // does not cost the user's entry.
        const QString typed = FTargets->Text();
        FTargets->SetItems(LinesOf(project.GetTargetNames(FAllTargets->IsChecked())));
        FTargets->SetText(typed);
        // The property page is found through its interface and skipped when there is none. The
        // first text holds the project's own properties, the second includes the imported ones.
        if (auto* properties = Sibling<IJQMSBuildPropertyPage>())
            properties->SetPropertyList(project.GetPropertyNames(false), project.GetPropertyNames(true));
    } catch (const std::exception&) {
        // The lists keep what they had: a project that cannot be read is no error at design time.
    }
}

TMSBuildPropertyFrame::TMSBuildPropertyFrame() : TActionPage("Project Properties")
{
    Group("Project properties to set");
    // Rows without a name are dropped on writing.
    const TTextBinding properties{[](T& action) { return action.Properties; },
                                  [](T& action, const TStrings& lines) {
                                      // The name is the text before the first equals sign: "A=b=c"
                                      // has the name A and is kept, while "=x" is dropped.
                                      TStrings named;
                                      for (const QString& line : lines)
                                          if (!line.section(u'=', 0, 0).isEmpty())
                                              named.Add(line);
                                      action.Properties = named;
                                  }};
    auto& grid = Grid("veProperties", NameValueRows(properties), {{"Property"}, {"Value"}});
    FGrid = &grid;
    AddListGridButtons(grid);
    Group("Properties Defined In The Project");
    auto& list = ListBox("lbProjectProperties");
    FList = &list;
    Note("(Double-click a property to add it to the \"Properties to Set\" list)");
    list.OnDoubleClick([this] {
        // An empty name means that nothing was selected. A name that the grid already holds is not
        // added again.
        const QString name = FList->Items().value(FList->Index());
        if (name.isEmpty() || HasKey(name))
            return;
        FGrid->AddRow({name, ""});
        // The name moves rather than being copied, which keeps the list to properties that are not
        // yet set, as RefreshPropertiesList does.
        FList->Delete(FList->Index());
    });
    auto& showImported = CheckBox("chkShowImported", "Show imported properties", &T::DesignTimeShowAllProperties);
    FShowImported = &showImported;
    showImported.OnChange([this] { RefreshPropertiesList(); });
    // The other page may have read the project before this one read the action.
    AfterRead([this] { RefreshPropertiesList(); });
    list.EnabledBy([&list] { return list.Count() > 0; });
}

// Called by the project page after it has read a project. Both texts are kept, so ticking "Show
// imported properties" can switch between them without opening the project again.
void TMSBuildPropertyFrame::SetPropertyList(const QString& projectProperties, const QString& allProperties)
{
    FProjectProperties = projectProperties;
    FAllProperties = allProperties;
    RefreshPropertiesList();
}

// Case is ignored because MSBuild treats property names that way: "outdir" and "OutDir" are one
// property.
bool TMSBuildPropertyFrame::HasKey(const QString& name) const
{
    for (const QStringList& row : FGrid->Rows())
        if (row.value(0).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Rebuilds the list from the kept texts instead of changing the items shown, so a name whose grid
// row has gone comes back at the next refresh.
void TMSBuildPropertyFrame::RefreshPropertiesList()
{
    QStringList names = LinesOf(FShowImported->IsChecked() ? FAllProperties : FProjectProperties);
    names.removeIf([this](const QString& name) { return HasKey(name); });
    names.sort(Qt::CaseInsensitive);
    FList->SetItems(names);
}

void RegisterMSBuildPages()
{
    // Both pages are registered for the same action, which is what lets the project page look for
    // the property page as its sibling.
    RegisterPages<TMSBuildAction, TMSBuildProjectFrame, TMSBuildPropertyFrame>();
}

} // namespace Quillax
