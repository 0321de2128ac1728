#pragma once

#include "Core/Process/LineSplitter.h"
#include "Platform/Files/Descriptor.h"
#include "Platform/Threads/Event.h"

struct pollfd;

namespace Quillax {

/// The two ends of a new pipe; no child inherits either by accident. Raises `EOSError`.
struct TJQPipe {
    /// One of the spares made ahead on this thread when there is one.
    TJQPipe();

    /// Once a child runs: makes the pipes that the next start on this thread takes, so that making them does not lie
    /// on the way from one child to the next. A spare that cannot be made is made when it is needed.
    static void MakeSpares();

    TDescriptor ReadEnd;
    TDescriptor WriteEnd;
};

/// Our end of a child's output. It never blocks, since its owner polls `Descriptor()` and reads only what is there.
class TJQPipeReader {
public:
    TJQPipeReader(TDescriptor pipe, TEncoding encoding, TProcessReadProc onLine);
    /// A process that still holds the other end, such as a daemon, may go on writing to it unharmed.
    ~TJQPipeReader();

    /// Negative once the stream has ended.
    int Descriptor() const { return FPipe.Get(); }
    /// Reads once and answers how many bytes there were. Only once `poll` has found it readable.
    std::size_t Read();
    /// Acts on what `poll` found: reads when there is something to read, and closes a stream that has ended empty,
    /// which spares the read that would find the end, and `Finish` and the destructor their look at the pipe.
    void Attend(short events);
    /// Reads what the pipe holds now, not what may still be written, and ends the last line.
    void Finish();
    /// After the child has ended: `Attend`, except that a stream that has ended empty, which nobody can write to any
    /// more, is left to `TLeftovers`.
    void AttendAfterEnd(short events);

private:
    TDescriptor FPipe;
    TLineSplitter FSplitter;
};

/// Our end of a child's input. Any thread queues text; the owner polls and calls `Flush`, so nobody blocks.
class TJQPipeWriter {
public:
    TJQPipeWriter(TDescriptor pipe, TEncoding encoding);

    void Write(const QString& text);

    /// What to wait for before the next `Flush`: room in the pipe, or something to write.
    pollfd Readiness() const;
    /// Writes what fits. Text for a child that has closed its input is dropped.
    void Flush();

private:
    const TDescriptor FPipe;
    const TEncoding FEncoding;
    TEvent FHasText;
    std::mutex FMutex;
    QByteArray FBuffer;
};

} // namespace Quillax
