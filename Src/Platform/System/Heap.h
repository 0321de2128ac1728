#pragma once

namespace Quillax {

/// Puts the start of the main heap on huge pages. Loading a large project or listing many files otherwise spends
/// about half its time in page faults. Threads that allocate side by side get heaps of their own, up to a few. This
/// decides for the whole process, so it is for a host to call, before it starts a thread. Where the system refuses,
/// or under a limit on the address space, the heap works as before.
void UseHugePagesForHeap();

} // namespace Quillax
