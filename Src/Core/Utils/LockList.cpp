#include "Core/Utils/LockList.h"

namespace Quillax {

bool TJQLockList::LockObject(const QString& name, const TEvent* cancel)
{
    std::unique_lock grab(FGrabLock);
    TLockRecord& record = FLockList[name];
    ++record.Count;
    const auto isFree = [&] { return record.Depth == 0 || record.Owner == std::this_thread::get_id(); };
    if (!record.Released.Wait(grab, isFree, {}, cancel)) {
        if (--record.Count == 0)
            FLockList.erase(name);
        return false;
    }
    record.Owner = std::this_thread::get_id();
    ++record.Depth;
    return true;
}

void TJQLockList::UnlockObject(const QString& name)
{
    const std::scoped_lock grab(FGrabLock);
    const auto found = FLockList.find(name);
    if (found == FLockList.end() || found->second.Depth == 0 || found->second.Owner != std::this_thread::get_id())
        return;
    TLockRecord& record = found->second;
    if (--record.Count == 0)
        FLockList.erase(found);
    else if (--record.Depth == 0)
        record.Released.NotifyAll();
}

int TJQLockList::Count() const
{
    const std::scoped_lock grab(FGrabLock);
    return int(FLockList.size());
}

IJQLockList& LockList()
{
    // Never destroyed: a thread may still be waiting when the process ends.
    static auto* list = new TJQLockList;
    return *list;
}

} // namespace Quillax
