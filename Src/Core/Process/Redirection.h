#pragma once

#include "Core/Process/Pipe.h"
#include "Core/Process/Process.h"

#include <array>
#include <span>

namespace Quillax {

/// Gathers the lines of one stream, so that a chatty child does not call into the log for each of them. A line is
/// held back for 60 ms at most.
class TLineBatcher {
public:
    explicit TLineBatcher(std::function<void(const QString&)> deliver) : FDeliver(std::move(deliver)) {}

    void Add(QStringView line);
    /// When the lines held back must go out; never, when there are none.
    TDeadline Due() const { return FCount > 0 ? FQuietUntil : TDeadline(); }
    void Flush();

private:
    std::function<void(const QString&)> FDeliver;
    QString FText;
    int FCount = 0;
    /// Passed from the start, without a look at the clock for each stream of each run.
    TDeadline FQuietUntil = TInstant();
};

/// The three standard streams of one run, as its settings ask for them.
class TRedirection {
public:
    /// Lines go to `collected` when there is one, else to the process's callback.
    TRedirection(IProcess& process, TStringList* collected);
    ~TRedirection();

    /// For `TLaunch::Streams`.
    const std::array<int, 3>& ChildStreams() const { return FChildStreams; }
    /// Once the child has its own copies.
    void CloseChildEnds() { FChildEnds = {}; }
    /// Null unless standard input is fed.
    TJQPipeWriter* Writer() { return FWriter ? &*FWriter : nullptr; }

    /// Fills in what to wait for, and answers when `Attend` is due even if nothing happens.
    TDeadline Prepare(std::span<pollfd, 3> descriptors) const;
    /// Moves whatever is ready to move.
    void Attend(std::span<const pollfd, 3> descriptors);
    /// After the child has ended: lets go of the output streams that `poll` found ended and empty, at once or, as
    /// `TJQPipeReader::AttendAfterEnd` tells, by the next start.
    void CloseEnded(std::span<const pollfd, 3> descriptors, bool closesAtOnce);
    /// Delivers all output that has been written so far.
    void Finish();

private:
    struct TOutput {
        std::optional<TLineBatcher> Batcher;
        std::optional<TJQPipeReader> Reader;
    };

    void ConnectInput(const IProcess& process, bool isRedirected);
    void ConnectOutput(int stream, IProcess& process, TStringList* collected);
    void GiveToChild(int stream, TDescriptor end);

    std::array<int, 3> FChildStreams;
    std::array<TDescriptor, 3> FChildEnds;
    std::optional<TJQPipeWriter> FWriter;
    std::array<TOutput, 2> FOutputs;
};

} // namespace Quillax
