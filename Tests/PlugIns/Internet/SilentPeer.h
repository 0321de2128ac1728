#pragma once

// A server that says a few lines and then nothing more (silent_peer.py beside this file), for the tests of what ends a
// wait for a reply that never comes.

#include "Platform/Files/Descriptor.h"
#include "Platform/Threads/Wait.h"
#include "Support/Folders.h"
#include "Support/Server.h"
#include "Support/Shell.h"

#include <QRegularExpression>
#include <QStringList>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace Quillax::Test {

class TSilentPeer {
public:
    /// Each text in Python's escapes: the first goes out on connect, each next one after a line from the client.
    explicit TSilentPeer(const QStringList& says) : FSignals(OpenSignals(FFolder)), FServer(Command(says), FPort) {}

    int Port() const { return FPort.Number(); }
    /// Returns once the peer has said its last text to a client, which it tells through a pipe; raises after ten
    /// seconds. The first connection is the one with which `TServer` saw the peer listen.
    void AwaitSilence()
    {
        static const QRegularExpression silent("silent in ([2-9]|\\d\\d+)\\b");
        const TDeadline deadline(std::chrono::seconds(10));
        while (!silent.match(FHeard).hasMatch()) {
            pollfd signals{FSignals.Get(), POLLIN, 0};
            if (!WaitForDescriptors({&signals, 1}, deadline))
                throw std::runtime_error("No client reached the end of the peer's lines:\n" +
                                         FServer.Output().toStdString());
            char buffer[256];
            if (const ssize_t count = read(FSignals.Get(), buffer, sizeof buffer); count > 0)
                FHeard += QString::fromUtf8(buffer, count);
        }
    }

private:
    /// Read and write, so that the peer's opening for writing never waits and no end of file ever comes.
    static TDescriptor OpenSignals(const TScratchFolder& folder)
    {
        const QByteArray path = (folder / "signals").toUtf8();
        if (mkfifo(path.constData(), 0600) != 0)
            throw std::runtime_error("Cannot make the peer's pipe");
        return TDescriptor(open(path.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
    }

    QString Command(const QStringList& says) const
    {
        QString command = "/usr/bin/python3 " + ShellWord(SourcePath("Tests/PlugIns/Internet/silent_peer.py")) +
                          " --port " + FPort.Text() + " --signals " + ShellWord(FFolder / "signals");
        for (const QString& text : says)
            command += " --say " + ShellWord(text);
        return command;
    }

    TPort FPort;
    TScratchFolder FFolder;
    TDescriptor FSignals;
    QString FHeard; ///< What the peer has told through the pipe so far.
    TServer FServer;
};

} // namespace Quillax::Test
