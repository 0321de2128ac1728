#pragma once

#include "Core/Interfaces/Forward.h"
#include "Core/Process/ReturnCodes.h"
#include "Runner/Arguments.h"

namespace Quillax {

struct TRunReport {
    TReturnCode Code = TReturnCode::Ok;
    /// Whether the log holds this run.
    bool HasStarted = false;
};

/// Runs the lists to their end, printing the run and its summary. The first interrupt stops the run and the second
/// terminates its action. The log is complete when it returns.
TRunReport RunInConsole(const TRef<IJQApplicationInstance>& application, const QStringList& targetIDs,
                        const TArguments& arguments);

} // namespace Quillax
