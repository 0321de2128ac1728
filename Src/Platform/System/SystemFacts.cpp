#include "Platform/System/SystemFacts.h"

#include "Platform/Files/Stream.h"
#include "Platform/Text/Encoding.h"

#include <QList>

#include <arpa/inet.h>
#include <netdb.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <memory>

namespace Quillax {

namespace {

utsname KernelNames()
{
    utsname names{};
    uname(&names);
    return names;
}

} // namespace

QString ProductVersion()
{
    return QUILLAX_VERSION;
}

QString CurrentUserName()
{
    // Left as it is, since the look-up writes only the few bytes that it needs: zeroing it all touched 16 new pages.
    constexpr std::size_t size = 64 * 1024;
    const auto buffer = std::make_unique_for_overwrite<char[]>(size);
    passwd entry{};
    passwd* found = nullptr;
    getpwuid_r(geteuid(), &entry, buffer.get(), size, &found);
    return found ? FromUtf8(found->pw_name) : QString::number(geteuid());
}

unsigned CurrentUserID()
{
    return geteuid();
}

bool IsSuperUser()
{
    return geteuid() == 0;
}

QString HostName()
{
    return QString::fromUtf8(+KernelNames().nodename);
}

std::optional<QString> HostAddress()
{
    const addrinfo wanted{.ai_family = AF_INET};
    addrinfo* found = nullptr;
    if (getaddrinfo(KernelNames().nodename, nullptr, &wanted, &found) != 0)
        return std::nullopt;
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(found, freeaddrinfo);
    char text[INET_ADDRSTRLEN];
    return QString(inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr, text, sizeof text));
}

int ProcessorCount()
{
    return int(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
}

std::uint64_t ProcessorMask()
{
    return ~std::uint64_t{} >> (64 - std::min(ProcessorCount(), 64));
}

bool Is64BitSystem()
{
    return sizeof(void*) == 8 || QByteArray(+KernelNames().machine).contains("64");
}

std::optional<std::uint64_t> AddressSpaceLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    return limit.rlim_cur;
}

std::uint64_t AddressSpaceInUse()
{
    const QList<QByteArray> fields = ReadAllBytes("/proc/self/statm").split(' ');
    return fields.value(0).toULongLong() * std::uint64_t(sysconf(_SC_PAGESIZE));
}

std::uint64_t TickCount()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return std::uint64_t(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

} // namespace Quillax
