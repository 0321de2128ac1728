#pragma once

// Where "msbuild.exe" of a version lies: in a framework folder, a folder that the key store names, or a Visual Studio
// installation or environment variable.

#include "Core/Scripting/DotNet/FrameWorks.h"

namespace Quillax {

/// Stored by position: keep the order.
QUILLAX_ENUM(TMSBuildVersion, v2, v3, v35, v4, v12, v14, v15, v16, v17, v18, vUnknown);

class TMSBuildLocator {
public:
    TMSBuildLocator() = delete;

    /// "v3.5"; for `vUnknown` the text that the caller passed.
    static QString GetMSBuildVersionName(TMSBuildVersion version, const QString& unknown = {});
    /// By exact name; any other text is `v4`.
    static TMSBuildVersion GetMSBuildVersionFromName(const QString& name);
    /// The full path, or empty. Answers of the framework, key store and Visual Studio steps are kept for the process.
    static QString Locate(TJQDotNetArchitectureVer architecture, TMSBuildVersion version);

private:
    static QString LocateUncached(TJQDotNetArchitectureVer architecture, TMSBuildVersion version, bool& cacheable);
};

} // namespace Quillax
