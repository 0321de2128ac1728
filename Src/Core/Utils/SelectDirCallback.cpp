/*
 * Centres a folder dialog and selects its starting folder when it opens, and keeps it open with an
 * error after an invalid name.
 */
#include "Core/Utils/SelectDirCallback.h"

namespace Quillax {

int TSelectDirCallback::SelectDirCB(IFolderDialog& dialog, int notification, const QString& typedName) const
{
    if (notification == ValidateFailed) {
        dialog.ShowError("\"" + typedName + "\" is an invalid path");
        return 1;
    }
    if (notification == Initialized) {
        // A 400 by 300 dialog on a 1000 by 700 monitor moves to (300, 200).
        const QSize room = dialog.MonitorSize() - dialog.DialogSize();
        dialog.MoveTo({room.width() / 2, room.height() / 2});
        if (!FDirectory.isEmpty())
            dialog.SelectFolder(FDirectory);
    }
    return 0;
}

} // namespace Quillax
