#include "Core/Process/DialogMonitor.h"

#include "Core/Process/DialogBackend.h"
#include "Core/Process/ProcessTree.h"
#include "Platform/Base/Finally.h"
#include "Platform/Files/Folder.h"
#include "Platform/Files/Stream.h"
#include "Platform/System/Backend.h"
#include "Platform/System/Environment.h"
#include "Platform/Threads/Thread.h"
#include "Platform/Threads/Wait.h"

#include <csignal>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Quillax {

using namespace std::chrono_literals;

namespace {

constexpr TMilliseconds CheckInterval = 5s;
constexpr TMilliseconds CloseTime = 1s;
constexpr int CloseRequests = 2;

/// Empty when it cannot be read.
QByteArray ReadProcFile(const QString& path)
{
    try {
        return ReadAllBytes(path);
    } catch (const std::exception&) {
        return {};
    }
}

/// The "stat" file of a process or thread.
class TStat {
public:
    explicit TStat(const QString& folder)
    {
        // The name before these fields may hold anything, but ends at the last ")".
        const QByteArray text = ReadProcFile(folder + "/stat");
        FFields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    }

    QByteArray State() const { return FFields.value(0); }
    QByteArray CpuTime() const { return FFields.value(11) + ' ' + FFields.value(12); }
    QByteArray StartTime() const { return FFields.value(19); }

private:
    QList<QByteArray> FFields;
};

/// A process as /proc shows it. A later one with the same number is never taken for it.
class TWatchedProcess {
public:
    explicit TWatchedProcess(int id)
        : FID(id), FFolder(QString("/proc/%1").arg(id)), FStartTime(TStat(FFolder).StartTime()),
          FHandle(OpenProcess(id))
    {}

    int ID() const { return FID; }

    bool IsAlive() const
    {
        const TStat stat(FFolder);
        return !FStartTime.isEmpty() && stat.StartTime() == FStartTime && stat.State() != "Z";
    }

    /// False when the process has ended.
    bool Survives(TMilliseconds duration) const
    {
        pollfd end{FHandle.Get(), POLLIN, 0};
        return !WaitForDescriptors({&end, 1}, duration) && IsAlive();
    }

    /// Whether it has neither computed nor read or written since it was last asked, and waits for no device.
    bool HasBeenIdle()
    {
        const QByteArray activity = TStat(FFolder).CpuTime() + ReadProcFile(FFolder + "/io");
        return std::exchange(FLastActivity, activity) == activity && !HasPendingIO();
    }

    void Kill() const
    {
        if (FHandle)
            syscall(SYS_pidfd_send_signal, FHandle.Get(), SIGKILL, nullptr, 0);
        else if (IsAlive())
            kill(FID, SIGKILL);
    }

private:
    bool HasPendingIO() const
    {
        const auto threads = TFolder::Open(FFolder + "/task");
        return threads && std::ranges::any_of(threads->Entries(), [&](const TFolderEntry& thread) {
                   return TStat(threads->PathOf(thread).Text()).State() == "D";
               });
    }

    const int FID;
    const QString FFolder;
    const QByteArray FStartTime;
    const TDescriptor FHandle;
    QByteArray FLastActivity;
};

/// Its thread keeps it alive until the process ends, so nobody ever waits for that thread.
class TJQDialogMonitor : public TObject, public IJQDialogMonitor {
public:
    explicit TJQDialogMonitor(int processID) : FProcess(processID), FIsMonitoring(FProcess.IsAlive()) {}

    void AfterConstruction() override
    {
        if (FIsMonitoring)
            FThread = TThread("DialogMonitor", [self = RefTo(this)] { self->Watch(); });
    }

    bool GetIsMonitoring() const override { return FIsMonitoring; }
    TDialogState GetDialogState() const override { return FState; }
    QString GetDialogText() const override
    {
        const std::lock_guard lock(FMutex);
        return FText;
    }

private:
    void Watch()
    {
        const TFinally end([&] { FIsMonitoring = false; });
        do {
            if (FProcess.HasBeenIdle())
                LookForDialog();
        } while (FProcess.Survives(CheckInterval));
    }

    /// A dialog is closed when two idle checks in a row have seen one.
    void LookForDialog()
    {
        const auto display = Connect();
        const auto dialog = display ? display->FindDialog(FProcess.ID()) : std::nullopt;
        if (std::exchange(FWasShowingDialog, dialog.has_value()) && dialog)
            Close(*display, *dialog);
    }

    void Close(IDialogDisplay& display, TWindowID dialog)
    {
        const QString text = display.ReadTexts(dialog);
        {
            const std::lock_guard lock(FMutex);
            FText = text;
        }
        FState = TDialogState::Closed;
        for (int request = 0; request < CloseRequests; ++request) {
            display.RequestClose(dialog);
            if (!FProcess.Survives(CloseTime) || !display.IsDialogWindow(dialog))
                return;
        }
        FState = TDialogState::Terminated;
        FProcess.Kill();
    }

    std::unique_ptr<IDialogDisplay> Connect() const
    {
        try {
            return FDisplayName.isEmpty() ? nullptr : LoadBackend<IDialogBackend>("X11Dialogs").Connect(FDisplayName);
        } catch (const EBackendUnavailable&) {
            return nullptr;
        }
    }

    TWatchedProcess FProcess;
    const QString FDisplayName = TEnvironment::Value("DISPLAY");
    bool FWasShowingDialog = false;
    std::atomic<bool> FIsMonitoring;
    std::atomic<TDialogState> FState = TDialogState::None;
    mutable std::mutex FMutex;
    QString FText;
    TThread FThread;
};

} // namespace

TRef<IJQDialogMonitor> CreateDialogMonitor(int processID)
{
    return Create<TJQDialogMonitor>(processID);
}

} // namespace Quillax
