/*
 * Sums clock time over pairs of Start and Stop, and keeps the single TQuillaxDebug that ZQDebug
 * returns.
 */
#include "Core/Utils/DebugTiming.h"

namespace Quillax {

void TAccumilativeStopWatch::Start()
{
    FStartedAt = TClock::Now();
}

void TAccumilativeStopWatch::Stop()
{
    FElapsed += TClock::Now() - FStartedAt;
    ++FSectionsCounted;
}

void TAccumilativeStopWatch::Reset()
{
    FElapsed = {};
    FSectionsCounted = 0;
}

std::int64_t TAccumilativeStopWatch::GetAccumilativeElapsedMilliseconds() const
{
    // Cuts to whole milliseconds only after summing, so shorter sections still add up.
    return std::chrono::duration_cast<TMilliseconds>(FElapsed).count();
}

TQuillaxDebug& ZQDebug()
{
    static TQuillaxDebug debug;
    return debug;
}

} // namespace Quillax
