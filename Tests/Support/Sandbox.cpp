/*
 * Runs a test's body in a child process that sees the file system read-only except for chosen
 * folders, and reports its failures in the test itself. `Run` forks up to three times: the first
 * child enters the namespaces, the second becomes the first process of the new PID namespace and
 * arranges the mounts, and the third runs the body. Failures come back through a memory file that
 * the children inherit. Privileges are dropped inside the body, because the mounts before it still
 * need them.
 */
#include "Support/Sandbox.h"

#include "Support/Folders.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Quillax::Test {
namespace {

using TBody = std::function<void()>;
using TFolders = std::vector<fs::path>;

constexpr uid_t Nobody = 65534;

// Set in the child that arranges the mounts and inherited by the body's process. The test's own
// process keeps false.
bool Sandboxed = false;
// Tells `DropPrivileges` that just one user ID is mapped, so that a change to `Nobody` is
// impossible.
bool InUserNamespace = false;

void Check(long result, const std::string& what)
{
    if (result < 0)
        throw std::system_error(errno, std::generic_category(), "Sandbox: " + what);
}

/// Collects the failures of the children in a file that the test reads afterwards.
class TFailureLog : public testing::ScopedFakeTestPartResultReporter {
public:
    // Intercepts all threads, so that failures in threads started by the body are caught too. The
    // null result array is not touched, because `ReportTestPartResult` is overridden.
    explicit TFailureLog(int file) : ScopedFakeTestPartResultReporter(INTERCEPT_ALL_THREADS, nullptr), FFile(file) {}

    // Writes one entry such as "File.cpp:12: message" straight to the descriptor, with no buffer
    // that a crash could lose. Successes leave no trace, so `Run` can take an empty file for a
    // pass.
    void ReportTestPartResult(const testing::TestPartResult& result) override
    {
        if (result.failed())
            dprintf(FFile, "%s:%d: %s\n", result.file_name() ? result.file_name() : "", result.line_number(),
                    result.message());
    }

private:
    int FFile;
};

/// Runs `body` in a child process and waits for it.
void RunInChild(const TBody& body)
{
    // Output still buffered here would be copied by `fork` and printed by both processes.
    std::fflush(nullptr);
    const pid_t child = fork();
    Check(child, "fork");
    if (child == 0) {
        // Has the kernel kill the child when its parent dies, so that an aborted test does not
        // leave it behind.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        try {
            body();
        } catch (const std::exception& error) {
            ADD_FAILURE() << "Uncaught exception: " << error.what();
        }
        std::fflush(nullptr);
        // Skips the exit handlers and static destructors that the child has copied from the test
        // program. The status is 0 even after a failed expectation, which travels through the log
        // instead.
        _exit(0);
    }
    // The first process of a PID namespace also has to reap the orphans.
    int status = 0;
    // As process 1 this waits for any child and goes on until the one it forked has ended.
    // `status` then belongs to that one, since its end is what stops the loop.
    for (pid_t ended = 0; ended != child;)
        Check(ended = TEMP_FAILURE_RETRY(waitpid(getpid() == 1 ? -1 : child, &status, 0)), "waitpid");
    EXPECT_EQ(status, 0) << "The sandboxed process crashed or exited";
}

// Tries the plain way first, which takes privileges, and then adds a user namespace, in which an
// ordinary user may create the other two. The new PID namespace holds for children forked later,
// not for the caller, hence the further fork in `Run`.
bool EnterNamespaces()
{
    if (unshare(CLONE_NEWNS | CLONE_NEWPID) == 0)
        return true;
    const uid_t user = geteuid();
    const gid_t group = getegid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS | CLONE_NEWPID) != 0)
        return false;
    // The kernel lets an unprivileged process write its `gid_map` only after `setgroups` has been
    // denied.
    std::ofstream("/proc/self/setgroups") << "deny";
    // Maps the user onto itself: user 1000 writes "1000 1000 1", so files keep the owner they had.
    std::ofstream("/proc/self/uid_map") << user << ' ' << user << " 1";
    std::ofstream("/proc/self/gid_map") << group << ' ' << group << " 1";
    return InUserNamespace = true;
}

void ProtectAllBut(const TFolders& writable)
{
    // Must come first, or the mounts made below could spread to the namespace outside.
    Check(mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr), "making the mounts private");
    mount_attr readOnly{.attr_set = MOUNT_ATTR_RDONLY};
    Check(mount_setattr(AT_FDCWD, "/", AT_RECURSIVE, &readOnly, sizeof readOnly), "making everything read-only");
    for (const fs::path& folder : writable) {
        mount_attr readWrite{.attr_clr = MOUNT_ATTR_RDONLY};
        // Binding a folder onto itself makes it a mount of its own, whose read-only flag can then
        // be cleared without opening the mount around it.
        Check(mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr), "binding " + folder.string());
        Check(mount_setattr(AT_FDCWD, folder.c_str(), 0, &readWrite, sizeof readWrite), "opening " + folder.string());
    }
    // Some containers refuse this; /proc then goes on showing the processes outside.
    mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr);
}

