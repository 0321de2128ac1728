#pragma once

#include "Core/Design/Dialog.h"
#include "Forms/Design/FolderBrowser.h"
#include "Forms/FileSelections.h"

namespace Quillax {

class TSelectionView;

/// Edits a list of file selections: `Initialise`, `ShowModal` and, on OK, `GetFileSelections`.
class TFrmFileSelections : public TFormDialog {
public:
    explicit TFrmFileSelections(QWidget* owner = nullptr);
    ~TFrmFileSelections() override;

    void Initialise(const TFileSelectionList& selections) { FSelections = selections; }
    TFileSelectionList GetFileSelections() const { return FSelections; }
    /// The box "Show Hidden Files and Directories".
    TCheckControl& ShowHidden() const { return *FShowHidden; }

    /// Remembers the folder for the next time.
    void accept() override;

private:
    // FileSelectionsLayout.cpp
    QWidget* NewToolBar();
    void AddViewButtons(QLayout& bar);
    void AddFields();
    void AddCommands();
    bool CanAdd() const;
    bool CanUpdate() const;
    bool CanRemove() const;
    bool FileListHasFocus() const;

    /// A folder recurses, and keeps its path in the output tree; a file goes to the top.
    static TFileSelection SelectionOf(const TFolderBrowser::TItem& item);
    void FillView();
    /// What the fields describe.
    TFileSelection Fields() const;
    void ShowFields(const TFileSelection& selection);
    void ShowTreeFolder();
    void ShowSelectedRow();
    bool ValidateFields();

    void AddFromFields();
    void AddBrowserItems(Qt::KeyboardModifiers held);
    void AddFilesOf(const QString& folder, bool recurse);
    void Append(const TFileSelection& selection);
    void RemoveRow(int row);
    void RemoveSelected();
    void UpdateSelected();
    void Load();
    void Save();

    TFileSelectionList FSelections;
    TFolderBrowser* FBrowser;
    TSelectionView* FView;
    TCheckControl* FShowHidden = nullptr;
    TEditControl* FPath = nullptr;
    TEditControl* FSpec = nullptr;
    TEditControl* FDestination = nullptr;
    TCheckControl* FRecurse = nullptr;
    TCheckControl* FIsRegExpr = nullptr;
    /// The fields describe a folder, so the file spec and the two boxes are enabled.
    bool FIsFolder = true;
    /// The fields as they were last filled.
    TFileSelection FFilled;
    QMetaObject::Connection FFocusWatch;
};

/// True, with the list replaced, for OK.
bool EditFileSelections(TFileSelectionList& selections);

} // namespace Quillax
