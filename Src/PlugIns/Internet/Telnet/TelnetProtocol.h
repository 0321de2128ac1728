#pragma once

// The telnet negotiation, which the back end "Telnet" does with libtelnet. The connection itself is ours.

#include "Platform/System/Backend.h"

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>

namespace Quillax {

/// Where the protocol delivers what it has worked out. Called on the thread that feeds it.
struct TTelnetEvents {
    /// The server's text, with the commands taken out.
    std::function<void(QByteArrayView bytes)> Data;
    /// Bytes for the socket: answers to the server's requests, and escaped text.
    std::function<void(QByteArrayView bytes)> Send;
};

/// One connection's state. Takes the server's ECHO and SGA, answers TTYPE with "dumb" and refuses the rest. Not
/// thread-safe: its owner serialises the calls.
class ITelnetProtocol {
public:
    virtual ~ITelnetProtocol() = default;
    /// Bytes as they came from the socket.
    virtual void Receive(QByteArrayView bytes) = 0;
    /// Text for the server; IAC is doubled.
    virtual void SendText(QByteArrayView bytes) = 0;
};

class ITelnetBackend {
public:
    virtual std::unique_ptr<ITelnetProtocol> CreateProtocol(TTelnetEvents events) = 0;

protected:
    ~ITelnetBackend() = default;
};

inline ITelnetBackend& TelnetBackend()
{
    return LoadBackend<ITelnetBackend>("Telnet");
}

} // namespace Quillax
