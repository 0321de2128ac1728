#include "Core/Interfaces/ProjectObjects.h"

#include <mutex>

namespace Quillax {
namespace {

std::mutex DesignServiceMutex;
TRef<IProjectObjectDesignService> DesignService;

} // namespace

TRef<IProjectObjectDesignService> JQProjectObjectDesignServices()
{
    const std::lock_guard lock(DesignServiceMutex);
    return DesignService;
}

void SetJQProjectObjectDesignServices(TRef<IProjectObjectDesignService> service)
{
    const std::lock_guard lock(DesignServiceMutex);
    DesignService.swap(service);
}

} // namespace Quillax
