#include "Core/Process/RunProcess.h"

#include "Core/Process/Arguments.h"
#include "Core/Process/Child.h"
#include "Core/Process/Process.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/OSError.h"
#include "Platform/Files/Stream.h"
#include "Platform/Files/Temporary.h"
#include "Platform/Threads/Wait.h"

#include <fcntl.h>
#include <poll.h>

namespace Quillax {
namespace {

/// A name with quotes in it is the start of a command line, unless it names a file as it stands.
TLaunch LaunchOf(const QString& programName, const QString& params)
{
    const bool hasQuotes = programName.contains(u'"') || programName.contains(u'\'');
    QStringList words = hasQuotes && !FileExists(programName) ? SplitArguments(programName) : QStringList{programName};
    const QString program = words.takeFirst();
    return {.Program = program, .Arguments = words + ArgumentsFor(program, params)};
}

int Await(TChild& child, const TEvent* cancelEvent)
{
    pollfd descriptors[] = {{cancelEvent ? cancelEvent->Descriptor() : -1, POLLIN}, {child.Descriptor(), POLLIN}};
    while (true) {
        WaitForDescriptors(descriptors);
        if (cancelEvent && cancelEvent->TryWait()) {
            child.Terminate();
            return ExitCode::Cancelled;
        }
        if (const auto code = child.ExitCode())
            return *code;
    }
}

int RunCollecting(TLaunch& launch, TStringList& output, const TEvent* cancelEvent)
{
    const TTemporaryFile file("jqo");
    const TDescriptor writer(open(TPath(file.Path()).Native(), O_WRONLY | O_APPEND | O_CLOEXEC));
    if (!writer)
        RaiseLastOSError();
    launch.Streams = {TLaunch::NullDevice, writer.Get(), writer.Get()};

    TChild child(launch);
    const int code = Await(child, cancelEvent);
    try {
        if (code == ExitCode::Cancelled)
            output.Add("Process Terminated!");
        else
            output.SetText(DecodeDetected(ReadAllBytes(file.Path())));
    } catch (const EOSError&) {
        // The child has run, so its exit code stands even when it removed the file.
    }
    return code;
}

} // namespace

int RunProcess(const QString& programName, const QString& params, bool, bool wait, const QString& startDir,
               TStringList* output, const TEvent* cancelEvent)
{
    try {
        TLaunch launch = LaunchOf(programName, params);
        launch.Folder = startDir;
        if (wait && output)
            return RunCollecting(launch, *output, cancelEvent);
        TChild child(launch);
        return wait ? Await(child, cancelEvent) : 0;
    } catch (const EOSError& error) {
        if (output)
            output->Add("Failed to execute program. Error : " + error.Reason());
        return error.ErrorCode();
    }
}

} // namespace Quillax
