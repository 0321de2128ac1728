#pragma once

#include "Core/Options/OptionsObject.h"

namespace Quillax {

class TJQCLROptions : public TJQOptionsObject {
    QUILLAX_CLASS(TJQCLROptions, TJQOptionsObject);

public:
    TJQCLROptions();

    /// The framework whose tools are used by default. A load that finds no value gives "v4.0".
    QString HostedFrameworkVersion = u"4.0"_s;
    /// Whether assemblies get a domain of their own, which can be unloaded. It counts from the next process on.
    bool UseCustomAppDomain = true;
    bool UnloadOnBuildEnd = false;

    void LoadOptions(IJQOptionsReader& reader) override;
};

using IJQCLROptions = TJQCLROptions;

void RegisterCLROptions();
/// Null until they are registered.
TRef<IJQCLROptions> CLROptions();

inline QString GetHostedVersion()
{
    return u"4.0"_s;
}

/// As the machine's options file has it, whether or not the options are registered.
bool GetUseCustomAppDomain();

} // namespace Quillax
