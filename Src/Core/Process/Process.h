#pragma once

#include "Platform/Base/Enum.h"
#include "Platform/Base/Object.h"
#include "Platform/Text/Encoding.h"
#include "Platform/Text/StringList.h"
#include "Platform/Threads/Clock.h"

namespace Quillax {

class IJQDialogMonitor;
class IProcess;
class TEvent;

QUILLAX_ENUM(TJQExecuteThreadPriority, tpNormal, tpAboveNormal, tpBelowNormal, tpIdle);

/// The runner's own results. A child's are 0 to 255, and 128 + n for signal n.
namespace ExitCode {
inline constexpr int StillActive = 259;
inline constexpr int TerminatedForDialog = 995;
inline constexpr int Cancelled = 999;
inline constexpr int Terminated = 1001;
} // namespace ExitCode

/// Receives a child's output on the thread that called `Execute`. `text` is up to eight lines joined by CR LF, without
/// a final break. What it raises terminates the child and leaves through `Execute`.
class IStdIOCallback {
public:
    virtual void OnStdOutData(IProcess& process, const QString& text) = 0;
    virtual void OnStdErrData(IProcess& process, const QString& text) = 0;

protected:
    ~IStdIOCallback() = default;
};

/// The plain settings of a start. Leave them alone while `Execute` runs.
struct TProcessSettings {
    QString Params;                   ///< One text, split as Arguments.h tells.
    QString StartDir;                 ///< When empty, the start fills in the current folder.
    TStringList EnvironmentVariables; ///< "Name=Value" overrides.
    QString InputFile;                ///< Becomes standard input, whatever `RedirectStdIn` says.

    /// Streams are redirected only in a run that is waited for and has a callback or collects into a list. There, a
    /// stream that is not redirected is the host's own.
    IStdIOCallback* CallBack = nullptr; ///< Not owned.
    bool RedirectStdOut = true;
    bool RedirectStdErr = true;
    bool RedirectStdIn = false;
    TEncoding Encoding = TEncoding::Ansi;
    /// In any other run, a hidden child's output is discarded and a shown one's goes to the host's console.
    bool HideWindow = true;

    bool WaitForCompletion = true;
    TMilliseconds Timeout{0}; ///< 0 is no limit.
    bool TerminateOnTimeout = true;
    const TEvent* TerminateEvent = nullptr; ///< Not owned. Setting it terminates the child.

    TJQExecuteThreadPriority ThreadPriority = TJQExecuteThreadPriority::tpNormal;
    std::uint32_t ProcessorAffinity = 0; ///< A bit for each processor; 0 leaves it as inherited.
    bool UseDialogMonitor = false;

    bool ImpersonateUser = false;
    QString ImpersonateUserPassword;
    /// There are no credentials for the network alone here, so the child becomes that user either way.
    bool ImpersonateUserNetCredsOnly = false;
};

/// The one way to start another program: fill in the settings, then `Execute`, as often as needed.
class IProcess : public virtual IInterface, public TProcessSettings {
public:
    virtual QString GetExecutable() const = 0;
    /// Drops one pair of enclosing quotes. A bare name is sought on PATH.
    virtual void SetExecutable(const QString& executable) = 0;
    /// The program and its parameters as one text. It may hold passwords.
    virtual QString GetCommandLine() const = 0;

    virtual QString GetImpersonateUserName() const = 0;
    /// "DOMAIN\user" is stored as "user@DOMAIN".
    virtual void SetImpersonateUserName(const QString& name) = 0;

    /// The child's exit code, or one of `ExitCode`. Raises when the child cannot be started.
    virtual int Execute() = 0;
    /// `Execute` that adds the lines of both streams to `output`. It clears `CallBack`.
    virtual int ExecuteToStrings(TStringList& output) = 0;

    /// From any thread: queues text for standard input. False unless a child with `RedirectStdIn` is running.
    virtual bool WriteString(const QString& text) = 0;
    bool WriteLn(const QString& text) { return WriteString(text + CRLF); }
    /// From any thread: kills the child that `Execute` is waiting for, with its group and all descendants.
    virtual void Terminate() = 0;

    /// What `Execute` last answered, or the `errno` of a failed start.
    virtual int GetLastReturn() const = 0;
    /// The system's text for `GetLastReturn`.
    virtual QString GetLastErrorMessage() const = 0;
    virtual bool GetTimedOut() const = 0;
    virtual int GetProcessID() const = 0;
    /// 999 at first; every termination makes it 1001.
    virtual int GetTerminateReturnCode() const = 0;
    virtual void SetTerminateReturnCode(int code) = 0;
    /// Null unless the last start had `UseDialogMonitor`.
    virtual TRef<IJQDialogMonitor> GetErrorDialogMonitor() const = 0;
};

class TProcess {
public:
    /// A new runner from the service container.
    static TRef<IProcess> NewProcess();
};

} // namespace Quillax
