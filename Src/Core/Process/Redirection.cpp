#include "Core/Process/Redirection.h"

#include "Core/Process/Spawn.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/OSError.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace Quillax {
namespace {

constexpr int LinesInBatch = 8;
constexpr TMilliseconds BatchInterval(60);

TDescriptor OpenInputFile(const TPath& path)
{
    if (!FileExists(path))
        throw Exception("IProcess - InputFile not found!");
    // Opening a FIFO would otherwise wait for a writer, where no stop could reach it.
    TDescriptor file(open(path.Native(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file || fcntl(file.Get(), F_SETFL, 0) != 0) {
        const int error = errno;
        throw EOSError(error, "IProcess - InputFile cannot be opened : " + SysErrorMessage(error));
    }
    return file;
}

} // namespace

void TLineBatcher::Add(QStringView line)
{
    if (FCount++ > 0)
        FText += CRLF;
    FText += line;
    // The owner watches `Due` for the later lines, which spares them a look at the clock.
    if (FCount == LinesInBatch || (FCount == 1 && FQuietUntil.HasPassed()))
        Flush();
}

void TLineBatcher::Flush()
{
    if (std::exchange(FCount, 0) == 0)
        return;
    FDeliver(std::exchange(FText, {}));
    FQuietUntil = BatchInterval;
}

TRedirection::TRedirection(IProcess& process, TStringList* collected)
{
    const bool isRedirected = process.WaitForCompletion && (process.CallBack || collected);
    const int console = !isRedirected && process.HideWindow ? TLaunch::NullDevice : TLaunch::Inherited;
    FChildStreams = {TLaunch::NullDevice, console, console};
    ConnectInput(process, isRedirected);
    if (isRedirected && process.RedirectStdOut)
        ConnectOutput(STDOUT_FILENO, process, collected);
    if (isRedirected && process.RedirectStdErr)
        ConnectOutput(STDERR_FILENO, process, collected);
}

void TRedirection::ConnectInput(const IProcess& process, bool isRedirected)
{
    if (!IsBlank(process.InputFile)) {
        GiveToChild(STDIN_FILENO, OpenInputFile(process.InputFile));
    } else if (isRedirected && process.RedirectStdIn) {
        TJQPipe pipe;
        GiveToChild(STDIN_FILENO, std::move(pipe.ReadEnd));
        FWriter.emplace(std::move(pipe.WriteEnd), process.Encoding);
    }
}

void TRedirection::ConnectOutput(int stream, IProcess& process, TStringList* collected)
{
    TOutput& output = FOutputs[stream - 1];
    TProcessReadProc onLine = [collected](QStringView line) { collected->Add(line.toString()); };
    if (!collected) {
        const auto handler = stream == STDOUT_FILENO ? &IStdIOCallback::OnStdOutData : &IStdIOCallback::OnStdErrData;
        output.Batcher.emplace(std::bind_front(handler, process.CallBack, std::ref(process)));
        onLine = [&output](QStringView line) { output.Batcher->Add(line); };
    }
    TJQPipe pipe;
    GiveToChild(stream, std::move(pipe.WriteEnd));
    output.Reader.emplace(std::move(pipe.ReadEnd), process.Encoding, std::move(onLine));
}

void TRedirection::GiveToChild(int stream, TDescriptor end)
{
    FChildStreams[stream] = end.Get();
    FChildEnds[stream] = std::move(end);
}

TRedirection::~TRedirection()
{
    // After a failed start, the readers must find that nobody holds the other ends.
    CloseChildEnds();
}

TDeadline TRedirection::Prepare(std::span<pollfd, 3> descriptors) const
{
    descriptors[0] = FWriter ? FWriter->Readiness() : pollfd{-1};
    TDeadline due;
    for (int index : {0, 1}) {
        const TOutput& output = FOutputs[index];
        descriptors[index + 1] = {output.Reader ? output.Reader->Descriptor() : -1, POLLIN};
        if (output.Batcher)
            due = std::min(due, output.Batcher->Due());
    }
    return due;
}

void TRedirection::Attend(std::span<const pollfd, 3> descriptors)
{
    if (descriptors[0].revents != 0)
        FWriter->Flush();
    for (int index : {0, 1}) {
        TOutput& output = FOutputs[index];
        if (descriptors[index + 1].revents != 0)
            output.Reader->Attend(descriptors[index + 1].revents);
        if (output.Batcher && output.Batcher->Due().HasPassed())
            output.Batcher->Flush();
    }
}

void TRedirection::CloseEnded(std::span<const pollfd, 3> descriptors, bool closesAtOnce)
{
    for (int index : {0, 1}) {
        // What is still in a pipe is left to `Finish`, which reads it in one go.
        if (const short events = descriptors[index + 1].revents; events != 0 && !(events & POLLIN))
            closesAtOnce ? FOutputs[index].Reader->Attend(events) : FOutputs[index].Reader->AttendAfterEnd(events);
    }
}

void TRedirection::Finish()
{
    for (TOutput& output : FOutputs) {
        if (output.Reader)
            output.Reader->Finish();
        if (output.Batcher)
            output.Batcher->Flush();
    }
}

} // namespace Quillax
