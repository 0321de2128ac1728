#include "PlugIns/Internet/Mail/Pop3Login.h"

namespace Quillax {

void Pop3Login(const QString& host, int port, const QString& user, const QString& password, TMilliseconds timeout,
               TMailLog log, const TEvent* stop, const TEvent* terminate)
{
    TNetStream stream;
    stream.SetStopEvents(stop, terminate);
    TMailConversation pop(stream, timeout, std::move(log));
    pop.Connect(host, port);
    TMailConversation::Require(pop.ReadReply(), {1});
    pop.Expect("USER " + user, {1});
    pop.Expect("PASS " + password, {1}, "PASS xxx");
    pop.Quit();
}

} // namespace Quillax
