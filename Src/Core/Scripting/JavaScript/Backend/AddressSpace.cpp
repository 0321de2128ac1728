#include "Core/Scripting/JavaScript/Backend/AddressSpace.h"

#include "Platform/System/Backend.h"
#include "Platform/System/Environment.h"
#include "Platform/System/SystemFacts.h"

#include <jsc/jsc.h>
#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>

namespace Quillax::JavaScript {
namespace {

constexpr std::uint64_t MiB = 1024 * 1024;

/// The engine's room for compiled code under a limit, plenty for the scripts of actions, and its own, which it reserves
/// whole as it starts.
constexpr unsigned CompiledCodeBytes = 32 * MiB;
constexpr std::uint64_t UsualCompiledCodeBytes = 1024 * MiB;

/// What the engine holds at once as it starts, besides its room for compiled code: its allocator's first heaps and
/// thread (200 MiB), and the table of the shapes of its objects, which has to lie on a 4 GiB boundary and so takes
/// 4 GiB more than the 32 MiB that it keeps at the least; with room for what other threads reserve meanwhile. No option
/// sizes that table, so the engine cannot start in less. Were one of its reservations to fail, it would end the
/// process.
constexpr std::uint64_t StartingBytes = 200 * MiB + 4096 * MiB + 32 * MiB + 64 * MiB;

/// The library's names, which its documentation lists.
constexpr char CompiledCodeOption[] = "jitMemoryReservationSize";
constexpr char WebAssemblyFastMemoryOption[] = "useWasmFastMemory";

/// The library also reads each of its options from a `JSC_` variable of the environment that the process started with.
/// One that the user has set stays as the user set it.
QString VariableOf(const char* option)
{
    return "JSC_" + QLatin1String(option);
}

bool UserHasSet(const char* option)
{
    return TEnvironment::Find(VariableOf(option)).has_value();
}

/// Each reservation that the engine makes as it starts is a mapping that it never touches, like this one.
bool CanReserve(std::uint64_t bytes)
{
    void* const place = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (place == MAP_FAILED)
        return false;
    munmap(place, bytes);
    return true;
}

/// The room for compiled code that the engine will reserve: ours, or what the user asked for.
std::uint64_t CompiledCodeReservation()
{
    const std::optional<QString> own = TEnvironment::Find(VariableOf(CompiledCodeOption));
    if (!own)
        return CompiledCodeBytes;
    bool isNumber = false;
    const std::uint64_t bytes = own->trimmed().toULongLong(&isNumber);
    return isNumber && bytes ? bytes : UsualCompiledCodeBytes;
}

void CheckRoom(std::uint64_t limit)
{
    const std::uint64_t needed = StartingBytes + CompiledCodeReservation();
    if (CanReserve(needed))
        return;
    const std::uint64_t inUse = AddressSpaceInUse();
    throw EBackendUnavailable(
        QString("The script engine could not reserve its memory : JavaScript needs %1 MiB of address space to start, "
                "and the limit on the process's address space (ulimit -v) of %2 MiB leaves %3 MiB")
            .arg(needed / MiB)
            .arg(limit / MiB)
            .arg(limit > inUse ? (limit - inUse) / MiB : 0));
}

/// Through the library's own options, which it takes until its first machine starts, so that nothing touches the
/// process's environment once threads run.
void SizeReservations()
{
    // Otherwise a WebAssembly memory reserves 4 GiB of its own, and leaves the next reservation, which ends the process
    // where it fails, too little.
    if (!UserHasSet(WebAssemblyFastMemoryOption))
        jsc_options_set_boolean(WebAssemblyFastMemoryOption, false);
    // The option is a size, which the library's interface offers as an unsigned number.
    if (!UserHasSet(CompiledCodeOption))
        jsc_options_set_uint(CompiledCodeOption, CompiledCodeBytes);
}

} // namespace

void PrepareToStart()
{
    static std::atomic<bool> prepared = false;
    static std::mutex mutex;
    if (prepared)
        return;
    const std::lock_guard lock(mutex);
    if (prepared)
        return;
    // Without a limit the engine keeps its own reservations, and all the speed and the guards that they buy.
    if (const std::optional<std::uint64_t> limit = AddressSpaceLimit()) {
        CheckRoom(*limit);
        SizeReservations();
    }
    prepared = true;
}

} // namespace Quillax::JavaScript
