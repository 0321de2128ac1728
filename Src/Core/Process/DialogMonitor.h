#pragma once

#include "Platform/Base/Object.h"

namespace Quillax {

enum class TDialogState {
    None,
    Closed,    ///< A dialog was closed.
    Terminated ///< It would not close. Set before the child is killed, so that the runner can report why.
};

/// Watches a child for a dialog that waits for a user who is not there.
class IJQDialogMonitor : public virtual IInterface {
public:
    /// True until the child is seen to end.
    virtual bool GetIsMonitoring() const = 0;
    virtual TDialogState GetDialogState() const = 0;
    /// The texts of the last dialog that was handled, one a line.
    virtual QString GetDialogText() const = 0;
};

TRef<IJQDialogMonitor> CreateDialogMonitor(int processID);

} // namespace Quillax
