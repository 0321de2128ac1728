// The five pages of the FxCop action. Lists are the action's comma texts; hints show "$(FxCopDir)" resolved.

#include "Core/ActionBase/DesignSupport/UIFunctions.h"
#include "Core/Design/Choices.h"
#include "Core/Design/Controls.h"
#include "Core/Design/Lists.h"
#include "Core/Design/Page.h"
#include "Platform/System/HostDialogs.h"
#include "Platform/Text/StringList.h"
#include "PlugIns/DotNetFrameWork/Analysis/FxCopAction.h"
#include "PlugIns/DotNetFrameWork/Design/CarriedPages.h"
#include "PlugIns/DotNetFrameWork/Design/Registration.h"
#include "PlugIns/DotNetFrameWork/Options/ToolOptions.h"

namespace Quillax {
namespace {

using T = TJQFxCopAction;
using TListMember = QString T::*;

/// A comma-text property as the items of a list.
TTextBinding CommaList(TListMember member)
{
    // The member pointer is captured by value, so one function serves each comma-text field of the
    // action. A read parses the stored text afresh, and a write replaces the whole text with the
    // joined items.
    return {[member](T& action) { return TStringList::FromCommaText(action.*member); },
            [member](T& action, const TStrings& items) { action.*member = items.CommaText(); }};
}

// Without an options object the text is shown as it is stored, with "$(FxCopDir)" left in place.
QString ResolvedHint(const QString& text)
{
    const auto options = FxCopOptions();
    return options ? options->ReplaceFxCopDir(text) : text;
}

/// What the lists of these pages share: adding what is not there yet, editing and deleting.
class TFxCopPage : public TActionPage {
protected:
    using TActionPage::TActionPage;

    // Blank input and items already listed are skipped silently, so callers can pass on whatever a
    // dialog returned. Being static, it can also be called from lambdas that do not hold the page.
    static void AddNew(TListControl& list, const QString& item)
    {
        if (!item.isEmpty() && !list.Items().contains(item))
            list.Add(item);
    }

    /// The list with its add menu, then "&Edit..." and "&Delete".
    TListControl& EditableList(const QString& name, TListMember member, const QString& label, const QString& filter,
                               const QString& folderTitle, const TInputRequest& other,
                               std::vector<TFormMenuItem> more = {})
    {
        // The callbacks below keep a reference to this control, so it has to live as long as they
        // can be called. It belongs to the page; the local name is just a reference to it.
        auto& list = ListBox(name, CommaList(member)).MultiSelect().Label(label);
        // With nothing selected the index lies outside the list and value() gives an empty text,
        // so no test is needed here.
        list.HintFrom([&list] { return ResolvedHint(list.Items().value(list.Index())); });
        AddMenu(list, filter, folderTitle, other, std::move(more));
        // Shared by the button and the double-click. The button is tied to a selection, but a
        // double-click can arrive without one, which is why the index is tested here as well.
        const auto edit = [&list] {
            const int index = list.Index();
            if (index < 0)
                return;
            const auto answer = HostDialogs()->InputBox({"Edit value", "New value:", list.Items().value(index)});
            // No answer means that the box was cancelled and the list stays untouched. An empty
            // answer is different: it deletes the entry.
            if (!answer)
                return;
            // The old entry goes before the new one is added, because an insertion above it would
            // make this index point at another entry. Add returns the new position, which is then
            // selected.
            list.Delete(index);
            if (!answer->isEmpty())
                list.SetIndex(list.Add(*answer));
        };
        // The button's name is built from the list's: "lstTargets" gives "btnEditlstTargets".
        list.Button("btnEdit" + name, "&Edit...", edit, list.HasSelection()).OnDoubleClick(edit);
        list.DeleteButton("btnDelete" + name, "&Delete");
        return list;
    }

