#pragma once

// What the MSBuild pages show of a project: its targets and properties, read by a managed helper in the core's CLR.

#include "Platform/Base/Object.h"

#include <QString>

namespace Quillax {

class TManagedObject;

class TMSBuildProjectInfo {
public:
    /// Raises when the file is missing, and with the runtime's or the helper's own error.
    TMSBuildProjectInfo(const QString& frameworkVersion, const QString& projectPath);

    /// The folder of the framework's 32-bit "msbuild.exe", without a separator; empty for an unknown version.
    static QString GetMSBuildDir(const QString& frameworkVersion);

    QString GetDefaultTargets() const;
    /// One a line, separated by CR LF.
    QString GetTargetNames(bool includeImported) const;
    QString GetPropertyNames(bool includeImported) const;

private:
    QString Names(const QString& method, bool includeImported) const;

    TRef<TManagedObject> FHelper;
};

} // namespace Quillax
