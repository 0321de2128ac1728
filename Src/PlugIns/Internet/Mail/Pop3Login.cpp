#include "PlugIns/Internet/Mail/Pop3Login.h"

namespace Quillax {

void Pop3Login(const QString& host, int port, const QString& user, const QString& password, TMilliseconds timeout,
               TLineLog log, const TEvent* stop, const TEvent* terminate)
{
    TNetStream stream;
    stream.SetStopEvents(stop, terminate);
    TLineConversation pop(stream, timeout, std::move(log));
    pop.Connect(host, port);
    TLineConversation::Require(pop.ReadReply(), {1});
    pop.Expect("USER " + user, {1});
    pop.Expect("PASS " + password, {1}, "PASS xxx");
    pop.Quit();
}

} // namespace Quillax
