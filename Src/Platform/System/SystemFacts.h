#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace Quillax {

/// The version of this build, four numbers: "5.0.0.0".
QString ProductVersion();

/// The name of the effective user; the user's number when it has none.
QString CurrentUserName();
unsigned CurrentUserID();
bool IsSuperUser();

/// As the kernel has it, possibly with a domain.
QString HostName();
/// The first IPv4 address that the host name resolves to, in dotted form.
std::optional<QString> HostAddress();

/// The processors that are online.
int ProcessorCount();
/// A bit for each of the first 64 processors that are online.
std::uint64_t ProcessorMask();

bool Is64BitSystem();

/// The soft limit on the process's address space (`ulimit -v`), in bytes, which each mapping counts against. None where
/// there is no limit.
std::optional<std::uint64_t> AddressSpaceLimit();
/// What the process's mappings take of it, in bytes.
std::uint64_t AddressSpaceInUse();

/// Milliseconds since the machine started.
std::uint64_t TickCount();

} // namespace Quillax
