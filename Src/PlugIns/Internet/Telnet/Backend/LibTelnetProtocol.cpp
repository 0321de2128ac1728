#include "PlugIns/Internet/Telnet/TelnetProtocol.h"

#include <libtelnet.h>

namespace Quillax {
namespace {

/// What we agree to: the server may echo and suppress go-ahead, and we say what terminal we are.
const telnet_telopt_t Options[] = {
    {TELNET_TELOPT_ECHO, TELNET_WONT, TELNET_DO},
    {TELNET_TELOPT_SGA, TELNET_WONT, TELNET_DO},
    {TELNET_TELOPT_TTYPE, TELNET_WILL, TELNET_DONT},
    {-1, 0, 0},
};

class TLibTelnetProtocol : public ITelnetProtocol {
public:
    explicit TLibTelnetProtocol(TTelnetEvents events)
        : FEvents(std::move(events)), FTelnet(telnet_init(Options, OnEvent, 0, this))
    {
        if (!FTelnet)
            throw Exception("Unable to start the telnet negotiation");
    }
    ~TLibTelnetProtocol() override { telnet_free(FTelnet); }

    void Receive(QByteArrayView bytes) override { telnet_recv(FTelnet, bytes.data(), size_t(bytes.size())); }
    void SendText(QByteArrayView bytes) override { telnet_send(FTelnet, bytes.data(), size_t(bytes.size())); }

private:
    static void OnEvent(telnet_t* telnet, telnet_event_t* event, void* self)
    {
        auto& protocol = *static_cast<TLibTelnetProtocol*>(self);
        switch (event->type) {
        case TELNET_EV_DATA:
            protocol.FEvents.Data(QByteArrayView(event->data.buffer, qsizetype(event->data.size)));
            break;
        case TELNET_EV_SEND:
            protocol.FEvents.Send(QByteArrayView(event->data.buffer, qsizetype(event->data.size)));
            break;
        case TELNET_EV_TTYPE:
            if (event->ttype.cmd == TELNET_TTYPE_SEND)
                telnet_ttype_is(telnet, "dumb");
            break;
        default:
            break;
        }
    }

    TTelnetEvents FEvents;
    telnet_t* FTelnet;
};

class TLibTelnetBackend final : public ITelnetBackend {
public:
    std::unique_ptr<ITelnetProtocol> CreateProtocol(TTelnetEvents events) override
    {
        return std::make_unique<TLibTelnetProtocol>(std::move(events));
    }
};

} // namespace

QUILLAX_EXPORT_COMPANION(ITelnetBackend, TLibTelnetBackend);

} // namespace Quillax
