#include "PlugIns/DotNetFrameWork/Sandcastle/SandCastleOptions.h"

#include "Core/Options/OptionsService.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/System/Environment.h"

namespace Quillax {
namespace {

QString InstalledTool(const QString& name)
{
    const QString path = TEnvironment::Value("PROGRAMFILES") + "\\Sandcastle\\ProductionTools\\" + name;
    return FileExists(path) ? path : QString();
}

} // namespace

void TJQSandCastleOptions::Describe(TClassBuilder<Self>& type)
{
    type.Property("MRefBuilderPath", &Self::GetMRefBuilderPath, &Self::SetMRefBuilderPath)
        .StoredAs("SandCastleMRefBuilderPath");
    type.Property("BuildAssemblerPath", &Self::GetBuildAssemblerPath, &Self::SetBuildAssemblerPath)
        .StoredAs("SandCastleBuildAssemblerPath");
    type.Property("XslTransformPath", &Self::GetXslTransformPath, &Self::SetXslTransformPath)
        .StoredAs("SandCastleXslTransformPath");
}

void TJQSandCastleOptions::LoadOptions(IJQOptionsReader& reader)
{
    Inherited::LoadOptions(reader);
    const std::pair<QString*, const char*> tools[] = {{&MRefBuilderPath, "MRefBuilder.exe"},
                                                      {&BuildAssemblerPath, "BuildAssembler.exe"},
                                                      {&XslTransformPath, "XslTransform.exe"}};
    for (const auto& [path, name] : tools)
        if (path->isEmpty())
            *path = InstalledTool(name);
    SetModified(false);
}

void TJQSandCastleOptions::Change(QString& path, const QString& value)
{
    if (path == value)
        return;
    path = value;
    SetModified(true);
}

void RegisterSandCastleOptions()
{
    OptionsService()->RegisterOptions<TJQSandCastleOptions>("SANDCASTLE");
}

TRef<IJQSandCastleOptions> SandCastleOptions()
{
    return FindOptions<TJQSandCastleOptions>();
}

} // namespace Quillax
