#pragma once

#include "PlugIns/DotNetFrameWork/Common/DotNetAction.h"

namespace Quillax {

QUILLAX_ENUM(TJQDotNetManifestMode, mmApplication, mmDeployment, mmUpdate);

/// Makes or updates an application or deployment manifest with the SDK's "mage.exe". The certificate's password can
/// reach the tool only as an argument; every logged line shows it as "****".
class TJQMageAction : public TJQDotNetAction {
    QUILLAX_CLASS(TJQMageAction, TJQDotNetAction);

public:
    QString ProjectPath;
    QString ProjectName;
    QString ApplicationFilesPath;
    QString Version;
    bool InstallLocal = true;
    TJQDotNetManifestMode ManifestType = TJQDotNetManifestMode::mmApplication;
    QString Certificate;
    QString CertPassword;
    bool SignManifest = false; ///< Stored only.
    QString ProviderUrl;
    QString AppManifestPath;
    QString AppToFile;
    QString DeployToFile;
    QString UpdateTarget;
    QString TargetProcessor = u"msil"_s;
    QString TrustLevel = u"Intranet"_s;

    TJQDotNetToolType GetDotNetToolType() const override { return TJQDotNetToolType::ttSDK; }
    QString GetDotNetTool() const override { return u"mage.exe"_s; }
    QString GetFormattedDescription() const override;

    TJQMageAction();

protected:
    bool GetCommandLine(TCommandLine& commandLine) override;
    QString GetStartingDir(const QString& executable) override;
    void OnProcessOutput(TStringList& output) override;
    bool InterpretResult(int exitCode) override { return exitCode == 0 && !FOutputError; }
    bool Validate(TJQActionValidationError& errors) override;

private:
    /// Each of these adds what it can, and is false when any expansion failed.
    bool AddApplication(TCommandLine& commandLine);
    bool AddDeployment(TCommandLine& commandLine);
    bool AddUpdate(TCommandLine& commandLine);
    bool AddGlobalSwitches(TCommandLine& commandLine);

    bool FOutputError = false;
};

} // namespace Quillax
