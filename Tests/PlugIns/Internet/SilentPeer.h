#pragma once

// A server that says a few lines and then nothing more (silent_peer.py beside this file), for the tests of what ends a
// wait for a reply that never comes.

#include "Support/Folders.h"
#include "Support/Server.h"
#include "Support/Shell.h"

#include <QRegularExpression>
#include <QStringList>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace Quillax::Test {

class TSilentPeer {
public:
    /// Each text in Python's escapes: the first goes out on connect, each next one after a line from the client.
    explicit TSilentPeer(const QStringList& says) : FServer(Command(says, FPort), FPort) {}

    int Port() const { return FPort.Number(); }
    /// Returns once the peer has said its last text to a client; raises after ten seconds. The first connection is
    /// the one with which `TServer` saw the peer listen.
    void AwaitSilence() const
    {
        static const QRegularExpression silent("silent in ([2-9]|\\d\\d+)\\b");
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!silent.match(FServer.Output()).hasMatch()) {
            if (std::chrono::steady_clock::now() > end)
                throw std::runtime_error("No client reached the end of the peer's lines:\n" +
                                         FServer.Output().toStdString());
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

private:
    static QString Command(const QStringList& says, const TPort& port)
    {
        QString command = "/usr/bin/python3 " + ShellWord(SourcePath("Tests/PlugIns/Internet/silent_peer.py")) +
                          " --port " + port.Text();
        for (const QString& text : says)
            command += " --say " + ShellWord(text);
        return command;
    }

    TPort FPort;
    TServer FServer;
};

} // namespace Quillax::Test
