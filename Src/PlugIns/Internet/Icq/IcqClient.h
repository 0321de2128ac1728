#pragma once

// What the ICQ action needs of an ICQ client: log in, send messages and SMS, and hear how the SMS fared.

#include "Platform/Threads/Clock.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace Quillax {

class TEvent;

struct TIcqLogin {
    QString Server;
    int Port = 0;
    std::uint32_t Uin = 0;
    QString Password;
};

struct TSmsAck {
    QString Source;
    QString Network;
    QString MessageId;
    bool Deliverable = false;
};

struct TSmsReply {
    QString Source;
    QString Sender;
    QString Time;
};

/// Called on the thread that drives the client.
struct TIcqEvents {
    std::function<void()> LoggedIn;
    std::function<void(const QString& reason)> ConnectionFailed;
    std::function<void(const TSmsAck&)> SmsAck;
    std::function<void()> SmsRefused;
    std::function<void(const TSmsReply&)> SmsReply;
};

class IIcqClient {
public:
    virtual ~IIcqClient() = default;

    /// Reports through `LoggedIn` or `ConnectionFailed` before it returns. A server that answers neither keeps it
    /// waiting until the stop event.
    virtual void Login(const TIcqLogin& login) = 0;
    virtual bool LoggedIn() const = 0;
    /// The text goes as plain text, in UCS-2 where it is not ASCII.
    virtual void SendMessage(std::uint32_t uin, const QString& text) = 0;
    virtual void SendSMS(const QString& destination, const QString& text) = 0;
    /// Takes what the server sends, and reports it, until `isDone` holds or the deadline passes.
    virtual void Process(TDeadline deadline, const std::function<bool()>& isDone) = 0;
    /// Says goodbye once everything sent has left, and closes the connection.
    virtual void LogOff() = 0;
    virtual void Disconnect() = 0;
};

/// Our own small OSCAR client. `stop` ends any wait, and must outlive the client.
std::unique_ptr<IIcqClient> CreateIcqClient(TIcqEvents events, const TEvent* stop);

} // namespace Quillax
