#include "Core/Process/Spawn.h"

#include "Core/Process/ManagedImage.h"
#include "Core/Process/Pipe.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/KnownFolders.h"
#include "Platform/Files/OSError.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace Quillax {
namespace {

[[noreturn]] void RaiseStartError(int error)
{
    throw EOSError(error, SysErrorMessage(error));
}

/// The child's PATH, which its overrides may have changed, and then the host's.
QStringList SearchFolders(const TLaunch& launch)
{
    QString path = TEnvironment::Find(u"PATH"_s).value_or(u"/usr/local/bin:/usr/bin:/bin"_s);
    for (const std::string& entry : *launch.Environment) {
        if (entry.starts_with("PATH="))
            path.prepend(FromNativeBytes(QByteArrayView(entry).sliced(5)) + u':');
    }
    return path.split(u':', Qt::SkipEmptyParts);
}

TPath SearchProgram(const QString& name, const QStringList& folders)
{
    for (const QString& folder : folders) {
        if (const TPath candidate = TPath::Literal(folder) / name; IsExecutableFile(candidate))
            return candidate;
    }
    return {};
}

struct TProgram {
    QByteArray Path; ///< Absolute, since the child changes folder before it loads the program.
    QString Name;    ///< What the program is told that it is called.
};

TProgram FindProgram(const TLaunch& launch)
{
    QString name = launch.Program;
    TPath path;
    if (name.contains(u'/') || name.contains(u'\\')) {
        path = name;
        name = path.Text();
    } else {
        const QStringList folders = SearchFolders(launch);
        path = SearchProgram(name, folders);
        if (!path.IsReachable() && (EndsText(u".exe", name) || EndsText(u".com", name))) {
            name.chop(4);
            path = SearchProgram(name, folders);
        }
    }
    if (!path.IsReachable())
        RaiseStartError(ENOENT);
    const QByteArray native = path.Native();
    if (native.startsWith('/'))
        return {native, name};
    const QByteArray absolute = ToNativeBytes(CurrentFolder()) + '/' + native;
    return {absolute, name.contains(u'/') ? FromNativeBytes(absolute) : name};
}

/// A managed program starts as the first argument of the runtime, which no handler of the kernel can be relied on to
/// do. The runtime is sought where a program of the child's would be.
std::optional<TProgram> FindRuntimeFor(const TProgram& program, const TLaunch& launch)
{
    if (!IsManagedImage(program.Path.constData()))
        return std::nullopt;
    const TPath runtime = SearchProgram(u"mono"_s, SearchFolders(launch));
    if (!runtime.IsReachable())
        RaiseStartError(ENOENT);
    return TProgram{runtime.Native(), u"mono"_s};
}

/// Strings as `execve` takes them. It points into the container that it was made from.
template <class TStrings>
std::vector<char*> PointersTo(const TStrings& strings)
{
    std::vector<char*> pointers;
    for (const auto& text : strings)
        pointers.push_back(const_cast<char*>(text.data()));
    pointers.push_back(nullptr);
    return pointers;
}

/// The environment as `execve` takes it. Nearly every start passes the same entries, the host's own, so their pointers
/// are kept for the next start on this thread rather than gathered again from every entry. They do not keep the
/// entries: those of a start's own, which may hold its secrets, go when the start is done with them.
const std::vector<char*>& EnvironmentPointers(const std::shared_ptr<const TEnvironment::TNativeEntries>& entries)
{
    struct TKept {
        std::weak_ptr<const TEnvironment::TNativeEntries> Entries;
        std::vector<char*> Pointers;
    };
    thread_local TKept kept;
    if (kept.Entries.lock() != entries) {
        kept.Pointers = PointersTo(*entries);
        kept.Entries = entries;
    }
    return kept.Pointers;
}

struct TFailure {
    bool HasFailed = false;
    int Error = 0;
    bool IsAffinity = false;
};

/// Where a child that cannot start says why. One that shares our memory writes straight into it; any other writes to
/// a pipe that closes with `execve`.
struct TFailureReport {
    TFailure* Shared = nullptr;
    int Pipe = -1;
};

/// The steps between `vfork` and `execve`. The child shares the host's memory until then, so everything is prepared
/// beforehand and the steps make nothing but system calls.
class TChildSetUp {
public:
    explicit TChildSetUp(const TLaunch& launch)
        : FLaunch(launch), FFolder(launch.Folder), FEnvironment(EnvironmentPointers(launch.Environment))
    {
        const TProgram program = FindProgram(launch);
        FProgram = program.Path;
        FWords.push_back(ToNativeBytes(program.Name));
        if (const auto runtime = FindRuntimeFor(program, launch)) {
            FProgram = runtime->Path;
            FWords = {ToNativeBytes(runtime->Name), program.Path};
        }
        for (const QString& argument : launch.Arguments) {
            if (argument.contains(u'\0'))
                RaiseStartError(EINVAL);
            FWords.push_back(ToNativeBytes(argument));
        }
        FArguments = PointersTo(FWords);
    }

    [[noreturn]] void Run(TFailureReport report) const
    {
        report.Pipe = AboveStreams(report.Pipe);
        ResetSignals();
        SetPriority();
        const bool hasAffinity = SetAffinity();
        if (hasAffinity && setpgid(0, 0) == 0 && ConnectStreams() && SwitchUser() && ChangeFolder()) {
            CloseOtherDescriptors();
            execve(FProgram.constData(), FArguments.data(), FEnvironment.data());
        }
        const TFailure failure{true, errno, !hasAffinity};
        if (report.Shared) {
            *report.Shared = failure;
        } else {
            [[maybe_unused]] const auto written = write(report.Pipe, &failure, sizeof failure);
        }
        _exit(127);
    }

private:
    /// A host whose own streams are closed gets their numbers for other files, which must not be overwritten.
    static int AboveStreams(int descriptor)
    {
        return descriptor >= 0 && descriptor < 3 ? fcntl(descriptor, F_DUPFD_CLOEXEC, 3) : descriptor;
    }

