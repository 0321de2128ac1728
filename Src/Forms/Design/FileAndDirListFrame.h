#pragma once

#include "Core/Design/Page.h"

namespace Quillax {

/// The base of the pages that edit a list of files, folder masks and free wildcards:
///
///     TExcludeDirFrame() : TFilesAndDirListFrame("Exclude Dirs", &TAction::ExcludeDirs)
///     {
///         SetupDialog("Exclude Directories", "*.*", "");
///         AllowFiles = false;
///     }
class TFilesAndDirListFrame : public TActionPage {
public:
    explicit TFilesAndDirListFrame(const QString& pageName = "Unknown", const TTextBinding& entries = {});

    /// What the "Other..." box starts with.
    QString DefOtherWld = "*.*";
    /// Appended to a chosen folder.
    QString DefFolderWld = "*.*";
    bool AllowFolders = true;
    bool AllowOther = true;
    bool AllowFiles = true;

    void SetupDialog(const QString& heading, const QString& defaultOtherWildCard, const QString& defaultFolderWildCard);
    void SetHeading(const QString& text) { FHeading.SetCaption(text); }
    void SetFileMultiSel(bool value);
    /// The file dialog's filter.
    void SetFileSpec(const QString& filter) { FFileSpec = filter; }

protected:
    /// May change an entry, other than a chosen folder, before it goes into the list; false rejects it.
    virtual bool CheckFileName(QString& /*entry*/) { return true; }
    TListControl& Entries() const { return FEntries; }

private:
    void AddFiles();
    void AddFolder();
    void AddOther();
    void AddChecked(QString entry);
    void EditEntry();

    TPanelControl& FHeading;
    TListControl& FEntries;
    QString FFileSpec = "All files (*.*)|*.*";
    bool FFileMultiSel = true;
};

} // namespace Quillax
