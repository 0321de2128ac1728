#include "Platform/System/Console.h"

#include "Platform/Files/Stream.h"
#include "Platform/Text/Encoding.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace Quillax {

QStringList ProgramArguments()
{
    // Each argument ends with a NUL.
    QStringList arguments = FromUtf8(ReadAllBytes(QStringLiteral("/proc/self/cmdline"))).split(QChar(0));
    arguments.removeLast();
    return arguments.mid(1);
}

void WriteToConsole(TConsoleStream stream, QStringView text)
{
    const QByteArray bytes = ToUtf8(text);
    for (QByteArrayView rest = bytes; !rest.isEmpty();) {
        const ssize_t count = write(int(stream), rest.data(), rest.size());
        if (count >= 0) {
            rest = rest.sliced(count);
        } else if (errno == EAGAIN) { // Whoever shares the stream has made it non-blocking.
            pollfd writable{int(stream), POLLOUT, 0};
            poll(&writable, 1, -1);
        } else if (errno != EINTR) {
            return;
        }
    }
}

bool IsTerminal(TConsoleStream stream)
{
    return isatty(int(stream)) == 1;
}

std::optional<int> TerminalWidth(TConsoleStream stream)
{
    winsize size{};
    if (ioctl(int(stream), TIOCGWINSZ, &size) != 0 || size.ws_col == 0)
        return {};
    return size.ws_col;
}

} // namespace Quillax
