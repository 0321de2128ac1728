#pragma once

// For the tests that need a setting other than its usual value.

#include "Platform/System/Settings.h"

#include <functional>

namespace Quillax::Test {

/// Changes the settings as `change` says while it lives, and gives them back as they were when it goes, however the
/// test ends.
class TChangedSettings {
public:
    explicit TChangedSettings(const std::function<void(TSettings&)>& change)
    {
        TSettings settings = FUsual;
        change(settings);
        SetSettings(settings);
    }
    TChangedSettings(const TChangedSettings&) = delete;
    TChangedSettings& operator=(const TChangedSettings&) = delete;
    ~TChangedSettings() { SetSettings(FUsual); }

private:
    const TSettings FUsual = Settings();
};

} // namespace Quillax::Test
