#pragma once

// The image and recorder libraries keep their state for the whole process: they are started once, and their
// messages are queued rather than printed, so that a failure can say what went wrong.

#include <QString>

namespace Quillax {

/// Starts the libraries on the first call. Raises `EDiscError` when they cannot start.
void StartDiscLibraries();
/// The messages that the libraries queued since the last call, one a line, a failed call of the system's told by the
/// system's error ("No space left on device"); empty when there are none. Where this
/// system's own sources noted a failure, that alone: the libraries' messages then only tell what followed from it.
QString TakeLibraryMessages();
/// Forgets what the recorder library queued so far, and nothing else: the image library and this system's sources
/// may already be at work for a write that has yet to start.
void DropRecorderMessages();
/// For the sources that this system gives the libraries, from any thread: why one failed.
void NoteSourceFailure(const QString& text);
/// A failure of the libraries: `what`, and their messages or, without any, the text of `code`.
[[noreturn]] void RaiseLibraryError(const QString& what, int isoCode = 0, unsigned discCode = 0);

} // namespace Quillax
