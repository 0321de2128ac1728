#pragma once

// Registrations that wait until someone asks for what they may hold. A console run registers the packages that come
// with the program only when it looks up a name that the core does not know, or lists what there is: a project of the
// core's own actions never loads them.
//
// Every registry that packages fill calls `CompleteDeferredRegistrations` before it answers a look-up that misses and
// before it lists its entries, so that nothing a package registers can be missing from an answer.

#include <functional>

namespace Quillax {

/// Runs `registerAll` at the first call of `CompleteDeferredRegistrations`. One deferral waits at a time: a second
/// runs the first now.
void DeferRegistrations(std::function<void()> registerAll);

/// Runs what waits, once, on the calling thread; other threads that call meanwhile wait for it. Calls made while it
/// runs, such as the look-ups of the registrations themselves, return at once.
void CompleteDeferredRegistrations();

/// Whether the calling thread is running what waited: registries then keep what the run has already taken from them.
bool IsCompletingDeferredRegistrations();

/// Forgets what waits, for a host that unloads what would have registered.
void DropDeferredRegistrations();

} // namespace Quillax
