/*
 * Keeps a list of selections and the rows that show it in step while the user adds, changes and
 * removes entries. A row finds its selection by a key of selection text and destination, so adding
 * and removing work on FSelections and FView together. The fields sit between browser and list: a
 * click on either side fills them through ShowFields or ShowTreeFolder, and AddFromFields and
 * UpdateSelected read them back through Fields. FFilled holds what was last put in, to tell the
 * user's edits from it. The caller's list changes only on OK, in EditFileSelections.
 */
#include "Forms/Design/FileSelectionsForm.h"

#include "Core/Design/Widgets.h"
#include "Forms/Design/SelectionView.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/PathText.h"
#include "Platform/Storage/Registry.h"

namespace Quillax {

namespace {

// accept writes "LastPath" under this key, and FillView reads it back.
const char* const SettingsKey = R"(\Software\Quillax\Quellbrook\8.0\Options\CDBurner)";
const char* const ListFilter = "Text (*.txt)|*.txt";

/// "/data/a" is "\data\a" in the output tree.
QString DestinationOf(QString path)
{
    return path.replace(u'/', u'\\');
}

// Gives the message for the user, or an empty string if the destination will do: "data\a" fails
// for its start, "\a:b" for the colon.
QString ProblemWith(const QString& destination)
{
    if (!destination.startsWith(u'\\'))
        return R"(The destination must start with a "\")";
    const QStringView forbidden = u"/:*?\"<>|";
    if (std::ranges::find_first_of(destination, forbidden) != destination.end())
        return R"(The destination directory can't contain the following characters:  / : * ? " < > |)";
    return {};
}

} // namespace

TFileSelection TFrmFileSelections::SelectionOf(const TFolderBrowser::TItem& item)
{
    TFileSelection selection;
    selection.Path = item.Path;
    selection.IsFolder = selection.Recurse = item.IsFolder;
    selection.Size = item.Size;
    if (item.IsFolder)
        selection.Destination = DestinationOf(item.Path);
    return selection;
}

// Runs for the first filling and again after a load, so a load also takes the browser back to the
// folder last accepted. The first row is selected last, once the rows are there.
void TFrmFileSelections::FillView()
{
    FView->Clear();
    for (const TFileSelection& selection : FSelections)
        FView->AddRow(selection);
    if (const auto key = TRegistryKey::Open(HKEY_CURRENT_USER, SettingsKey))
        if (const auto lastPath = key->Find("LastPath"))
            FBrowser->SetFolder(lastPath->Text);
    FView->SelectRow(0);
    Refresh();
}

TFileSelection TFrmFileSelections::Fields() const
{
    TFileSelection selection;
    selection.Path = FPath->Text();
    selection.SetRegExprPattern(FSpec->Text());
    // No control shows this one; it is what ShowFields or ShowTreeFolder last set.
    selection.IsFolder = FIsFolder;
    selection.Recurse = FRecurse->IsChecked();
    selection.IsRegExpr = FIsRegExpr->IsChecked();
    selection.Destination = FDestination->Text();
    return selection;
}

void TFrmFileSelections::ShowFields(const TFileSelection& selection)
{
    FIsFolder = selection.IsFolder;
    FPath->SetText(selection.Path);
    FSpec->SetText(selection.GetRegExprPattern());
    FRecurse->SetChecked(selection.Recurse);
    FIsRegExpr->SetChecked(selection.IsRegExpr);
    FDestination->SetText(selection.Destination);
    // CanUpdate compares the fields with this copy, so it has to be taken whenever they are
    // filled.
    FFilled = selection;
    Refresh();
}

// Unlike a folder picked in the file list, one from the tree gets the root "\" as its destination,
// and the two boxes keep their state.
void TFrmFileSelections::ShowTreeFolder()
{
    FIsFolder = FFilled.IsFolder = true;
    FFilled.Path = FBrowser->Folder();
    FFilled.SetRegExprPattern({});
    FFilled.Destination = "\\";
    FPath->SetText(FFilled.Path);
    FSpec->SetText(FFilled.GetRegExprPattern());
    FDestination->SetText(FFilled.Destination);
    Refresh();
}

// With several rows selected, the first fills the fields. With none they stay as they are, but the
// buttons still need the refresh.
void TFrmFileSelections::ShowSelectedRow()
{
    if (const std::vector<int> rows = FView->SelectedRows(); !rows.empty()) {
        const auto [text, destination] = FView->KeyAt(rows.front());
        if (const TFileSelection* selection = FSelections.FindSelection(text, destination))
            ShowFields(*selection);
    }
    Refresh();
}

bool TFrmFileSelections::ValidateFields()
{
    // Filled in before the check, which would refuse an empty destination.
    if (FDestination->Text().isEmpty())
        FDestination->SetText("\\");
    const QString problem = ProblemWith(FDestination->Text());
    if (!problem.isEmpty())
        ShowMessage("Unable to add/modify selection: \r\n\r\n" + problem, TMessageIcon::Error);
    return problem.isEmpty();
}

void TFrmFileSelections::Append(const TFileSelection& selection)
{
    // The view decides: a row it refuses must not reach the list either, or the two would differ.
    if (FView->AddRow(selection))
        FSelections.AddSelection(selection);
}

