// The pages of the NDoc action and its assembly dialog.

#include "Core/ActionBase/DesignSupport/UIFunctions.h"
#include "Core/Design/Choices.h"
#include "Core/Design/Controls.h"
#include "Core/Design/Dialog.h"
#include "Core/Design/Lists.h"
#include "Core/Design/Page.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/PathText.h"
#include "Platform/System/HostDialogs.h"
#include "PlugIns/DotNetFrameWork/Design/CarriedPages.h"
#include "PlugIns/DotNetFrameWork/Design/DotNetToolFrame.h"
#include "PlugIns/DotNetFrameWork/Design/ListGrid.h"
#include "PlugIns/DotNetFrameWork/Design/Registration.h"
#include "PlugIns/DotNetFrameWork/Documentation/NDocAction.h"

namespace Quillax {
namespace {

using T = TJQNDocAction;
using enum TDocumenter;

/// The documenter page hears which console version the main page has chosen.
class IJQNDocPropertyPage {
public:
    virtual void NDocVersionChanged(TNDocVersion version) = 0;

protected:
    ~IJQNDocPropertyPage() = default;
};

/// "assembly=xml documentation", or nothing when the assembly is empty.
std::optional<QString> EditAssembly(const TJQAction* action, const QString& line)
{
    TFormDialog dialog("Add Assembly Filename and  XML Documentaion Filename");
    auto& documentation = dialog.Edit("txtXmlFile").Label("XML doc filename:");
    auto& assembly = dialog.Edit("txtAssembly").Label("Assembly filename:");
    assembly.Button([action, &documentation](const QString& text) {
        const auto chosen = GetFile(action, text, "Assemblies (*.dll, *.exe)|*.dll;*.exe");
        if (chosen && documentation.Text().isEmpty() && FileExists(ChangeFileExt(*chosen, ".xml")))
            documentation.SetText(ChangeFileExt(*chosen, ".xml"));
        return chosen;
    });
    documentation.Button([action](const QString& text) {
        return GetFile(action, text, "/doc Output files (*.xml)|*.xml|All Files|*.*");
    });
    assembly.SetText(line.section(u'=', 0, 0));
    documentation.SetText(line.section(u'=', 1));
    dialog.Check([&assembly] { return assembly.Text().isEmpty() ? "Please enter an assembly filename" : ""; });
    if (!dialog.ShowModal() || assembly.Text().isEmpty())
        return {};
    return assembly.Text() + '=' + documentation.Text();
}

QString Shown(const QString& line)
{
    const QString documentation = line.section(u'=', 1);
    return line.section(u'=', 0, 0) +
           (documentation.isEmpty() ? QString() : " (" + ExtractFileName(documentation) + ")");
}

class TNDOCFrame : public TDotNetToolBaseFrame {
public:
    TNDOCFrame() : TDotNetToolBaseFrame("NDoc Options", {})
    {
        Group("NDoc modes");
        auto& mode = RadioGroup(&T::NDocMode);
        auto& byProject = mode.Add("rbProjectFile", "Use NDoc project file", TNDocMode::ndocUseProjectFile);
        GetFileEdit("txtProjectFile", &T::ProjectFile, "NDoc Project Files (*.ndoc)|*.ndoc").EnabledBy(byProject);
        auto& byAssemblies = mode.Add("rbAssemblies", "Specify assemblies", TNDocMode::ndocAssemblies);
        // The list shows each assembly with its documentation file's name and keeps the lines themselves.
        auto& list = ListBox("lstAssemblies").EnabledBy(byAssemblies);
        FList = &list;
        Bind(
            &T::Assemblies,
            [this](const QStringList& lines) {
                FLines = lines;
                Refresh();
            },
            [this] { return FLines; });
        list.Button("btnAdd", "Add", [this] {
            if (const auto line = EditAssembly(Action(), {})) {
                FLines.append(*line);
                Refresh();
            }
        });
        list.Button(
            "btnEdit", "Edit",
            [this] {
                const int index = FList->Index();
                if (const auto line = EditAssembly(Action(), FLines.value(index))) {
                    FLines[index] = *line;
                    Refresh();
                }
            },
            list.HasSelection());
        list.Button(
            "btnRemove", "Remove",
            [this] {
                const int index = FList->Index();
                if (HostDialogs()->MessageBox(
                        {.Text = "Are you sure you want to delete the selected assembly reference?",
                         .Buttons = TMessageButtons::YesNo}) == TMessageAnswer::Yes) {
                    FLines.removeAt(index);
                    Refresh();
                }
            },
            list.HasSelection());
        auto& bySearch = mode.Add("rbFindAssemblies", "Search for assembiles (specify a starting directory)",
                                  TNDocMode::ndocFindAssemblies);
        FolderEdit("txtFindDirectory", &T::FindDirectory, "Select the base directory").EnabledBy(bySearch);
        Edit("txtMaximumDepth", &T::MaximumDepth).Label("Maximum depth").EnabledBy(bySearch);
        CheckBox("chkVerbose", "Verbose output", &T::Verbose).EnabledBy(!TWhen(byProject));
        GetFileEdit("txtNamespaceSummaries", &T::NamespaceSummFile, "Text Files (*.txt)|*.txt|All Files|*.*")
            .Label("Namespace summaries file:")
            .EnabledBy(!TWhen(byProject));
        Group("NDoc version");
        auto& version = RadioGroup(&T::NDocVersion);
        auto& v12 = version.Add("rbNDoc12", "1.2", TNDocVersion::NDoc12);
        auto& v13 = version.Add("rbNDoc13", "1.3", TNDocVersion::NDoc13);
        const auto tell = [this, &v13] {
            if (auto* documenter = Sibling<IJQNDocPropertyPage>())
                documenter->NDocVersionChanged(v13.IsChecked() ? TNDocVersion::NDoc13 : TNDocVersion::NDoc12);
        };
        v12.OnChange(tell);
        v13.OnChange(tell);
        AfterRead(tell);
    }

private:
    void Refresh()
    {
        QStringList shown;
        for (const QString& line : FLines)
            shown.append(Shown(line));
        FList->SetItems(shown);
    }

