#pragma once

// How the script page shows and edits each kind of item of the scripted FTP action: its add button, its cells in the
// grid and the fields of its dialog.

#include "PlugIns/Internet/Ftp/Script/FtpScriptItems.h"

#include <functional>

namespace Quillax {

struct TFtpScriptItemKind {
    /// A field of the item that one of the dialog's two edits shows.
    using TField = std::function<QString&(TFTPScriptItem&)>;

    const TClassInfo* Type;
    QString ButtonName;
    QString ButtonCaption;
    /// The cells of a row that a button has just added.
    QString NewItemCell;
    QString NewDescription;
    /// The cells of a stored item.
    QString ItemCell;
    std::function<QString(TFTPScriptItem&)> Description;

    /// Empty: no dialog.
    QString DialogCaption;
    QString RemoteLabel;
    TField Remote;
    /// Empty: the local row is hidden.
    QString LocalLabel;
    TField Local;
    bool LocalBrowse = false;
    bool CompareFileSize = false;

    bool IsKindOf(const TFTPScriptItem& item) const { return &item.ClassInfo() == Type; }
};

/// In the order of the page's add buttons.
const std::vector<TFtpScriptItemKind>& FtpScriptItemKinds();
/// Raises for an item of no known kind.
const TFtpScriptItemKind& FtpScriptItemKindOf(const TFTPScriptItem& item);

} // namespace Quillax
