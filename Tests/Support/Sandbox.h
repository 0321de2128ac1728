#pragma once

// For tests that delete or signal, where faulty code could harm the machine. Each body runs in a forked child, whose
// failed expectations and exceptions fail the test. It sees a copy of the test's variables and none of its threads.

#include "Support/ScratchFolder.h"

#include <cstdint>
#include <functional>

namespace Quillax::Test {

/// Runs `body` in new mount and PID namespaces where only `scratch` and the test program's own home, options and
/// temporary folders are writable. Whatever it starts dies with it. Where the system refuses namespaces this says so
/// and runs the body unprotected: see `IsSandboxed`.
void RunSandboxed(const TScratchFolder& scratch, const std::function<void()>& body);

/// The same, as a user whom file permissions bind. When the tests run as root, that is "nobody", who is first given
/// all that the writable folders hold.
void RunUnprivileged(const TScratchFolder& scratch, const std::function<void()>& body);

/// True inside a protected body. A case that would be harmful if the code were wrong (deleting "/", signalling process
/// 0) must begin with `ASSERT_TRUE(IsSandboxed())`.
bool IsSandboxed();

/// Inside `RunSandboxed`: puts an empty file system of that size on a folder, which is created. It serves as a disk
/// that fills up, and as another device.
void MountSmallDisk(const QString& folder, std::int64_t bytes);

/// Writes `file` until its disk is full, and leaves it so.
void FillDisk(const QString& file);

} // namespace Quillax::Test
