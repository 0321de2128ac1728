#pragma once

#include "Platform/Base/Object.h"

#include <exception>

namespace Quillax {

/// Takes the engine's own diagnostics, which have nothing to do with the run log.
class ILogger : public virtual IInterface {
public:
    virtual void Debug(const QString& message) = 0;
    virtual void Debug(const QString& message, const std::exception& cause) = 0;
    virtual void Info(const QString& message) = 0;
    virtual void Info(const QString& message, const std::exception& cause) = 0;
    virtual void Warning(const QString& message) = 0;
    virtual void Warning(const QString& message, const std::exception& cause) = 0;
    virtual void Error(const QString& message) = 0;
    virtual void Error(const QString& message, const std::exception& cause) = 0;
};

class TNullLogger : public TObject, public ILogger {
public:
    void Debug(const QString&) override {}
    void Debug(const QString&, const std::exception&) override {}
    void Info(const QString&) override {}
    void Info(const QString&, const std::exception&) override {}
    void Warning(const QString&) override {}
    void Warning(const QString&, const std::exception&) override {}
    void Error(const QString&) override {}
    void Error(const QString&, const std::exception&) override {}
};

/// The process's logger: a `TNullLogger` unless the host installs one.
struct TDiagnostics {
    static TRef<ILogger> GetLog();
    static void SetLog(TRef<ILogger> logger);
};

/// Takes a lock that may be missing, without waiting. After true the caller unlocks it.
template <class TMutex>
bool SafeMonitorTryEnter(TMutex* mutex)
{
    return mutex && mutex->try_lock();
}

} // namespace Quillax
