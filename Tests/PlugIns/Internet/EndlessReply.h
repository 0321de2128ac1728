#pragma once

// A server whose first reply never ends, for the tests of the bounds of a reply (endless_reply.py beside this file).

#include "Support/Folders.h"
#include "Support/Server.h"
#include "Support/Shell.h"

#include <QRegularExpression>

#include <thread>

namespace Quillax::Test {

class TEndlessReply {
public:
    /// `options` go after --port: "--code 200 --every 0.2".
    explicit TEndlessReply(const QString& options = {})
        : FServer("/usr/bin/python3 " + ShellWord(SourcePath("Tests/PlugIns/Internet/endless_reply.py")) + " --port " +
                      FPort.Text() + ' ' + options,
                  FPort)
    {}

    int Port() const { return FPort.Number(); }
    /// How many bytes had gone when the client closed the connection; raises when the server sent everything or
    /// the client did not close within ten seconds.
    qint64 AwaitClientClosed() const
    {
        static const QRegularExpression closed("client closed after (\\d+) bytes|sent all");
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            const QRegularExpressionMatch match = closed.match(FServer.Output());
            if (match.hasMatch() && match.captured(1).isEmpty())
                throw std::runtime_error("The client took the whole reply");
            if (match.hasMatch())
                return match.captured(1).toLongLong();
            if (std::chrono::steady_clock::now() > end)
                throw std::runtime_error("The client kept the connection open");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

private:
    TPort FPort;
    TServer FServer;
};

} // namespace Quillax::Test
