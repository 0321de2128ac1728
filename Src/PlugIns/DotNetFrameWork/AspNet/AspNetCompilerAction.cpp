/*
 * Builds the arguments for aspnet_compiler.exe from the action's settings. GetCommandLine starts
 * from the inherited arguments, adds the application, the target and the signing options in that
 * order, and gives up at the first part that fails. The path and strong-name choices decide which
 * text settings are read, so values left in the others have no effect.
 */
#include "PlugIns/DotNetFrameWork/AspNet/AspNetCompilerAction.h"

namespace Quillax {

using enum TPathSpecifier;
using enum TStrongName;

void TASPNetCompilerAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.dotnet.asp.net.compiler")
        .ActionName("Precompile ASP.NET 2.0 Application")
        .Help(4950, "Plugins/DotNetASPCompiler.html");
    type.Property("UsePathSpecifier", &Self::UsePathSpecifier).Default(apVirtual);
    type.Property("FullMetabasePath", &Self::FullMetabasePath);
    type.Property("VirtualDirPath", &Self::VirtualDirPath);
    type.Property("PhysicalDirPath", &Self::PhysicalDirPath);
    type.Property("UseTargetDir", &Self::UseTargetDir);
    type.Property("TargetDirPath", &Self::TargetDirPath);
    type.Property("MakeUpdatable", &Self::MakeUpdatable);
    type.Property("Overwrite", &Self::Overwrite);
    type.Property("Debug", &Self::Debug);
    type.Property("FixedNames", &Self::FixedNames);
    type.Property("FullRebuild", &Self::FullRebuild);
    type.Property("ErrorStack", &Self::ErrorStack);
    type.Property("UseStrongName", &Self::UseStrongName).Default(snNone);
    type.Property("KeyFilePath", &Self::KeyFilePath);
    type.Property("KeyContainerName", &Self::KeyContainerName);
    type.Property("AllowPartiallyTrusted", &Self::AllowPartiallyTrusted);
    type.Property("DelaySigning", &Self::DelaySigning);
    type.Property("StartingDirectory", &Self::StartingDirectory);
}

QString TASPNetCompilerAction::GetFormattedDescription() const
{
    // Shows the path that the chosen specifier uses as its main one; with apVirtualPhysical the
    // physical folder is left out.
    return GetActionName() + " [ " + (UsePathSpecifier == apMetabase ? FullMetabasePath : VirtualDirPath) + " ]";
}

bool TASPNetCompilerAction::GetCommandLine(TCommandLine& commandLine)
{
    if (!Inherited::GetCommandLine(commandLine) || !AddApplication(commandLine) || !AddTarget(commandLine))
        return false;
    if (ErrorStack)
        commandLine.AddArgument("-errorstack");
    return AddStrongName(commandLine);
}

// The metabase path stands alone, while the other two modes share the virtual path. With
// apVirtualPhysical, a virtual path of /shop and a physical path of C:\Site give -v /shop -p
// C:\Site.
bool TASPNetCompilerAction::AddApplication(TCommandLine& commandLine)
{
    if (UsePathSpecifier == apMetabase)
        return AddValue(commandLine, "-m", "Full IIS Metabase Path", FullMetabasePath);
    return AddValue(commandLine, "-v", "Virtual Directory Path", VirtualDirPath) &&
           (UsePathSpecifier != apVirtualPhysical ||
            AddValue(commandLine, "-p", "Physical Directory Path", PhysicalDirPath));
}

// The target folder is added without a switch name, as a bare argument. For an in-place build the
// method returns early, before any of the folder-related switches.
bool TASPNetCompilerAction::AddTarget(TCommandLine& commandLine)
{
    if (!UseTargetDir) {
        if (FullRebuild)
            commandLine.AddArgument("-c");
        return true;
    }
    for (const auto& [name, isOn] : {std::pair{"-u", MakeUpdatable}, {"-f", Overwrite}, {"-d", Debug}})
        if (isOn)
            commandLine.AddArgument(name);
    if (!AddValue(commandLine, {}, "Target Directory Path", TargetDirPath))
        return false;
    if (FixedNames)
        commandLine.AddArgument("-fixednames");
    return true;
}

bool TASPNetCompilerAction::AddStrongName(TCommandLine& commandLine)
{
    if (UseStrongName == snKeyFile)
        return AddValue(commandLine, "-keyfile", "Key File Path", KeyFilePath);
    // Having no strong name is a valid choice: nothing is added and the command line still counts
    // as complete.
    if (UseStrongName != snKeyContainer)
        return true;
    if (!AddValue(commandLine, "-keycontainer", "Key Container Name", KeyContainerName))
        return false;
    if (AllowPartiallyTrusted)
        commandLine.AddArgument("-aptca");
    if (DelaySigning)
        commandLine.AddArgument("-delaySign");
    return true;
}

// Logs after the inherited step, so that any change it makes to the arguments shows up in the
// logged text.
void TASPNetCompilerAction::BeforeExecute(TCommandLine& commandLine)
{
    Inherited::BeforeExecute(commandLine);
    LogInfo("Command Line: aspnet_compiler.exe " + commandLine.GetAsLogString());
}

// The executable path passed in is not used; the folder comes from StartingDirectory alone.
QString TASPNetCompilerAction::GetStartingDir(const QString&)
{
    QString folder;
    TryExpandExpression("Starting Directory", StartingDirectory, folder, false);
    return folder;
}

} // namespace Quillax