    TListControl* FList = nullptr;
    QStringList FLines;
};

struct TDocumenterChoice {
    const char* Caption;
    TDocumenter Documenter;
};

const TDocumenterChoice Choices12[] = {{"HTML Help 2", docHtmlHelp2}, {"JavaDoc", docJavaDoc}, {"LaTeX", docLaTeX},
                                       {"LinearHtml", docLinearHtml}, {"MSDN", docMSDN},       {"XML", docXML},
                                       {"<unspecified>", docDefault}};
const TDocumenterChoice Choices13[] = {
    {"JavaDoc", docJavaDoc},    {"LaTeX", docLaTeX}, {"LinearHtml", docLinearHtml},    {"MSDN", docMSDN},
    {"MSDN 2003", docMSDN2003}, {"XML", docXML},     {"VS.NET 2003", docVSDotNet2003}, {"<unspecified>", docDefault}};

class TNDocDocumenterFrame : public TActionPage, public IJQNDocPropertyPage {
public:
    TNDocDocumenterFrame() : TActionPage("Documenter")
    {
        auto& documenter = DropDown("cbDocumenter", {}).ItemsFrom([this] { return Captions(); });
        FDocumenter = &documenter;
        Note("Documenter properties (these have no effect if using an NDoc project file)");
        auto& grid =
            Grid("vleProperties", {}, {{"Property"}, {"Value"}}).EnabledBy([this] { return FShown != docDefault; });
        FGrid = &grid;
        AddListGridButtons(grid);
        // The page edits copies of the eight lists, which go back to the action when it is written.
        BeforeRead([this] {
            if (auto* action = dynamic_cast<T*>(Action()))
                for (int index = 1; index < 9; ++index)
                    FCopy[index] = *action->DocumenterProperties(TDocumenter(index));
        });
        Bind(
            &T::Documenter,
            [this](int chosen) {
                FShown = TDocumenter(chosen);
                Show();
            },
            [this] {
                SaveGrid();
                return int(FShown);
            });
        AfterWrite([this] {
            if (auto* action = dynamic_cast<T*>(Action()))
                for (int index = 1; index < 9; ++index)
                    *action->DocumenterProperties(TDocumenter(index)) = FCopy[index];
        });
        documenter.OnChange([this] {
            SaveGrid();
            const auto& choices = Choices();
            const int index = FDocumenter->Index();
            FShown = index >= 0 && index < int(choices.size()) ? choices[index].Documenter : docDefault;
            ShowGrid();
        });
    }

    void NDocVersionChanged(TNDocVersion version) override
    {
        FVersion = version;
        FDocumenter->Refill();
        Show();
    }

private:
    std::span<const TDocumenterChoice> Choices() const
    {
        return FVersion == TNDocVersion::NDoc13 ? std::span<const TDocumenterChoice>(Choices13)
                                                : std::span<const TDocumenterChoice>(Choices12);
    }

    QStringList Captions() const
    {
        QStringList captions;
        for (const TDocumenterChoice& choice : Choices())
            captions.append(choice.Caption);
        return captions;
    }

    /// A documenter that this version lacks shows as the unspecified one.
    void Show()
    {
        const auto& choices = Choices();
        int index = int(choices.size()) - 1;
        for (int position = 0; position < int(choices.size()); ++position)
            if (choices[position].Documenter == FShown)
                index = position;
        FShown = choices[index].Documenter;
        FDocumenter->SetIndex(index);
        ShowGrid();
    }

    void ShowGrid()
    {
        TGridRows rows;
        if (const TStrings* list = CopyOf(FShown))
            for (const QString& line : *list)
                rows.append({line.section(u'=', 0, 0), line.section(u'=', 1)});
        FGrid->SetRows(rows);
        FShownRows = FGrid->Rows();
        FGridOf = FShown;
    }

    /// Whatever the grid holds, so an edited or emptied one-row grid is kept too; a grid left as shown changes nothing.
    void SaveGrid()
    {
        TStrings* list = CopyOf(FGridOf);
        if (!list || FGrid->Rows() == FShownRows)
            return;
        TStrings lines;
        for (const QStringList& row : FGrid->Rows())
            if (!row.value(0).isEmpty())
                lines.Add(row.value(0) + '=' + row.value(1));
        *list = lines;
    }

    TStrings* CopyOf(TDocumenter documenter) { return documenter == docDefault ? nullptr : &FCopy[int(documenter)]; }

    TComboControl* FDocumenter = nullptr;
    TGridControl* FGrid = nullptr;
    std::array<TStrings, 9> FCopy;
    TGridRows FShownRows;
    TDocumenter FShown = docDefault;
    TDocumenter FGridOf = docDefault;
    TNDocVersion FVersion = TNDocVersion::NDoc12;
};

} // namespace

void RegisterNDocPages()
{
    RegisterPages<TJQNDocAction, TNDOCFrame, TNDocDocumenterFrame>();
}

} // namespace Quillax
