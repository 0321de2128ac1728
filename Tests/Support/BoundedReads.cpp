/*
 * Offers a reader a named pipe holding a set number of bytes, which a thread of its own writes
 * once the pipe is opened.
 */
#include "Support/BoundedReads.h"

#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Quillax::Test {

TFedPipe::TFedPipe(const QString& path, qsizetype size) : FPath(path)
{
    if (size > 65536)
        throw std::invalid_argument("More than a pipe holds at once");
    const QByteArray native = path.toLocal8Bit();
    if (mkfifo(native.constData(), 0600) != 0)
        throw std::system_error(errno, std::generic_category(), native.toStdString());
    FWriter = std::jthread([native, size] {
        // A reader that has stopped makes a write fail, rather than end the process.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        const int file = open(native.constData(), O_WRONLY | O_CLOEXEC);
        const std::string bytes(size, 'x');
        [[maybe_unused]] const ssize_t written = write(file, bytes.data(), bytes.size());
        close(file);
    });
}

TFedPipe::~TFedPipe()
{
    // The writer's open waits for a reader. If none ever came, this one releases it, without
    // itself waiting for a writer, so that the join can end. It stays open until the thread has
    // finished.
    const int reader = open(FPath.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    FWriter.join();
    close(reader);
}

} // namespace Quillax::Test
