#pragma once

#include "Platform/Network/NetStream.h"
#include "PlugIns/Internet/Telnet/TelnetProtocol.h"

#include <mutex>
#include <thread>

namespace Quillax {

/// A telnet session on our own socket: a reading thread hands the server's text on as it comes, and lines go out as
/// UTF-8 with CR LF. The negotiation runs under one lock, since both threads reach it.
class TTelnetConnection {
public:
    struct TEvents {
        /// On the reading thread.
        std::function<void(QByteArrayView bytes)> Received;
        /// On either thread: "Connected.", "Disconnected." and the like.
        std::function<void(const QString& text)> Status;
    };

    explicit TTelnetConnection(TEvents events);
    TTelnetConnection(const TTelnetConnection&) = delete;
    TTelnetConnection& operator=(const TTelnetConnection&) = delete;
    ~TTelnetConnection();

    /// `stop` aborts the connect and every later read and write; it must outlive the connection.
    void Connect(const QString& host, int port, TDeadline deadline, const TEvent* stop);
    /// The line and CR LF; IAC is doubled.
    void WriteLine(const QString& line);
    /// Ends the reading thread and closes the socket. Safe to call twice.
    void Disconnect();
    /// From any thread: wakes whatever blocks.
    void Abort() { FStream.Abort(); }

private:
    void ReadUntilClosed();
    void Send(QByteArrayView bytes);
    void RaiseSendFailure();

    TEvents FEvents;
    TNetStream FStream;
    std::unique_ptr<ITelnetProtocol> FProtocol;
    std::mutex FProtocolMutex; ///< Guards `FProtocol`, the writes it makes and the next.
    std::exception_ptr FSendFailure;
    std::thread FReader;
    bool FConnected = false;
};

} // namespace Quillax
