#pragma once

#include "Core/Interfaces/Forward.h"
#include "Core/Process/ReturnCodes.h"
#include "Runner/Arguments.h"
#include "Runner/CoreSession.h"

namespace Quillax {

struct TRunReport {
    TReturnCode Code = TReturnCode::Ok;
    /// Whether the log holds this run.
    bool HasStarted = false;
};

/// Runs the lists to their end, printing the run and its summary. The first interrupt stops the run and the second
/// terminates its action. The log is complete when it returns. A shipped package that failed to load when first
/// needed fails the run, whatever its actions did, as it ends the program with the package error.
TRunReport RunInConsole(const TRef<IJQApplicationInstance>& application, const QStringList& targetIDs,
                        const TArguments& arguments, const TCoreSession& core);

} // namespace Quillax
