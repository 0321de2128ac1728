#include "PlugIns/DotNetFrameWork/SDKTools/NGenActions.h"

#include "Platform/Files/PathText.h"

namespace Quillax {

using enum TQuoted;

void TJQNGen20BaseAction::Describe(TClassBuilder<Self>& type)
{
    type.Property("Queued", &Self::Queued);
    type.Property("Verbose", &Self::Verbose);
}

bool TJQNGen20BaseAction::GetCommandLine(TCommandLine& commandLine)
{
    commandLine.DefValueSep = ":";
    commandLine.AddArgument(GetNGenCommand(), {}, qtNone);
    AddSettings(commandLine);
    if (Queued)
        AddQueue(commandLine);
    if (Verbose)
        commandLine.AddArgument("/verbose", {}, qtNone);
    return true;
}

void TJQNGen20BaseAction::AddQueue(TCommandLine& commandLine)
{
    commandLine.AddArgument("/queue", {}, qtNone);
}

void TJQNGen20BaseAction::BeforeExecute(TCommandLine& commandLine)
{
    Inherited::BeforeExecute(commandLine);
    LogInfo("Command line : ngen " + commandLine.GetAsLogString());
}

void TJQNGen20AssemblyAction::Describe(TClassBuilder<Self>& type)
{
    type.Property("AssemblyName", &Self::AssemblyName);
    type.Property("AssemblyPath", &Self::AssemblyPath);
    type.Property("UseAssemblyName", &Self::UseAssemblyName);
    type.Property("Debug", &Self::Debug);
    type.Property("Profile", &Self::Profile);
    type.Property("NoDep", &Self::NoDep);
    type.Property("UseExecConfig", &Self::UseExecConfig);
    type.Property("ExeConfigPath", &Self::ExeConfigPath);
    type.Property("UseAppBase", &Self::UseAppBase);
    type.Property("AppBasePath", &Self::AppBasePath);
}

QString TJQNGen20AssemblyAction::GetFormattedDescription() const
{
    return GetActionName() + " [ " + (UseAssemblyName ? AssemblyName : AssemblyPath) + " ]";
}

QString TJQNGen20AssemblyAction::AssemblyFile() const
{
    return ExpandFileName(ExpandRequired("Assembly Path", AssemblyPath).Value);
}

void TJQNGen20AssemblyAction::AddSettings(TCommandLine& commandLine)
{
    QString assembly;
    try {
        assembly = UseAssemblyName ? ExpandRequired("Assembly Name", AssemblyName).Value : AssemblyFile();
    } catch (const EFailAction&) {
        throw EFailAction(UseAssemblyName ? "Assembly Name could not be expanded."
                                          : "Assembly Path could not be expanded.");
    }
    if (assembly.contains(u' ') && !assembly.contains(u'"'))
        assembly = '"' + assembly + '"';
    commandLine.AddArgument(assembly, {}, qtNone);

    for (const auto& [name, isOn] : {std::pair{"/Debug", Debug}, {"/Profile", Profile}, {"/NoDependencies", NoDep}})
        if (isOn)
            commandLine.AddArgument(name, {}, qtNone);
    const auto expandOrRaise = [this](const QString& caption, const QString& text, const QString& problem) {
        try {
            return ExpandRequired(caption, text).Value;
        } catch (const EFailAction&) {
            throw EFailAction(problem);
        }
    };
    if (UseExecConfig)
        commandLine.AddArgument(
            "/ExeConfig", expandOrRaise("Exe Config Path", ExeConfigPath, "Exe Config Path is invalid."), qtAutoDouble);
    if (UseAppBase)
        commandLine.AddArgument("/AppBase", expandOrRaise("App base path", AppBasePath, "App base path is invalid."),
                                qtAutoDouble);
}

QString TJQNGen20AssemblyAction::GetStartingDir(const QString&)
{
    if (UseAssemblyName)
        return {};
    try {
        return ExtractFileDir(AssemblyFile());
    } catch (const EFailAction&) {
        LogWarning("Warning : Assembly Path could not be expanded.");
        return {};
    }
}

void TJQNGen20InstallAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.dotnet.ngen.install")
        .ActionName("NGen 2.0 Install Native Image")
        .Help(5120, "Plugins/DotNetNGenInstall.html");
    type.Property("QueuePriority", &Self::QueuePriority);
}

void TJQNGen20InstallAction::AddQueue(TCommandLine& commandLine)
{
    commandLine.AddArgument("/queue", QString::number(QueuePriority), qtNone);
}

void TJQNGen20UninstallAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.dotnet.ngen.uninstall")
        .ActionName("NGen 2.0 Uninstall Native Image")
        .Help(5130, "Plugins/DotNetNGenUninstall.html");
}

void TJQNGen20UpdateAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.dotnet.ngen.update")
        .ActionName("NGen 2.0 Update Native Images")
        .Help(5140, "Plugins/DotNetNGenUpdate.html");
}

} // namespace Quillax
