#include "PlugIns/DotNetFrameWork/SDKTools/MageAction.h"

#include "Core/ActionBase/ValidationErrors.h"
#include "Platform/Files/PathText.h"
#include "Platform/Text/StringList.h"

namespace Quillax {

using enum TJQDotNetManifestMode;
using enum TQuoted;

void TJQMageAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.dotnet.mage")
        .ActionName("Manifest Generation and Editing Tool [MAGE]")
        .Help(6900, "Plugins/DotNetMage.html");
    type.Property("ProjectPath", &Self::ProjectPath);
    type.Property("ProjectName", &Self::ProjectName);
    type.Property("ApplicationFilesPath", &Self::ApplicationFilesPath);
    type.Property("Version", &Self::Version);
    type.Property("InstallLocal", &Self::InstallLocal).Default(true);
    type.Property("ManifestType", &Self::ManifestType).Default(mmApplication);
    type.Property("Certificate", &Self::Certificate);
    type.Property("CertPassword", &Self::CertPassword)
        .Secret()
        .Help(
            "The certificate's password. The tool takes it only on its command line, where other users of the machine "
            "can see it while the tool runs");
    type.Property("SignManifest", &Self::SignManifest);
    type.Property("ProviderUrl", &Self::ProviderUrl);
    type.Property("AppManifestPath", &Self::AppManifestPath);
    type.Property("AppToFile", &Self::AppToFile);
    type.Property("DeployToFile", &Self::DeployToFile);
    type.Property("UpdateTarget", &Self::UpdateTarget);
    type.Property("TargetProcessor", &Self::TargetProcessor);
    type.Property("TrustLevel", &Self::TrustLevel);
}

TJQMageAction::TJQMageAction()
{
    LiveCapture = false;
}

QString TJQMageAction::GetFormattedDescription() const
{
    return GetActionName() + " [ " + ProjectName + " ]";
}

bool TJQMageAction::GetCommandLine(TCommandLine& commandLine)
{
    FOutputError = false;
    const bool isComplete = ManifestType == mmApplication  ? AddApplication(commandLine)
                            : ManifestType == mmDeployment ? AddDeployment(commandLine)
                                                           : AddUpdate(commandLine);
    LogInfo(commandLine.GetAsLogString());
    return isComplete;
}

bool TJQMageAction::AddApplication(TCommandLine& commandLine)
{
    commandLine.AddArgument("-New Application", {}, qtNone);
    bool isComplete = AddGlobalSwitches(commandLine);
    isComplete = AddExpanded(commandLine, "-ToFile", "ToFilename", AppToFile, false) && isComplete;
    if (TrustLevel != "Intranet")
        commandLine.AddArgument("-TrustLevel", TrustLevel, qtDouble);
    QString files;
    if (!TryExpandExpression("ApplicationFilesPath", ApplicationFilesPath, files, true))
        return false;
    if (files.size() > 1 && IsPathDelimiter(files.back()))
        files.chop(1);
    commandLine.AddArgument("-FromDirectory", files, qtDouble);
    return isComplete;
}

bool TJQMageAction::AddDeployment(TCommandLine& commandLine)
{
    commandLine.AddArgument("-New Deployment", {}, qtNone);
    bool isComplete = AddGlobalSwitches(commandLine);
    isComplete = AddExpanded(commandLine, "-ToFile", "ToFilename", DeployToFile, false) && isComplete;
    isComplete = AddExpanded(commandLine, "-AppManifest", "AppManifestPath", AppManifestPath, true) && isComplete;
    isComplete = AddExpanded(commandLine, "-ProviderUrl", "ProviderUrl", ProviderUrl, true) && isComplete;
    commandLine.AddArgument("-Install", InstallLocal ? "true" : "false", qtDouble);
    return isComplete;
}

bool TJQMageAction::AddUpdate(TCommandLine& commandLine)
{
    commandLine.AddArgument("-Update", {}, qtNone);
    const bool hasTarget = AddExpanded(commandLine, {}, "TargetManifest", UpdateTarget, true);
    return AddGlobalSwitches(commandLine) && hasTarget;
}

bool TJQMageAction::AddGlobalSwitches(TCommandLine& commandLine)
{
    bool isComplete = AddExpanded(commandLine, "-Name", "ProjectName", ProjectName, true);
    isComplete = AddExpanded(commandLine, "-Version", "Version", Version, false) && isComplete;
    if (TargetProcessor != "msil")
        commandLine.AddArgument("-Processor", TargetProcessor, qtDouble);
    isComplete = AddExpanded(commandLine, "-CertFile", "Certificate", Certificate, false) && isComplete;
    try {
        if (const QString password = ExpandSecret("CertPassword", CertPassword); !password.isEmpty())
            commandLine.AddPasswordArgument("-Password", password, qtDouble);
    } catch (const EFailAction& failure) {
        return Fail(failure.Message());
    }
    return isComplete;
}

QString TJQMageAction::GetStartingDir(const QString&)
{
    return WorkingFolder("Working Directory", ProjectPath);
}

void TJQMageAction::OnProcessOutput(TStringList& output)
{
    Inherited::OnProcessOutput(output);
    FOutputError = std::ranges::any_of(
        output, [](const QString& line) { return line.contains(u"Unrecognized command line argument"); });
}

bool TJQMageAction::Validate(TJQActionValidationError& errors)
{
    bool isValid = Inherited::Validate(errors);
    isValid = errors.Require(ProjectPath, "Project Path", "Project path is not set") && isValid;
    isValid = errors.Require(ProjectName, "Project Name", "Project name is not set") && isValid;
    if (ManifestType == mmApplication)
        isValid =
            errors.Require(ApplicationFilesPath, "Application Files", "Application files path is not set") && isValid;
    if (ManifestType == mmDeployment)
        isValid = errors.Require(AppManifestPath, "Application Manifest Path", "Path not set") && isValid;
    if (!CertPassword.isEmpty())
        isValid = errors.Require(Certificate, "Certificate Password", "A Certificate has not been set") && isValid;
    return isValid;
}

} // namespace Quillax