    /// "Files...", "Folder..." and "Other..." under the add button, and any further items.
    void AddMenu(TListControl& list, const QString& filter, const QString& folderTitle, const TInputRequest& other,
                 std::vector<TFormMenuItem> more = {})
    {
        // The handlers run long after this function has returned, so they copy the filter, the
        // folder title and the input request; the list alone is held by reference.
        std::vector<TFormMenuItem> items = {
            {"Files...",
             [this, &list, filter] {
                 // Several files come back as one text with a line feed between them:
                 // "a.dll\nb.dll" becomes two items. Each goes through AddNew by itself, so one
                 // that is already listed does not hold back the rest.
                 if (const auto chosen =
                         TUIFunctions::ActionBrowseForFile(Action(), {},
                                                           {.Filter = filter,
                                                            .Title = "Select File",
                                                            .OpenOptions = {TFileDialogOption::AllowMultiSelect}}))
                     for (const QString& file : chosen->split(u'\n', Qt::SkipEmptyParts))
                         AddNew(list, file);
             }},
            {"Folder...",
             [this, &list, folderTitle] {
                 // The dialog gets no starting folder. A cancelled dialog gives no value, and an
                 // empty one is stopped by AddNew.
                 if (const auto chosen = TUIFunctions::ActionBrowseForDirectory(Action(), {}, folderTitle))
                     AddNew(list, *chosen);
             }},
            {"Other...", [&list, other] {
                 if (const auto answer = HostDialogs()->InputBox(other))
                     AddNew(list, *answer);
             }}};
        // Entries of a single page, such as the default rules folder, follow the three common
        // ones.
        items.insert(items.end(), more.begin(), more.end());
        list.MenuButton("btnAdd" + list.Name(), "&Add", std::move(items));
    }
};

// Chooses what is analyzed: a project file, a list of targets, or both, since the two are bound to
// separate fields and neither disables the other.
class TFrameFxCopTargets : public TFxCopPage {
public:
    TFrameFxCopTargets() : TFxCopPage("Targets")
    {
        FileEdit("txtProjectFile", &T::ProjectFile, "Select File",
                 "FxCop Projects (*.FxCop)|*.FxCop|All files (*.*)|*.*", "FxCop")
            .Label("Project file");
        // The last braces describe the "Other..." box: title, prompt and starting text. Accepting
        // it unchanged adds "*.*" itself as a target.
        EditableList("lstTargets", &T::Targets, "Targets", "Assemblies (*.exe;*.dll)|*.exe;*.dll|All files (*.*)|*.*",
                     "Select a folder containing target assemblies", {"Other target", "Filename:", "*.*"});
    }
};

class TFrameFxCopRules : public TFxCopPage {
public:
    TFrameFxCopRules() : TFxCopPage("Rules")
    {
        // The extra menu item reaches the list through FRules, which is assigned after
        // EditableList has returned. That is early enough, as the item runs on a later click.
        FRules =
            &EditableList("lstRules", &T::Rules, "Rules", "Assemblies (*.exe;*.dll)|*.exe;*.dll|All files (*.*)|*.*",
                          "Select a folder containing rules assemblies", {"Other rule", "Filename:", "*.*"},
                          {{"Default Rules Folder", [this] {
                                // The folder is stored with the macro unexpanded, so the entry
                                // follows the FxCop folder of the options; the list's hint shows
                                // the resolved path.
                                const QString folder = "$(FxCopDir)\\Rules";
                                AddNew(*FRules, folder);
                                // The position is looked up rather than taken from the add,
                                // because AddNew adds nothing when the folder is already there. In
                                // both cases the entry ends up selected.
                                FRules->SetIndex(int(FRules->Items().indexOf(folder)));
                            }}});
        // The memo edits lines but is bound like the lists, so its lines are joined into a single
        // comma text on writing.
        Memo("memExcludeRules", CommaList(&T::ExludeRules)).Label("Exclude specific rules").Hint("one rule per line");
    }

private:
    // Null until the constructor has built the list; the menu item uses it without a test.
    TListControl* FRules = nullptr;
};

class TFrameFxCopAdditional : public TFxCopPage {
public:
    TFrameFxCopAdditional() : TFxCopPage("Directories and Imports")
    {
        // Built without EditableList: its add button opens a folder dialog directly instead of a
        // menu, and the list has no resolved hint.
        auto& folders = ListBox("lstDirectories", CommaList(&T::Directories))
                            .MultiSelect()
                            .Label("Target assemblies dependency folders");
        folders.Button("btnAddDirectories", "&Add...", [this, &folders] {
            // Browsing starts at the selected folder, or with an empty start when none is
            // selected.
            const QString start = folders.Items().value(folders.Index());
            if (const auto chosen = TUIFunctions::ActionBrowseForDirectory(Action(), start, "Select Directory");
                chosen && !chosen->isEmpty() && !folders.Items().contains(*chosen))
                folders.SetIndex(folders.Add(*chosen));
        });
        // Follows the edit rule of EditableList: cancel changes nothing, an empty answer deletes,
        // and any other answer replaces the entry and is selected.
        const auto editFolder = [&folders] {
            const int index = folders.Index();
            if (index < 0)
                return;
            if (const auto answer =
                    HostDialogs()->InputBox({"Edit value", "New value:", folders.Items().value(index)})) {
                folders.Delete(index);
                if (!answer->isEmpty())
                    folders.SetIndex(folders.Add(*answer));
            }
        };
        folders.Button("btnEditDirectories", "&Edit...", editFolder, folders.HasSelection()).OnDoubleClick(editFolder);
        folders.DeleteButton("btnDeleteDirectories", "&Delete");
        // The shared add menu lets files, folders and typed names stand together in this one list.
        EditableList(
            "lstImports", &T::ImportReports, "Import reports and projects",
            "FxCop Projects and Reports (*.FxCop;*.xml)|*.FxCop;*.xml|All files (*.*)|*.*",
            "Select a folder containing reports and/or project sto import:", {"Other imports", "File/Folder:", "*.*"});
        CheckBox("chkSearchGac", "Search global assembly cache for missing references", &T::SearchGac);
    }
};

class TFrameFxCopTypesAndMembers : public TFxCopPage {
public:
    TFrameFxCopTypesAndMembers() : TFxCopPage("Types and Members")
    {
        // The entries are names rather than paths, so adding asks for text and offers no file or
        // folder dialog.
        auto& types = ListBox("lstTypes", CommaList(&T::AnalyzeTypes)).MultiSelect().Label("Types and members");
        types.Button("btnAddTypes", "&Add...", [&types] {
            if (const auto answer = HostDialogs()->InputBox({"Add type or member to check", "Name:", "*"}))
                AddNew(types, *answer);
        });
        // The index is read before the box opens and used again after it closes, so the entry
        // shown in the box is the one that is replaced.
        const auto edit = [&types] {
            const int index = types.Index();
            if (index < 0)
                return;
            if (const auto answer = HostDialogs()->InputBox({"Edit value", "New value:", types.Items().value(index)})) {
                types.Delete(index);
                if (!answer->isEmpty())
                    types.SetIndex(types.Add(*answer));
            }
        };
        types.Button("btnEditTypes", "&Edit...", edit, types.HasSelection()).OnDoubleClick(edit);
        types.DeleteButton("btnDeleteTypes", "&Delete");
    }
};

// A position here is also the combo's index, but the action stores the text. Reordering the
// entries therefore leaves stored actions as they are, while removing one makes its culture
// unlisted.
const QStringList Cultures = {
    "",   "af", "ar", "az",  "be", "bg", "ca", "cs", "da", "de", "dv", "el", "en", "es",     "et",    "eu", "fa", "fi",
    "fo", "fr", "gl", "gu",  "he", "hi", "hr", "hu", "hy", "id", "is", "it", "ja", "ka",     "kk",    "kn", "ko", "kok",
    "ky", "lt", "lv", "mk",  "mn", "mr", "ms", "nl", "no", "pa", "pl", "pt", "ro", "ru",     "sa",    "sk", "sl", "sq",
    "sr", "sv", "sw", "syr", "ta", "te", "th", "tr", "tt", "uk", "ur", "uz", "vi", "zh-CHS", "zh-CHT"};

class TFrameFxCopOptions : public TActionPage {
public:
    TFrameFxCopOptions() : TActionPage("Options")
    {
        constexpr char xslFiles[] = "XSL files (*,xsl;*.xslt)|*.xsl;*.xslt|All files (*.*)|*.*";
        // Makes button handlers: called with a filter, it returns the function that a button runs
        // on its edit's text. The inner lambda copies the filter and the page pointer, since it
        // outlives this constructor.
        const auto browse = [this](const QString& filter) {
            return [this, filter](const QString& text) {
                return TUIFunctions::ActionBrowseForFile(Action(), text, {.Filter = filter, .Title = "Select File"});
            };
        };
        Group("Files && directories");
        Edit("txtOutputFilename", &T::OutputFilename)
            .Button(browse("Report files (*.xml)|*.xml|All files (*.*)|*.*"))
            .Label("Output filename:")
            .Hint("<file> is the name of the file for the analysis report, saved in XML format");
        Edit("txtPlatformFolder", &T::PlatformFolder)
            .Button([this](const QString& text) -> std::optional<QString> {
                // The edit's current text is the starting folder. An empty result is turned into
                // no value, so that it counts as a cancelled dialog.
                const auto chosen = TUIFunctions::ActionBrowseForDirectory(
                    Action(), text,
                    "Select the folder containing the mscorlib.dll used when compiling the target assemblies:");
                return chosen && !chosen->isEmpty() ? chosen : std::nullopt;
            })
            .Label("Platform folder:")
            .Hint("<directory> is the name of the directory that contains the platform assemblies");
        Edit("txtTransformationXSL", &T::TransformationXSL)
            .Button(browse(xslFiles))
            .Label("Transformation XSL:")
            .Hint("<xsl> is the name of the XSL file to use");
        Edit("txtOutXSL", &T::OutXSL)
            .Button(browse(xslFiles))
            .Label("Out XSL file (referenced by the xml-stylesheet processing instruction in the analysys report):");
        Group("Options");
        CheckBox("chkCaptureOutput", "Capture output", &T::CaptureOutput);
        CheckBox("chkSummaryReport", "Include summary report in output", &T::SummaryReport);
        CheckBox("chkUpdateProjectFile", "Update project file", &T::UpdateProjectFile);
        CheckBox("chkVerbose", "Verbose", &T::VerboseReport);
        CheckBox("chkApplyXSL", "Apply XSL tranformation to the analysis report", &T::ApplyXSLToReport);
        CheckBox("chkIgnoreGenerated", "Ignore generated code", &T::IgnoreGenerated);
        // A culture that the list lacks shows no choice and is written back empty.
        auto& culture = DropDown("cbCulture", {}, Cultures).Label("Spelling culture:");
        // A stored "de" is found at index 9 and written back as "de"; an unlisted "nb" gives index
        // -1.
        Bind(
            &T::Culture, [&culture](const QString& stored) { culture.SetIndex(int(Cultures.indexOf(stored))); },
            [&culture] { return culture.Text(); });
    }
};

} // namespace

void RegisterFxCopPages()
{
    // The page classes sit in an unnamed namespace, so this registration is their one link to the
    // rest of the program.
    RegisterPages<TJQFxCopAction, TFrameFxCopTargets, TFrameFxCopRules, TFrameFxCopAdditional,
                  TFrameFxCopTypesAndMembers, TFrameFxCopOptions>();
}

} // namespace Quillax
