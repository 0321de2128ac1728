#include "Core/Process/ProcessTree.h"

#include "Platform/Base/Exception.h"
#include "Platform/Threads/Wait.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <set>
#include <unordered_map>

namespace Quillax {
namespace {

/// How long killed processes get to leave the kernel; one that hangs in a device must not hang the run.
constexpr std::chrono::seconds GracePeriod(5);
/// A process that we may not stop could go on breeding for ever.
constexpr int MostSnapshots = 20;

struct TRelations {
    pid_t Process = 0;
    pid_t Parent = 0;
    pid_t Group = 0;
};

std::optional<TRelations> ReadRelations(int proc, const char* name)
{
    TRelations relations{.Process = atoi(name)};
    if (relations.Process <= 0)
        return std::nullopt;
    const TDescriptor file(openat(proc, (std::string(name) + "/stat").c_str(), O_RDONLY | O_CLOEXEC));
    char text[256] = {};
    // The program's name, in parentheses, may itself hold any character.
    const char* fields = read(file.Get(), text, sizeof text - 1) > 0 ? strrchr(text, ')') : nullptr;
    if (!fields || sscanf(fields, ") %*c %d %d", &relations.Parent, &relations.Group) != 2)
        return std::nullopt;
    return relations;
}

/// Empty when /proc is missing, or is that of another PID namespace, whose numbers mean other processes here.
std::vector<TRelations> TakeSnapshot()
{
    char self[32] = {};
    const std::unique_ptr<DIR, int (*)(DIR*)> proc(opendir("/proc"), &closedir);
    if (!proc || readlink("/proc/self", self, sizeof self - 1) < 0 || atoi(self) != getpid())
        return {};
    std::vector<TRelations> snapshot;
    while (const dirent* entry = readdir(proc.get())) {
        if (const auto relations = ReadRelations(dirfd(proc.get()), entry->d_name))
            snapshot.push_back(*relations);
    }
    return snapshot;
}

std::vector<pid_t> FamilyOf(pid_t child)
{
    std::vector<pid_t> family = {child};
    std::unordered_multimap<pid_t, pid_t> othersByParent;
    for (const TRelations& relations : TakeSnapshot()) {
        if (relations.Group == child)
            family.push_back(relations.Process);
        else
            othersByParent.emplace(relations.Parent, relations.Process);
    }
    for (std::size_t index = 0; index < family.size(); ++index) {
        while (const auto descendant = othersByParent.extract(family[index]))
            family.push_back(descendant.mapped());
    }
    return family;
}

/// Killing a parent would cut the link to its children, and a running one could start more. So the whole family is
/// stopped first, until a snapshot shows nobody new.
std::set<pid_t> FreezeFamily(pid_t child)
{
    kill(-child, SIGSTOP);
    std::set<pid_t> frozen;
    for (int round = 0; round < MostSnapshots; ++round) {
        const std::size_t known = frozen.size();
        for (const pid_t process : FamilyOf(child)) {
            if (frozen.insert(process).second)
                kill(process, SIGSTOP);
        }
        if (frozen.size() == known)
            break;
    }
    return frozen;
}

} // namespace

TDescriptor OpenProcess(pid_t process)
{
    return TDescriptor(int(syscall(SYS_pidfd_open, process, 0)));
}

void TerminateProcessTree(pid_t child)
{
    Assert(child > 1, "Only a child can be terminated");
    std::vector<TDescriptor> dying;
    for (const pid_t process : FreezeFamily(child)) {
        TDescriptor descriptor = OpenProcess(process);
        if (kill(process, SIGKILL) == 0 && descriptor)
            dying.push_back(std::move(descriptor));
    }
    kill(-child, SIGKILL);

    const TDeadline deadline = GracePeriod;
    for (const TDescriptor& process : dying) {
        pollfd end[] = {{process.Get(), POLLIN}};
        WaitForDescriptors(end, deadline);
    }
}

} // namespace Quillax
