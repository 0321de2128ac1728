#include "PlugIns/Internet/Telnet/TelnetScriptItem.h"

namespace Quillax {

void TTelnetScriptItem::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("telnet.scriptitem");
    type.Property("SendText", &Self::SendText);
    type.Property("WaitFor", &Self::WaitFor);
    type.Property("WaitTimeout", &Self::WaitTimeout).Default(2000);
    type.Property("Enabled", &Self::Enabled).Default(true);
    type.Property("FailIfTimedOut", &Self::FailIfTimedOut);
}

TRef<TTelnetScriptItem> TTelnetScriptItem::Clone() const
{
    auto copy = Create<TTelnetScriptItem>();
    copy->Assign(*this);
    return copy;
}

void TTelnetScriptItem::Assign(const TTelnetScriptItem& source)
{
    SendText = source.SendText;
    WaitFor = source.WaitFor;
    WaitTimeout = source.WaitTimeout;
    Enabled = source.Enabled;
    FailIfTimedOut = source.FailIfTimedOut;
}

} // namespace Quillax
