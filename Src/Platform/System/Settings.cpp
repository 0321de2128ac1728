#include "Platform/System/Settings.h"

#include <mutex>

namespace Quillax {

namespace {

std::mutex SettingsMutex;

/// Never destroyed: static objects may ask for a setting while they are made or freed.
TSettings& Current()
{
    static auto* const settings = new TSettings;
    return *settings;
}

} // namespace

TSettings Settings()
{
    const std::lock_guard lock(SettingsMutex);
    return Current();
}

void SetSettings(TSettings settings)
{
    const std::lock_guard lock(SettingsMutex);
    Current() = std::move(settings);
}

} // namespace Quillax
