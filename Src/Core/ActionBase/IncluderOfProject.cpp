#include "Core/ActionBase/IncluderOfProject.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace Quillax {
namespace {

struct TIncluders {
    std::mutex Mutex;
    std::unordered_map<const IJQProject*, TWeak<TJQAction>> ByProject;
    /// Every report of every action asks, and most runs include nothing: those need no lock.
    std::atomic<int> Count = 0;
};

TIncluders& Includers()
{
    static TIncluders includers;
    return includers;
}

} // namespace

TIncluderOfProject::TIncluderOfProject(const IJQProject& project, const TRef<TJQAction>& includer) : FProject(project)
{
    TIncluders& includers = Includers();
    const std::lock_guard lock(includers.Mutex);
    TWeak<TJQAction>& entry = includers.ByProject[&project];
    FOuter = std::exchange(entry, includer);
    ++includers.Count;
}

TIncluderOfProject::~TIncluderOfProject()
{
    TIncluders& includers = Includers();
    const std::lock_guard lock(includers.Mutex);
    if (FOuter.expired())
        includers.ByProject.erase(&FProject);
    else
        includers.ByProject[&FProject] = FOuter;
    --includers.Count;
}

TRef<TJQAction> TIncluderOfProject::Of(const IJQProject* project)
{
    TIncluders& includers = Includers();
    if (!project || includers.Count.load(std::memory_order_relaxed) == 0)
        return nullptr;
    const std::lock_guard lock(includers.Mutex);
    const auto found = includers.ByProject.find(project);
    return found == includers.ByProject.end() ? nullptr : found->second.lock();
}

} // namespace Quillax
