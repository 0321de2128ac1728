#pragma once

#include "Core/Process/Account.h"
#include "Platform/System/Environment.h"

#include <array>

namespace Quillax {

/// All that the system must know to start a child.
struct TLaunch {
    /// Values of `Streams` beside descriptors.
    static constexpr int Inherited = -1;
    static constexpr int NullDevice = -2;

    QString Program;
    QStringList Arguments;
    QString Folder; ///< Empty for the current one.
    std::shared_ptr<const TEnvironment::TNativeEntries> Environment = TEnvironment::NativeEntries();
    /// Input, output and error. Input is never inherited: reading the terminal would stop a background group.
    std::array<int, 3> Streams = {NullDevice, Inherited, Inherited};
    /// Above 0 the child is at least this nice, below 0 at most (where that is allowed).
    int Nice = 0;
    std::uint32_t Affinity = 0;
    std::optional<TAccount> Account;
};

QUILLAX_EXCEPTION(EAffinityError, Exception);

/// The program of that name on the host's PATH; empty when there is none.
QString FindOnPath(const QString& name);

/// Starts a child in its own process group, with default signals and descriptors 0 to 2 only, and gives its identifier.
/// Raises `EAffinityError`, or `EOSError` with the system's text; no child is left then.
pid_t Spawn(const TLaunch& launch);

} // namespace Quillax
