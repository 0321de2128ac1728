#pragma once

#include "Core/Design/Dialog.h"
#include "PlugIns/Internet/Design/Ftp/Script/FtpScriptItemKinds.h"

namespace Quillax {

/// Edits one item of the scripted FTP action: a remote field and, for some kinds, a local one, with the two flags
/// that every item has. Each edit's hint shows its text expanded through the action.
class TFTPItemEditForm : public TFormDialog {
public:
    TFTPItemEditForm(QWidget* owner, TRef<const IStringExpand> expander, const TFtpScriptItemKind& kind);

    /// True when the item took the dialog's values.
    bool EditItem(TFTPScriptItem& item);

private:
    std::optional<QString> BrowseLocal(const QString& current);

    const TFtpScriptItemKind& FKind;
    TEditControl* FRemote = nullptr;
    TEditControl* FLocal = nullptr;
    TCheckControl* FIgnoreError = nullptr;
    TCheckControl* FEnabled = nullptr;
    TCheckControl* FCompare = nullptr;
};

} // namespace Quillax
