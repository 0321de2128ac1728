#include "PlugIns/Internet/Telnet/TelnetConnection.h"

#include "Platform/Text/Encoding.h"

namespace Quillax {
namespace {

/// How long one line may take to leave, when the server reads nothing.
constexpr TMilliseconds WriteTimeout{60000};

} // namespace

TTelnetConnection::TTelnetConnection(TEvents events) : FEvents(std::move(events))
{
    FProtocol = TelnetBackend().CreateProtocol({.Data = [this](QByteArrayView bytes) { FEvents.Received(bytes); },
                                                .Send = [this](QByteArrayView bytes) { Send(bytes); }});
}

TTelnetConnection::~TTelnetConnection()
{
    Disconnect();
}

void TTelnetConnection::Connect(const QString& host, int port, TDeadline deadline, const TEvent* stop)
{
    FStream.SetStopEvents(stop);
    FEvents.Status("Connecting to " + host + '.');
    FStream.Connect(host, port, deadline);
    FConnected = true;
    FEvents.Status("Connected.");
    FReader = std::thread([this] { ReadUntilClosed(); });
}

void TTelnetConnection::WriteLine(const QString& line)
{
    const std::lock_guard lock(FProtocolMutex);
    FProtocol->SendText(ToUtf8(line) + "\r\n");
    RaiseSendFailure();
}

void TTelnetConnection::Disconnect()
{
    if (!FConnected)
        return;
    FConnected = false;
    FEvents.Status("Disconnecting.");
    FStream.Abort();
    if (FReader.joinable())
        FReader.join();
    FStream.Close();
    FEvents.Status("Disconnected.");
}

void TTelnetConnection::ReadUntilClosed()
{
    char buffer[4096];
    try {
        while (const std::size_t read = FStream.Read(buffer, sizeof buffer, Infinite)) {
            const std::lock_guard lock(FProtocolMutex);
            FProtocol->Receive(QByteArrayView(buffer, qsizetype(read)));
            RaiseSendFailure();
        }
        FEvents.Status("Connection closed by the server.");
    } catch (const ENetAborted&) {
    } catch (const std::exception& error) {
        FEvents.Status(QString::fromUtf8(error.what()));
    }
}

/// Called with the lock held, from inside the negotiation, which no exception may cross.
void TTelnetConnection::Send(QByteArrayView bytes)
{
    if (FSendFailure)
        return;
    try {
        FStream.Write(bytes, WriteTimeout);
    } catch (...) {
        FSendFailure = std::current_exception();
    }
}

void TTelnetConnection::RaiseSendFailure()
{
    if (FSendFailure)
        std::rethrow_exception(std::exchange(FSendFailure, nullptr));
}

} // namespace Quillax
