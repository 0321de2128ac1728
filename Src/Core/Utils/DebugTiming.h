#pragma once

// Stopwatches for timing sections of code. The facility is switched off: those that it hands out measure nothing.

#include "Platform/Threads/Clock.h"

#include <QString>

#include <cstdint>

namespace Quillax {

/// Adds up the time between each `Start` and its `Stop`.
class TAccumilativeStopWatch {
public:
    explicit TAccumilativeStopWatch(int index) : FIndex(index) {}
    virtual ~TAccumilativeStopWatch() = default;

    virtual void Start();
    virtual void Stop();
    virtual void Reset();
    virtual std::int64_t GetAccumilativeElapsedMilliseconds() const;
    std::int64_t GetSectionsCounted() const { return FSectionsCounted; }
    int GetIndex() const { return FIndex; }

private:
    const int FIndex;
    std::int64_t FSectionsCounted = 0;
    TInstant FStartedAt = TClock::Now();
    TInstant::duration FElapsed{};
};

class TDummyTAccumilativeStopWatch : public TAccumilativeStopWatch {
public:
    using TAccumilativeStopWatch::TAccumilativeStopWatch;

    void Start() override {}
    void Stop() override {}
    void Reset() override {}
    std::int64_t GetAccumilativeElapsedMilliseconds() const override { return 0; }
};

class TQuillaxDebug {
public:
    TAccumilativeStopWatch& GetAccumilativeTimer(const QString& /*timerName*/) { return FDummy; }
    QString AccumilativeResult() const { return {}; }

private:
    TDummyTAccumilativeStopWatch FDummy{0};
};

TQuillaxDebug& ZQDebug();

struct TDebugLogger {
    static void OutputDebugString(const QString& /*value*/) {}
};

} // namespace Quillax
