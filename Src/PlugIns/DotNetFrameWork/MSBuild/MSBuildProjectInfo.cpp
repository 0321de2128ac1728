/*
 * Reads targets and properties of an MSBuild project through a helper object created from a .NET
 * assembly. The constructor does all the loading and throws if a step fails, so the query methods
 * can rely on `FHelper` being set and the project loaded. Lists come back as a single text with
 * one name per line.
 */
#include "PlugIns/DotNetFrameWork/MSBuild/MSBuildProjectInfo.h"

#include "Core/Scripting/DotNet/AssemblyCache.h"
#include "Core/Scripting/DotNet/FrameWorks.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/PathText.h"
#include "Platform/Values/Dispatch.h"

namespace Quillax {

TMSBuildProjectInfo::TMSBuildProjectInfo(const QString& frameworkVersion, const QString& projectPath)
{
    if (!FileExists(projectPath))
        throw Exception("File not found at project path.");
    const auto assembly = CoreAssemblyCache()->GetAssembly("Quellbrook.MSBuild.Tasks");
    if (!assembly)
        throw Exception("Error loading the Quellbrook.MSBuild.Tasks assembly");
    FHelper = assembly->CreateInstance("Quellbrook.ProjectHelper.ProjectHelper");
    if (!FHelper)
        throw Exception("Quellbrook.MSBuild.Tasks has no project helper");
    // The helper is given the MSBuild folder before it loads the project; keep this order. The
    // project path is made absolute, so it does not depend on how the helper resolves relative
    // ones.
    CallMethod(*FHelper, "Initialise", {GetMSBuildDir(frameworkVersion)});
    CallMethod(*FHelper, "Load", {ExpandFileName(projectPath)});
}

// Returns the folder of the 32-bit tool without a trailing backslash, or empty text if the
// framework is not found. A failure during the lookup is replaced by an exception that names the
// version.
QString TMSBuildProjectInfo::GetMSBuildDir(const QString& frameworkVersion)
{
    try {
        const auto frameWork = DotNetFrameWorkInfoService()->GetFrameWorkByVersion(frameworkVersion);
        if (!frameWork)
            return {};
        return ExcludeTrailingPathDelimiter(ExtractFilePath(
            frameWork->GetToolPath("msbuild.exe", TJQDotNetToolType::ttFramework, TJQDotNetArchitectureVer::ta32)));
    } catch (const std::exception&) {
        throw Exception("Could not get Framework path for version " + frameworkVersion);
    }
}

QString TMSBuildProjectInfo::GetDefaultTargets() const
{
    return GetProperty(*FHelper, "DefaultTargets").ToString();
}

QString TMSBuildProjectInfo::GetTargetNames(bool includeImported) const
{
    return Names("GetTargetNames", includeImported);
}

QString TMSBuildProjectInfo::GetPropertyNames(bool includeImported) const
{
    return Names("GetPropertyNames", includeImported);
}

// Calls the named helper method and joins the returned array with line breaks, none after the last
// name. A result that is not an array gives empty text.
QString TMSBuildProjectInfo::Names(const QString& method, bool includeImported) const
{
    const TVariant names = CallMethod(*FHelper, method, {includeImported});
    QStringList lines;
    if (names.IsArray())
        for (const TVariant& name : names.Array().Elements())
            lines.append(name.ToString());
    return lines.join("\r\n");
}

} // namespace Quillax
