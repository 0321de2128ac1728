// The pages of the AssemblyInfo updater and of the property-set loading action.

#include "Core/ActionBase/DesignSupport/UIFunctions.h"
#include "Core/Design/Choices.h"
#include "Core/Design/Controls.h"
#include "Core/Design/Lists.h"
#include "Core/Design/Page.h"
#include "Core/Interfaces/PropertySets.h"
#include "Core/ProjectObjects/PropertySets/VersionPropertySets.h"
#include "Platform/Files/PathText.h"
#include "PlugIns/DotNetFrameWork/AssemblyInfo/AssemblyInfoActions.h"
#include "PlugIns/DotNetFrameWork/Design/CarriedPages.h"
#include "PlugIns/DotNetFrameWork/Design/ListGrid.h"
#include "PlugIns/DotNetFrameWork/Design/Registration.h"

namespace Quillax {
namespace {

// Label and mask alternate, split by '|', so a further file kind needs both parts. The adjacent
// literals join into one string, and the J# label runs across the break between them. The browse
// buttons of both AssemblyInfo pages use it.
constexpr char AssemblyInfoFiles[] =
    "AssemblyInfo Files (AssemblyInfo.*)|AssemblyInfo.*|C# Files (*.cs)|*.cs|VB.Net Files (*.vb)|*.vb|J# Files "
    "(*.jsl)|*.jsl|C++ Files (*.cpp)|*.cpp|Delphi .Net Files (*.pas)|*.pas|All Files (*.*)|*.*";

/// The names of the project's property sets of the .NET version kinds.
QStringList VersionSetNames(const TJQAction* action)
{
    QStringList names;
    // No action, no service and no list each leave the result empty, so a drop-down filled from
    // here has no choices then and nothing is dereferenced.
    const auto service = action ? action->GetPropertySetService() : nullptr;
    if (const auto sets = service ? service->GetPropertySetList(GetDotNetPropertySetStrs()) : nullptr)
        for (const auto& set : *sets)
            names.append(set->GetName());
    return names;
}

// Binds the loading action to a property set, a file and two failure options. The set is picked
// from the project's version sets, which are asked for anew each time the list is filled or a
// stored name is looked up.
class TAssemblyInfoToPropSetFrame : public TActionPage {
public:
    TAssemblyInfoToPropSetFrame() : TActionPage("PropertySet from AssemblyInfo")
    {
        using T = TAssemblyInfoToPropSetAction;
        Group("Property set");
        // A set that the project lacks shows no choice, and the stored name stays.
        auto& sets = DropDown("cbPropertySet", {}).ItemsFrom([this] { return VersionSetNames(Action()); });
        // The stored name is turned into a position in a freshly fetched list, which has the same
        // order as the choices. With the sets "A" and "B", a stored "B" selects 1, while "C" gives
        // -1 and selects nothing.
        Bind(
            &T::PropertySetName,
            [this, &sets](const QString& name) { sets.SetIndex(int(VersionSetNames(Action()).indexOf(name))); },
            [this, &sets] {
                // An index below 0 means that nothing is selected, so the action's own name is
                // handed back and storing the page doesn't wipe it. The control's text is the
                // answer when a choice exists or the action is of another type.
                const auto* action = dynamic_cast<const T*>(Action());
                return sets.Index() >= 0 || !action ? sets.Text() : action->PropertySetName;
            });
        Group("AssemblyInfo file");
        Edit("txtAssemblyInfoFile", &T::AssemblyInfoPath).Button([this](const QString& text) {
            return TUIFunctions::ActionBrowseForFile(Action(), text,
                                                     {.Filter = AssemblyInfoFiles, .Title = "Select File"});
        });
        Group("Options");
        CheckBox("chkFailIncompleteVersion", "Fail if a complete AssemblyVersion attribute is not present",
                 &T::FailIncompleteVersion);
        CheckBox("chkFailNoProperties", "Fail if no properties are assigned", &T::FailNoProperties);
    }
};

using TUpdater = TJQAssemblyInfoUpdaterAction;

// Binds the files to update, the way they are updated and the property set that supplies the
// versions. The lambdas run after the constructor has returned, so they refer to the page's
// controls and ask for Action() at the time of the call.
class TAssemblyInfoUpdaterFrame : public TActionPage {
public:
    TAssemblyInfoUpdaterFrame() : TActionPage("Options")
    {
        using T = TUpdater;
        Group("File(s)");
        auto& files = Memo("memFiles", {[](T& action) { return action.Selection; },
                                        [](T& action, const TStrings& lines) {
                                            // Empty lines are dropped on the way to the action:
                                            // "a.cs", "" and "b.cs" are stored as two entries. A
                                            // line of blanks isn't empty and is kept.
                                            TStrings kept;
                                            for (const QString& line : lines)
                                                if (!line.isEmpty())
                                                    kept.Add(line);
                                            action.Selection = kept;
                                        }});
        Note("(Place each AssemblyInfo file on a new line.)");
        Button("btnAddFile", "Add File...", [this, &files] {
            // The dialog starts in the folder of the last listed file, or with an empty start when
            // the memo has no lines. A chosen file is appended after the existing lines; when none
            // comes back, the memo stays as it is.
            const QStringList lines = files.Lines();
            const QString start = lines.isEmpty() ? QString() : ExtractFilePath(lines.back());
            if (const auto chosen = TUIFunctions::ActionBrowseForFile(
                    Action(), start, {.Filter = AssemblyInfoFiles, .Title = "Select File"}))
                files.SetLines(lines + QStringList{*chosen});
        });
        CheckBox("chkRecurse", "Recurse subdirectories", &T::Recurse);
        Group("Options");
        CheckBox("chkBackupFiles", "Backup files before modifying", &T::BackupFiles);
        CheckBox("chkUpdateOnly", "Update only (no new attributes)", &T::UpdateOnly);
        Group("Update assembly version");
        auto& version = CheckBox("chkAssemblyVersion",
                                 "Update AssemblyVersion attribute from property set:", &T::UpdateAssemblyVersion);
        auto& fileVersion =
            CheckBox("chkAssemblyFileVersion",
                     "Update AssemblyFileVersion attribute from property set:", &T::UpdateAssemblyFileVersion);
        // One property set serves both version attributes, so the list is enabled as soon as
        // either box is checked and disabled when both are clear.
        auto& sets =
            DropDown("cmbVersionPropertySet", {})
                .ItemsFrom([this] { return VersionSetNames(Action()); })
                .EnabledBy([&version, &fileVersion] { return version.IsChecked() || fileVersion.IsChecked(); });
        Bind(
            &T::PropertySetForVersion,
            [this, &sets](const QString& name) { sets.SetIndex(int(VersionSetNames(Action()).indexOf(name))); },
            [this, &sets] {
                // As on the loading page, a set that isn't among the choices keeps its stored
                // name, because the action's value is returned while nothing is selected.
                const auto* action = dynamic_cast<const T*>(Action());
                return sets.Index() >= 0 || !action ? sets.Text() : action->PropertySetForVersion;
            });
        CheckBox("chkFullyQualify", "Fully Qualify propertyset attributes", &T::FullyQualifyPropSet);
    }
};

class TAssemblyInfoUpdaterEntriesFrame : public TActionPage {
public:
    TAssemblyInfoUpdaterEntriesFrame() : TActionPage("Attributes")
    {
        // The text is edited in a copy. An empty optional tells the grid that there is no new
        // text, which is different from an edited text that is empty.
        const TTextPrompt zoom = [this](const QString& text) -> std::optional<QString> {
            QString edited = text;
            if (EditTextField(nullptr, edited, true, false, Action(), 0))
                return edited;
            return {};
        };
        auto& rows = Grid("AttributeList",
                          NameValueRows({[](TUpdater& action) { return action.Attributes; },
                                         [](TUpdater& action, const TStrings& lines) {
                                             TStrings named;
                                             // Just the part before the first '=' decides whether
                                             // a row is stored. "Title=" stays with an empty value
                                             // and "Title=a=b" stays too, while "=1.0" and "  =x"
                                             // are dropped for want of a name.
                                             for (const QString& line : lines)
                                                 if (!line.section(u'=', 0, 0).trimmed().isEmpty())
                                                     named.Add(line);
                                             action.Attributes = named;
                                         }}),
                          {{"Attribute"}, {"Value", TGridColumn::Text, {}, zoom}});
        AddListGridButtons(rows);
        // An empty list still shows one row to type into. If it is left blank it isn't stored,
        // since the binding above drops rows without a name.
        AfterRead([&rows] {
            if (rows.Count() == 0)
                rows.AddRow({"", ""});
        });
    }
};

} // namespace

void RegisterAssemblyInfoPages()
{
    // The first type argument is the action and the rest are its pages. The pages bind to members
    // of that action type, so a page must be listed with the action it was written for.
    RegisterPages<TJQAssemblyInfoUpdaterAction, TAssemblyInfoUpdaterFrame, TAssemblyInfoUpdaterEntriesFrame>();
    RegisterPages<TAssemblyInfoToPropSetAction, TAssemblyInfoToPropSetFrame>();
}

} // namespace Quillax
