#pragma once

// What the runner asks of the actions that steer a run. Whatever is on its way out of a try block (a failure, a stop,
// an exit) is kept by the runner's frame, not by these actions.

#include "Core/Interfaces/Forward.h"
#include "Platform/Base/Object.h"

namespace Quillax {

class IJQTryAction : public virtual IInterface {};

class IJQCatchAction : public virtual IInterface {
public:
    /// Whether the try block has failed, so that the children are to run.
    virtual void SetException(bool occurred) = 0;
    virtual bool GetException() const = 0;
    virtual void SetErrors(const QString& errorActionDescription, const QString& errors) = 0;
};

class IJQFinallyAction : public virtual IInterface {};

class IJQEndAction : public virtual IInterface {
public:
    /// The failure that is leaving the construct, which the action then reports as its own; empty when there is none.
    virtual void StoreErrors(const QString& errorActionDescription, const QString& errors) = 0;
};

class IJQExitLoopAction : public virtual IInterface {
public:
    /// The nearest enclosing loop; null when there is none.
    virtual TRef<TJQAction> GetLoopAction() const = 0;
    /// Ends that loop, and answers the action that follows it. The runner asks once the Finally blocks on the way have
    /// run, because a failure in one of them calls the exit off.
    virtual TRef<TJQAction> LeaveLoop(IJQActionContext& context) = 0;
};

class IJQAsyncGroupAction : public virtual IInterface {
public:
    /// Whether a branch of the group's last execution stopped the run.
    virtual bool GetBuildStopped() const = 0;
};

class IJQRunActionListAction : public virtual IInterface {
public:
    /// The target ID of the list to call.
    virtual QString GetActionListID() const = 0;
    virtual void SetActionListID(const QString& targetID) = 0;
    virtual void SetErrorsInfo(const QString& errors, const QString& errorActionDescription) = 0;
};

class IJQIncludeProjectAction : public virtual IInterface {
public:
    /// The project file, expanded as far as it can be.
    virtual QString GetProjectFileName() = 0;
};

} // namespace Quillax