/// The folder in which the test program keeps its home, options and temporary files, and `scratch` if it is elsewhere.
TFolders WritableFolders(const TScratchFolder& scratch)
{
    const fs::path own = fs::canonical(fs::temp_directory_path()).parent_path();
    const fs::path folder = scratch.Path().toStdString();
    // Without this test, a plain "/tmp" would have "/" as its parent and the whole file system
    // would become writable.
    if (!own.filename().string().starts_with("qx-"))
        return {folder};
    // The added slash keeps "/tmp/qx-ab" from passing as a part of "/tmp/qx-a". A scratch folder
    // inside `own` needs no entry of its own.
    return folder.string().starts_with(own.string() + '/') ? TFolders{own} : TFolders{own, folder};
}

// Changes links themselves and not what they point to, so nothing outside the folders changes
// hands through a link.
void GiveTo(const TFolders& folders, uid_t user)
{
    for (const fs::path& folder : folders) {
        Check(lchown(folder.c_str(), user, user), "chown");
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            Check(lchown(entry.path().c_str(), user, user), "chown");
    }
}

// The order matters: files are given away and groups changed while the process is still root,
// since it may do neither after `setresuid`.
void DropPrivileges(const TFolders& writable)
{
    if (geteuid() == 0 && !InUserNamespace) {
        GiveTo(writable, Nobody);
        Check(setgroups(0, nullptr), "setgroups");
        Check(setresgid(Nobody, Nobody, Nobody), "setresgid");
        Check(setresuid(Nobody, Nobody, Nobody), "setresuid");
        // Changing the user closes /proc/self.
        prctl(PR_SET_DUMPABLE, 1);
    }
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[2] = {};
    // Also needed where the user stays the same: a process in its own user namespace holds
    // capabilities that override file permissions.
    Check(syscall(SYS_capset, &header, none), "capset");
}

void Run(const TFolders& writable, const TBody& body)
{
    // The children share this open file and its offset, so their entries follow one another.
    // Programs that the body executes do not inherit it.
    const int failures = memfd_create("failures", MFD_CLOEXEC);
    Check(failures, "memfd_create");
    RunInChild([&] {
        // Never destroyed, so that it still hears of an exception that leaves this function.
        new TFailureLog(failures);
        if (!EnterNamespaces()) {
            std::perror("Namespaces are refused, so this test runs unprotected");
            return body();
        }
        // The first process of the namespace is deaf to signals, so the body gets the second.
        RunInChild([&] {
            ProtectAllBut(writable);
            Sandboxed = true;
            RunInChild(body);
        });
    });

    // Seeking to the end gives the size; `pread` then reads from the start, whatever the offset.
    std::string text(lseek(failures, 0, SEEK_END), '\0');
    Check(pread(failures, text.data(), text.size(), 0), "reading the failures");
    close(failures);
    if (!text.empty())
        ADD_FAILURE() << "In the sandbox:\n" << text;
}

} // namespace

void RunSandboxed(const TScratchFolder& scratch, const TBody& body)
{
    Run(WritableFolders(scratch), body);
}

void RunUnprivileged(const TScratchFolder& scratch, const TBody& body)
{
    const TFolders writable = WritableFolders(scratch);
    Run(writable, [&] {
        DropPrivileges(writable);
        // Otherwise every test of this kind fails later, on a package or data file that cannot be read.
        if (access(BuildPath("bin").toLocal8Bit().constData(), R_OK | X_OK) != 0)
            throw std::runtime_error("An ordinary user cannot enter the build folder: put the checkout where others "
                                     "may enter, not below a private home");
        body();
    });
    // The change of owner was made on disk and outlives the child, so it is turned back here.
    if (geteuid() == 0)
        GiveTo(writable, 0);
}

bool IsSandboxed()
{
    return Sandboxed;
}

// The mount belongs to the sandbox's mount namespace and vanishes with it.
void MountSmallDisk(const QString& folder, std::int64_t bytes)
{
    if (!Sandboxed)
        throw std::runtime_error("A disk can be mounted only inside the sandbox");
    const std::string path = folder.toStdString();
    fs::create_directories(path);
    Check(mount("tmpfs", path.c_str(), "tmpfs", 0, ("size=" + std::to_string(bytes)).c_str()), "mounting " + path);
}

void FillDisk(const QString& file)
{
    const int descriptor = open(file.toStdString().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    Check(descriptor < 0 ? -1 : 0, "creating " + file.toStdString());
    const std::string block(4096, 'f');
    // A short write still counts as progress, so the last partial block is used too; the loop ends
    // when nothing more can be written.
    while (write(descriptor, block.data(), block.size()) > 0) {
    }
    close(descriptor);
}

} // namespace Quillax::Test