void TFrmFileSelections::AddFromFields()
{
    // The old count serves as the index of the new row: with 3 rows before, the added one is row
    // 3.
    const int before = FView->RowCount();
    if (ValidateFields())
        Append(Fields());
    if (FView->RowCount() > before)
        FView->SelectRow(before);
}

// With Ctrl held, a folder stands for the files in it, subfolders included unless Shift is held
// too. Without Ctrl it is added as one recursing selection.
void TFrmFileSelections::AddBrowserItems(Qt::KeyboardModifiers held)
{
    const int before = FView->RowCount();
    for (const TFolderBrowser::TItem& item : FBrowser->SelectedItems())
        if (item.IsFolder && held.testFlag(Qt::ControlModifier))
            AddFilesOf(item.Path, !held.testFlag(Qt::ShiftModifier));
        else
            Append(SelectionOf(item));
    if (FView->RowCount() > before)
        FView->SelectRow(FView->RowCount() - 1);
}

void TFrmFileSelections::AddFilesOf(const QString& folder, bool recurse)
{
    TStrings files;
    TFileSelection::ProcessFolder(files, folder, "*", recurse, false, true);
    for (const QString& file : files) {
        TFileSelection selection;
        selection.Path = file;
        selection.Size = SizeInKilobytes(FindStatus(file).value_or(TFileStatus()).Size);
        // "/data/a/x.txt" is cut after its last slash and goes to "\data\a\".
        selection.Destination = DestinationOf(file.left(file.lastIndexOf(u'/') + 1));
        Append(selection);
    }
}

void TFrmFileSelections::RemoveRow(int row)
{
    const auto [text, destination] = FView->KeyAt(row);
    // A loaded list may hold a selection twice, behind one row.
    while (FSelections.FindSelection(text, destination))
        FSelections.DeleteSelection(text, destination);
    FView->DeleteRow(row);
}

void TFrmFileSelections::RemoveSelected()
{
    // The rows are noted first, because clearing the selection loses them. Going from the back
    // keeps the indexes good: of rows 1 and 3, row 3 goes first, while the other way round it
    // would have moved to 2.
    const std::vector<int> rows = FView->SelectedRows();
    FView->clearSelection();
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        RemoveRow(*row);
    FView->SelectRow(0);
}

void TFrmFileSelections::UpdateSelected()
{
    if (!ValidateFields() || FView->SelectedRows().size() != 1)
        return;
    // Fields and old key are read before any row is removed, since both depend on the row that is
    // selected now.
    const TFileSelection fields = Fields();
    const TSelectionView::TKey oldKey = FView->KeyAt(FView->SelectedRows().front());
    const TSelectionView::TKey newKey{fields.GetSelection(), fields.Destination};

    // Rows find their selections by key, so no two may have the same: the updated one takes the other's place.
    for (int row = FView->RowCount() - 1; row >= 0 && newKey != oldKey; --row)
        if (FView->KeyAt(row) == newKey)
            RemoveRow(row);

    if (TFileSelection* selection = FSelections.FindSelection(oldKey.first, oldKey.second)) {
        *selection = FFilled = fields;
        // The index is asked for again, since removing a row above moves this one up, say from 3
        // to 2.
        FView->SetRow(FView->SelectedRows().front(), fields);
    }
    // A twin that was hidden behind the row needs one of its own now.
    if (const TFileSelection* twin = FSelections.FindSelection(oldKey.first, oldKey.second))
        FView->AddRow(*twin);
}

void TFrmFileSelections::Load()
{
    const auto choice = HostDialogs()->ChooseFile({.Filter = ListFilter});
    if (!choice)
        return;
    try {
        // The new list is complete before it is assigned, so a file that fails to load leaves the
        // present selections as they were.
        FSelections = TFileSelectionList(choice->Files.front());
    } catch (const std::exception& error) {
        return ShowMessage("Error loading selections: " + MessageOf(error), TMessageIcon::Error);
    }
    FillView();
    ShowMessage("Selections Loaded.", TMessageIcon::Information);
}

void TFrmFileSelections::Save()
{
    const auto choice = HostDialogs()->ChooseFile(
        {.Filter = ListFilter, .Options = {TFileDialogOption::OverwritePrompt}, .ForSaving = true});
    if (!choice)
        return;
    // Writes the list as it stands; edits in the fields count only after Add or Update.
    FSelections.SaveSelectionsToFile(choice->Files.front());
    ShowMessage("Selections Saved.", TMessageIcon::Information);
}

void TFrmFileSelections::accept()
{
    // The edits must not be lost because the folder cannot be remembered.
    RunGuarded(
        [this] { TRegistryKey::Create(HKEY_CURRENT_USER, SettingsKey).WriteString("LastPath", FBrowser->Folder()); });
    TFormDialog::accept();
}

bool EditFileSelections(TFileSelectionList& selections)
{
    // The form works on a copy, so Cancel leaves the caller's list untouched.
    TFrmFileSelections form;
    form.Initialise(selections);
    if (!form.ShowModal())
        return false;
    selections = form.GetFileSelections();
    return true;
}

} // namespace Quillax
