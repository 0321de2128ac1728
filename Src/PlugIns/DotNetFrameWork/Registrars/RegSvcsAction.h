#pragma once

#include "PlugIns/DotNetFrameWork/Common/DotNetAction.h"

namespace Quillax {

QUILLAX_ENUM(TSvcCreateMode, raFindCreate, raFindExpect, raCreate, raUninstall);

/// Installs serviced components into a COM+ application, or takes them out, with the framework's "regsvcs.exe".
class TRegsvcsAction : public TJQDotNetAction {
    QUILLAX_CLASS(TRegsvcsAction, TJQDotNetAction);

public:
    QString AssemblyFile;
    QString AppRootDir;
    QString AppName;
    TSvcCreateMode CreateMode = TSvcCreateMode::raFindCreate;
    bool ComponentsOnly = false;
    bool UseExistingTypeLibrary = false;
    bool NoReconfigure = false;
    QString PartitionName;
    QString TlbFileName;
    bool QuietMode = false;

    TJQDotNetToolType GetDotNetToolType() const override { return TJQDotNetToolType::ttFramework; }
    QString GetDotNetTool() const override { return u"regsvcs.exe"_s; }
    QString GetFormattedDescription() const override;

protected:
    bool GetCommandLine(TCommandLine& commandLine) override;
    /// The assembly's folder.
    QString GetStartingDir(const QString& executable) override;
    void BeforeExecute(TCommandLine& commandLine) override;
    bool Validate(TJQActionValidationError& errors) override;

private:
    bool AddNaming(TCommandLine& commandLine);
    void AddRegistration(TCommandLine& commandLine);

    QString FAssembly;
};

} // namespace Quillax
