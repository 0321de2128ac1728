#include "PlugIns/FileAndMiscPackage/Directories/Sweep.h"

#include "Core/ActionBase/Action.h"
#include "Platform/Files/FileStatus.h"

namespace Quillax {

void AwaitRetry(TJQAction& action, int errorCode, unsigned milliseconds)
{
    action.LogWarning(SysErrorMessage(errorCode) + " : Retrying..");
    action.Sleep(milliseconds);
}

TTreeDeletion PatientDeletion(TJQAction& action, bool enableDelay)
{
    TTreeDeletion how;
    how.BeforeRemovingFolder = [&action, enableDelay](const TPath&) {
        if (enableDelay)
            action.Sleep(RemovalDelay);
    };
    how.ShouldRetry = [&action](const TPath& folder, int errorCode, int attempt) {
        if (attempt == 1) {
            AwaitRetry(action, errorCode, 1000);
            return true;
        }
        // A folder that has gone meanwhile is no failure, which one more attempt finds out.
        action.Sleep(100);
        return attempt == 2 && !EntryExists(folder);
    };
    return how;
}

} // namespace Quillax
