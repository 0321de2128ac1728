#include "Forms/Design/FileAndDirListFrame.h"

#include "Core/Design/Widgets.h"
#include "Platform/Files/PathText.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace Quillax {

TFilesAndDirListFrame::TFilesAndDirListFrame(const QString& pageName, const TTextBinding& entries)
    : TActionPage(pageName), FHeading(Group("Exclude Files", "lblHeading")), FEntries(ListBox("lbEntries", entries))
{
    auto* icon = new QLabel;
    icon->setPixmap(style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(16));
    static_cast<QBoxLayout*>(FHeading.Widget()->layout())->insertWidget(0, icon);

    FEntries.MultiSelect()
        .Button("btnAdd", "Add", {})
        .Button(
            "btnEdit", "Edit", [this] { EditEntry(); }, FEntries.HasSelection())
        .DeleteButton();
    AttachMenu(findChild<QPushButton*>("btnAdd"), [this]() -> std::vector<TFormMenuItem> {
        return {{FFileMultiSel ? "Files..." : "File...", [this] { AddFiles(); }, [this] { return AllowFiles; }},
                {"Folder...", [this] { AddFolder(); }, [this] { return AllowFolders; }},
                {"Other...", [this] { AddOther(); }, [this] { return AllowOther; }}};
    });
}

void TFilesAndDirListFrame::SetupDialog(const QString& heading, const QString& defaultOtherWildCard,
                                        const QString& defaultFolderWildCard)
{
    SetHeading(heading);
    DefOtherWld = defaultOtherWildCard;
    DefFolderWld = defaultFolderWildCard;
}

void TFilesAndDirListFrame::SetFileMultiSel(bool value)
{
    FFileMultiSel = value;
}

void TFilesAndDirListFrame::AddFiles()
{
    TFileRequest request{.Filter = FFileSpec};
    request.Options.Include(TFileDialogOption::AllowMultiSelect, FFileMultiSel);
    if (const auto choice = HostDialogs()->ChooseFile(request))
        for (const QString& file : choice->Files)
            AddChecked(file);
}

void TFilesAndDirListFrame::AddFolder()
{
    const auto folder = FolderPrompt("Select a folder")({});
    if (!folder)
        return;
    const QString entry = IncludeTrailingPathDelimiter(*folder) + DefFolderWld;
    if (!FEntries.Items().contains(entry))
        FEntries.Add(entry);
}

void TFilesAndDirListFrame::AddOther()
{
    if (const auto entry = InputPrompt("Other Filespec", "Filespec:")(DefOtherWld); entry && !entry->isEmpty())
        AddChecked(*entry);
}

void TFilesAndDirListFrame::AddChecked(QString entry)
{
    // The check may turn the entry into one that is there already.
    if (!FEntries.Items().contains(entry) && CheckFileName(entry) && !FEntries.Items().contains(entry))
        FEntries.Add(entry);
}

void TFilesAndDirListFrame::EditEntry()
{
    const int index = FEntries.Index();
    auto entry = InputPrompt("Edit value", "New value:")(FEntries.Items().value(index));
    if (!entry || !CheckFileName(*entry))
        return;
    FEntries.Delete(index);
    if (!entry->isEmpty())
        FEntries.SetIndex(FEntries.Add(*entry));
}

} // namespace Quillax
