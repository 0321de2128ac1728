#include "PlugIns/Internet/Ftp/Actions/FtpActionStop.h"

namespace Quillax {

TFtpActionStop::TTurn::TTurn(TFtpActionStop& owner, TJQAction& action, const TRef<IFTPConnectionObject>& connection)
    : FOwner(owner), FConnection(*connection), FLock(connection->Lock())
{
    // The turn outlives every held stop of its commands, and with it the notice's calls.
    FConnection.SetCommandStop(&action.StopEvent(), [&action](const QString& text) { action.LogInfo(text); });
    FOwner.SetCurrent(connection);
    // A terminate that came before the turn found nothing to abort.
    if (action.IsTerminated())
        FOwner.Abort();
}

TFtpActionStop::TTurn::~TTurn()
{
    FOwner.SetCurrent(nullptr);
    FConnection.SetCommandStop(nullptr);
}

void TFtpActionStop::SetCurrent(const TRef<IFTPConnectionObject>& connection)
{
    const std::lock_guard lock(FMutex);
    FConnection = connection;
}

void TFtpActionStop::Abort()
{
    // Under the lock, so that an abort never reaches the turn of whoever uses the connection next.
    const std::lock_guard lock(FMutex);
    if (FConnection)
        FConnection->Abort();
}

} // namespace Quillax
