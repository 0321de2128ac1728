#include "Core/Utils/Diagnostics.h"

#include <mutex>

namespace Quillax {
namespace {

std::mutex LoggerMutex;
TRef<ILogger> Logger;

} // namespace

TRef<ILogger> TDiagnostics::GetLog()
{
    const std::lock_guard lock(LoggerMutex);
    if (!Logger)
        Logger = Create<TNullLogger>();
    return Logger;
}

void TDiagnostics::SetLog(TRef<ILogger> logger)
{
    // The old logger is released outside the lock, with the parameter.
    const std::lock_guard lock(LoggerMutex);
    Logger.swap(logger);
}

} // namespace Quillax