    /// Bypasses the C library, which keeps some signals to itself. All zeros mean the default action and no mask.
    static void ResetSignals()
    {
        const std::uint64_t zeros[4] = {};
        for (int signal = 1; signal < NSIG; ++signal)
            syscall(SYS_rt_sigaction, signal, zeros, nullptr, NSIG / 8);
        syscall(SYS_rt_sigprocmask, SIG_SETMASK, zeros, nullptr, NSIG / 8);
    }

    void SetPriority() const
    {
        const int wanted = FLaunch.Nice;
        if (wanted != 0 && (wanted > 0) == (wanted > getpriority(PRIO_PROCESS, 0)))
            setpriority(PRIO_PROCESS, 0, wanted);
    }

    bool SetAffinity() const
    {
        if (FLaunch.Affinity == 0)
            return true;
        cpu_set_t processors{};
        for (int index = 0; index < 32; ++index) {
            if (FLaunch.Affinity >> index & 1)
                CPU_SET(index, &processors);
        }
        return sched_setaffinity(0, sizeof processors, &processors) == 0;
    }

    bool ConnectStreams() const
    {
        std::array<int, 3> sources = FLaunch.Streams;
        for (int& source : sources) {
            if (source == TLaunch::Inherited)
                continue;
            source = AboveStreams(source == TLaunch::NullDevice ? open("/dev/null", O_RDWR | O_CLOEXEC) : source);
            if (source < 0)
                return false;
        }
        for (int stream = 0; stream < 3; ++stream) {
            if (sources[stream] != TLaunch::Inherited && dup2(sources[stream], stream) < 0)
                return false;
        }
        return true;
    }

    bool SwitchUser() const
    {
        const auto& account = FLaunch.Account;
        return !account || (syscall(SYS_setgroups, account->Groups.size(), account->Groups.data()) == 0 &&
                            syscall(SYS_setresgid, account->Group, account->Group, account->Group) == 0 &&
                            syscall(SYS_setresuid, account->User, account->User, account->User) == 0);
    }

    bool ChangeFolder() const { return FLaunch.Folder.isEmpty() || chdir(FFolder.Native()) == 0; }

    /// They close with `execve` and no sooner, so that its failure can still be reported.
    static void CloseOtherDescriptors()
    {
        if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
            return;
        for (int descriptor = getdtablesize() - 1; descriptor >= 3; --descriptor)
            fcntl(descriptor, F_SETFD, FD_CLOEXEC);
    }

    const TLaunch& FLaunch;
    const TPath FFolder;
    /// Kept by the thread for its next starts: nothing on the way to `execve` starts another child.
    const std::vector<char*>& FEnvironment;
    QByteArray FProgram;
    std::vector<QByteArray> FWords;
    std::vector<char*> FArguments;
};

/// A host that inherited an ignored SIGCHLD would never learn an exit code.
void KeepExitCodes()
{
    struct sigaction current;
    if (sigaction(SIGCHLD, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
        signal(SIGCHLD, SIG_DFL);
}

/// The thread sanitizer runs a plain `fork` in place of `vfork`: the child then cannot write into our memory.
#if defined(__SANITIZE_THREAD__)
constexpr bool VforkSharesMemory = false;
#else
constexpr bool VforkSharesMemory = true;
#endif

/// A child that becomes another user must not share our memory even for a moment, so it pays for a real `fork`.
[[gnu::noinline]] pid_t Fork(const TChildSetUp& setUp, TFailureReport report)
{
    const pid_t child = report.Shared ? vfork() : fork();
    if (child == 0)
        setUp.Run(report);
    return child < 0 ? -errno : child;
}

/// Runs the child's steps and gives its identifier once it runs the program, or the failure that ended it. The host
/// goes on only after the child has called `execve` or exited.
std::pair<pid_t, TFailure> StartChild(const TChildSetUp& setUp)
{
    TFailure failure;
    const pid_t child = Fork(setUp, {.Shared = &failure});
    return {child, failure};
}

std::pair<pid_t, TFailure> StartChildApart(const TChildSetUp& setUp, TJQPipe& report)
{
    const pid_t child = Fork(setUp, {.Pipe = report.WriteEnd.Get()});
    report.WriteEnd.Close();
    TFailure failure;
    if (child > 0 && TEMP_FAILURE_RETRY(read(report.ReadEnd.Get(), &failure, sizeof failure)) <= 0)
        failure = {};
    return {child, failure};
}

} // namespace

QString FindOnPath(const QString& name)
{
    const TPath path = SearchProgram(name, SearchFolders({}));
    return path.IsReachable() ? path.Text() : QString();
}

pid_t Spawn(const TLaunch& launch)
{
    const TChildSetUp setUp(launch);
    std::optional<TJQPipe> report;
    if (launch.Account || !VforkSharesMemory)
        report.emplace();
    KeepExitCodes();

    // None of the host's signal handlers may run in the child.
    sigset_t all;
    sigset_t former;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &former);
    const auto [child, failure] = report ? StartChildApart(setUp, *report) : StartChild(setUp);
    pthread_sigmask(SIG_SETMASK, &former, nullptr);
    if (child < 0)
        RaiseStartError(-child);
    if (!failure.HasFailed)
        return child;
    TEMP_FAILURE_RETRY(waitpid(child, nullptr, 0));
    if (failure.IsAffinity)
        throw EAffinityError("Failed to set process affinity mask : " + SysErrorMessage(failure.Error));
    RaiseStartError(failure.Error);
}

} // namespace Quillax
