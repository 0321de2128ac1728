/*
 * Lets the user pick a folder or a file in a modal dialog. The browser's item and folder handlers
 * both store the chosen path in FSelection and refresh the dialog, whose label reads that field.
 * The wrapper function copies the path back once the dialog closes, whatever the answer.
 */
#include "Forms/Design/SelectFileOrDirectory.h"

#include "Core/Design/Widgets.h"
#include "Forms/Design/FolderBrowser.h"
#include "Platform/Files/PathText.h"

#include <QAbstractItemView>
#include <QFocusEvent>

namespace Quillax {

TJQSelectFileOrDirectory::TJQSelectFileOrDirectory(QWidget* owner, const QString& caption, const QString& selection,
                                                   const QString& fileSpec)
    : TFormDialog(caption, owner), FSelection(selection)
{
    resize(640, 420);
    AddHelpButton();
    auto* browser = new TFolderBrowser;
    browser->SetFileSpec(fileSpec);
    // Comes before the handlers below are attached, so that opening the starting folder cannot
    // replace the selection passed in.
    browser->SetFolder(ExtractFilePath(selection));
    Custom("browser", browser);
    LiveLabel("lblSelection", [this] { return EscapeAmpersands(FSelection); }).Label("Selection : ");

    const auto select = [this](const QString& path) {
        FSelection = path;
        Refresh();
    };
    browser->OnItem = [select](const TFolderBrowser::TItem& item) { select(item.Path); };
    browser->OnFolder = [select, browser] { select(browser->Folder()); };
    // Only the user's move to the tree counts, not the one that opening the dialog or coming back to it makes.
    FilterEvents(browser->Tree(), [browser](QEvent& event) {
        // Mouse, Tab and Backtab are Qt's lowest focus reasons; window activation and a plain
        // setFocus() rank above them and leave the selection alone.
        if (event.type() == QEvent::FocusIn && static_cast<QFocusEvent&>(event).reason() <= Qt::BacktabFocusReason)
            browser->OnFolder();
        return false;
    });
    browser->FileList()->setFocus();
}

bool SelectFileOrDirectory(const QString& caption, QString& selection, const QString& fileSpec)
{
    TJQSelectFileOrDirectory dialog(nullptr, caption, selection, fileSpec);
    const bool confirmed = dialog.ShowModal();
    selection = dialog.Selection();
    return confirmed;
}

} // namespace Quillax
