#pragma once

#include "PlugIns/DotNetFrameWork/Common/DotNetAction.h"

namespace Quillax {

/// The framework's native image generator "ngen.exe", from version 2.0 on. The command word comes first.
class TJQNGen20BaseAction : public TJQDotNetAction {
    QUILLAX_CLASS(TJQNGen20BaseAction, TJQDotNetAction);

public:
    bool Queued = false;
    bool Verbose = false;

    TJQDotNetToolType GetDotNetToolType() const override { return TJQDotNetToolType::ttFramework; }
    QString GetDotNetTool() const override { return u"ngen.exe"_s; }
    QString GetMinimumSDKVersion() const override { return u"v2.0"_s; }
    virtual QString GetNGenCommand() const = 0;

protected:
    bool GetCommandLine(TCommandLine& commandLine) override;
    void BeforeExecute(TCommandLine& commandLine) override;
    QString GetStartingDir(const QString&) override { return {}; }
    /// What comes between the command word and "/queue".
    virtual void AddSettings(TCommandLine& /*commandLine*/) {}
    virtual void AddQueue(TCommandLine& commandLine);
};

/// Install and uninstall name one assembly, by file or by its name in the cache.
class TJQNGen20AssemblyAction : public TJQNGen20BaseAction {
    QUILLAX_CLASS(TJQNGen20AssemblyAction, TJQNGen20BaseAction);

public:
    QString AssemblyName;
    QString AssemblyPath;
    bool UseAssemblyName = false;
    bool Debug = false;
    bool Profile = false;
    bool NoDep = false;
    bool UseExecConfig = false;
    QString ExeConfigPath;
    bool UseAppBase = false;
    QString AppBasePath;

    QString GetFormattedDescription() const override;

protected:
    void AddSettings(TCommandLine& commandLine) override;
    /// The assembly file's folder, unless the assembly is named.
    QString GetStartingDir(const QString& executable) override;

private:
    /// The file, made absolute: the tool starts in its folder.
    QString AssemblyFile() const;
};

class TJQNGen20InstallAction : public TJQNGen20AssemblyAction {
    QUILLAX_CLASS(TJQNGen20InstallAction, TJQNGen20AssemblyAction);

public:
    int QueuePriority = 3;

    QString GetNGenCommand() const override { return u"install"_s; }

protected:
    void AddQueue(TCommandLine& commandLine) override;
};

class TJQNGen20UninstallAction : public TJQNGen20AssemblyAction {
    QUILLAX_CLASS(TJQNGen20UninstallAction, TJQNGen20AssemblyAction);

public:
    QString GetNGenCommand() const override { return u"uninstall"_s; }
};

class TJQNGen20UpdateAction : public TJQNGen20BaseAction {
    QUILLAX_CLASS(TJQNGen20UpdateAction, TJQNGen20BaseAction);

public:
    QString GetNGenCommand() const override { return u"update"_s; }
};

} // namespace Quillax
