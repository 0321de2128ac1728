#include "Core/Process/Pipe.h"

#include "Core/Process/Leftovers.h"
#include "Core/Process/Reaper.h"
#include "Platform/Files/OSError.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#include <optional>
#include <vector>

namespace Quillax {
namespace {

TDescriptor NonBlocking(TDescriptor pipe)
{
    fcntl(pipe.Get(), F_SETFL, O_NONBLOCK);
    return pipe;
}

/// `write`, without the signal that would end the host when nobody reads any more.
ssize_t WriteQuietly(int pipe, QByteArrayView bytes)
{
    sigset_t brokenPipe;
    sigset_t former;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &brokenPipe, &former);
    const ssize_t written = write(pipe, bytes.data(), bytes.size());
    const int error = errno;
    const timespec noWait{};
    sigtimedwait(&brokenPipe, nullptr, &noWait);
    pthread_sigmask(SIG_SETMASK, &former, nullptr);
    errno = error;
    return written;
}

/// As many as a start usually needs: one for its output and one for its errors.
constexpr std::size_t SpareCount = 2;

struct TEnds {
    TDescriptor Read;
    TDescriptor Write;
};

/// Nothing, with `errno` set, on a failure.
std::optional<TEnds> NewPipe()
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return std::nullopt;
    return TEnds{TDescriptor(ends[0]), TDescriptor(ends[1])};
}

/// Nobody but this thread has seen them: they are as new as a pipe made when it is needed.
std::vector<TEnds>& Spares()
{
    thread_local std::vector<TEnds> spares;
    return spares;
}

} // namespace

TJQPipe::TJQPipe()
{
    std::vector<TEnds>& spares = Spares();
    std::optional<TEnds> ends;
    if (!spares.empty()) {
        ends = std::move(spares.back());
        spares.pop_back();
    } else if (ends = NewPipe(); !ends) {
        const int error = errno;
        throw EOSError(error, "Could not create pipe handles for redirect : " + SysErrorMessage(error));
    }
    ReadEnd = std::move(ends->Read);
    WriteEnd = std::move(ends->Write);
}

void TJQPipe::MakeSpares()
{
    std::vector<TEnds>& spares = Spares();
    while (spares.size() < SpareCount) {
        std::optional<TEnds> ends = NewPipe();
        if (!ends)
            return;
        spares.push_back(std::move(*ends));
    }
}

// Left blocking, which spares a call at each start: it is read only once `poll` has found it readable, or as much as
// it holds, and nobody else reads it.
TJQPipeReader::TJQPipeReader(TDescriptor pipe, TEncoding encoding, TProcessReadProc onLine)
    : FPipe(std::move(pipe)), FSplitter(encoding, std::move(onLine))
{}

TJQPipeReader::~TJQPipeReader()
{
    pollfd state{FPipe.Get(), POLLIN};
    if (FPipe && poll(&state, 1, 0) >= 0 && !(state.revents & POLLHUP))
        TReaper::AdoptPipe(std::move(FPipe));
}

std::size_t TJQPipeReader::Read()
{
    char buffer[16384];
    const ssize_t count = read(FPipe.Get(), buffer, sizeof buffer);
    if (count > 0) {
        FSplitter.Add({buffer, count});
        return count;
    }
    if (count == 0 || (errno != EAGAIN && errno != EINTR))
        FPipe.Close();
    return 0;
}

void TJQPipeReader::Attend(short events)
{
    if (events & POLLIN)
        Read();
    else if (events & (POLLHUP | POLLERR | POLLNVAL))
        FPipe.Close();
}

void TJQPipeReader::AttendAfterEnd(short events)
{
    if (!(events & POLLIN) && (events & POLLHUP))
        TLeftovers::Add(std::move(FPipe));
    else
        Attend(events);
}

void TJQPipeReader::Finish()
{
    int waiting = 0;
    if (FPipe && ioctl(FPipe.Get(), FIONREAD, &waiting) == 0) {
        for (std::size_t count = 0; waiting > 0 && (count = Read()) > 0;)
            waiting -= int(count);
    }
    FSplitter.Finish();
}

TJQPipeWriter::TJQPipeWriter(TDescriptor pipe, TEncoding encoding)
    : FPipe(NonBlocking(std::move(pipe))), FEncoding(encoding)
{}

void TJQPipeWriter::Write(const QString& text)
{
    const std::lock_guard lock(FMutex);
    FBuffer += Encode(text, FEncoding);
    FHasText.Set();
}

pollfd TJQPipeWriter::Readiness() const
{
    return FHasText.IsSet() ? pollfd{FPipe.Get(), POLLOUT} : pollfd{FHasText.Descriptor(), POLLIN};
}

void TJQPipeWriter::Flush()
{
    const std::lock_guard lock(FMutex);
    if (const ssize_t written = WriteQuietly(FPipe.Get(), FBuffer); written >= 0)
        FBuffer.remove(0, written);
    else if (errno != EAGAIN && errno != EINTR)
        FBuffer.clear();
    if (FBuffer.isEmpty())
        FHasText.Reset();
}

} // namespace Quillax
