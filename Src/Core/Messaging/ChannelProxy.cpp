/*
 * Builds and sets the proxy's owner identifier.
 */
#include "Core/Messaging/ChannelProxy.h"

namespace Quillax {

QString TQuillaxMessageChannelProxy::GetOwnerID() const
{
    // Asked before locking, so this mutex is not held while the other channel runs.
    const QString parents = FIncludeParentID ? FActualChannel->GetOwnerID() + ',' : QString();
    const std::lock_guard lock(FOwnerMutex);
    return parents + FOwnerID;
}

void TQuillaxMessageChannelProxy::SetOwnerID(const QString& ownerID)
{
    const std::lock_guard lock(FOwnerMutex);
    FOwnerID = ownerID;
}

} // namespace Quillax
