#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

class TRunningProcess;

/// Asks a process to end and, if wanted, kills it when it takes too long.
class TJQCloseProcessAction : public TJQAction {
    QUILLAX_CLASS(TJQCloseProcessAction, TJQAction);

public:
    TJQCloseProcessAction() { SetCanTerminate(true); }

    QString ProcessID;
    unsigned ProcessIDInt = 0; ///< What the last run made of `ProcessID`.
    bool Timeout = false;
    int TimeoutLimit = 3; ///< In seconds.
    /// Changes only the texts: either request is SIGTERM.
    bool SendWMClose = false;

    QString GetFormattedDescription() const override;

protected:
    bool Execute() override;

private:
    bool Close(const TRunningProcess& process);
};

} // namespace Quillax
