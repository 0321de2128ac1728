#pragma once

#include "Core/Interfaces/Forward.h"

#include <optional>
#include <vector>

namespace Quillax {

enum class TJQExceptionBlockType { ebNone, ebTry, ebCatch, ebFinally };

/// Which action failed, and why.
struct TActionFailure {
    QString ActionID;
    int ActionInstance = 0;
    QString Description;
    QString Errors;
};

/// Something that leaves the actions around it, and has to pass through their Finally blocks on its way.
struct TUnwind {
    /// When two meet in a Finally block, the one that is further down this list goes on.
    enum class TKind { ExitLoop, ExitList, Failure, Stop };

    TKind Kind;
    TActionFailure Failure = {};
    bool StopResult = false;
    /// The Exit Loop action, and the loop that it leaves.
    TRef<TJQAction> ExitLoopAction = {};
    TRef<TJQAction> Loop = {};
};

/// One running Try construct: its actions, the block that it is in, and what is waiting to leave it.
class TJQExceptionFrame {
public:
    explicit TJQExceptionFrame(const TRef<TJQAction>& tryAction);

    /// Any but the first may be null.
    const TRef<TJQAction>& GetTryAction() const { return FTryAction; }
    const TRef<TJQAction>& GetCatchAction() const { return FCatchAction; }
    const TRef<TJQAction>& GetFinallyAction() const { return FFinallyAction; }
    const TRef<TJQAction>& GetEndAction() const { return FEndAction; }
    const std::optional<TUnwind>& GetPending() const { return FPending; }

    /// Notes that one of the construct's own actions is about to run. False for any other action.
    bool StartBlock(TJQAction& action);
    /// The action of the construct that has to run now: the Try again, the Catch, the Finally or the End.
    TRef<TJQAction> Handle(const TUnwind& unwind);

private:
    TRef<TJQAction> HandleFailureOfTryBlock(const TActionFailure& failure);
    void KeepPending(const TUnwind& unwind);

    TRef<TJQAction> FTryAction;
    TRef<TJQAction> FCatchAction;
    TRef<TJQAction> FFinallyAction;
    TRef<TJQAction> FEndAction;
    TJQExceptionBlockType FCurrentBlock = TJQExceptionBlockType::ebNone;
    std::optional<TUnwind> FPending;
};

/// The Try constructs that one action list is in.
class TJQActionExceptionBlockStack {
public:
    /// To be told of every action before it runs. False for a Catch, Finally or End whose Try has not run.
    bool Enter(const TRef<TJQAction>& action);
    /// Ends the innermost construct, and answers what was waiting to leave it.
    std::optional<TUnwind> Pop();
    /// The action at which the innermost construct in the way takes over; null when none is in the way.
    TRef<TJQAction> Unwind(const TUnwind& unwind);

    int Depth() const { return int(FFrames.size()); }
    bool HasPendingFailure() const;
    void Clear();

private:
    std::vector<TJQExceptionFrame> FFrames;
};

/// The neighbours that count in a Try construct, which are the enabled ones that are no comments. Null at the ends.
TRef<TJQAction> NextBlockSibling(const TJQAction& action);
TRef<TJQAction> PreviousBlockSibling(const TJQAction& action);

} // namespace Quillax
