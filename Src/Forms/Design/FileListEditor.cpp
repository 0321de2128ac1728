/*
 * Puts chosen or typed file names into the memo: the browse button fills the edit box, as comma
 * text for several files, and "+" splits that text and appends the names to the lines already
 * there.
 */
#include "Forms/Design/FileListEditor.h"

#include "Forms/Design/ExpandedHint.h"

namespace Quillax {

namespace {

/// Comma text, but for a single name that cannot be mistaken for it.
std::optional<QString> BrowseForFiles(const QString&)
{
    const auto choice = HostDialogs()->ChooseFile(
        {.Title = "Select Files", .Filter = AllFilesFilter, .Options = {TFileDialogOption::AllowMultiSelect}});
    if (!choice)
        return {};
    const QStringList& files = choice->Files;
    return files.size() == 1 && !files.front().contains(u',') ? files.front() : TStrings(files).CommaText();
}

} // namespace

TFileListEditor::TFileListEditor(QWidget* owner, TRef<const IStringExpand> expander)
    : TFormDialog("File List", owner), FAdd(Edit("txtAdd")), FFiles(Memo("txtFiles"))
{
    SetExpander(std::move(expander));
    AddHelpButton();
    // A comma decides how the text is read, so "a.txt,b.txt" becomes two lines while "my file.txt"
    // stays one name with its space.
    const auto append = [this](const QString& text) {
        const TStrings names = text.contains(u',') ? TStrings::FromCommaText(text) : TStrings::FromText(text);
        FFiles.SetLines(FFiles.Lines() + names.Lines());
        return text;
    };
    FAdd.Button(BrowseForFiles).Button(append, "+").ButtonHint("Add File To List");
    ShowExpandedHint(*this, FAdd);
}

} // namespace Quillax
