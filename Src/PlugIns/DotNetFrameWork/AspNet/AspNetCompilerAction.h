/*
 * Holds the settings of the ASP.NET precompile action and tells the .NET tool base class which
 * program and minimum framework version it needs. The protected overrides supply the arguments,
 * the log line and the starting folder, and the private Add methods each contribute one part of
 * the command line.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Common/DotNetAction.h"

namespace Quillax {

// The choice decides which paths are read: VirtualDirPath, FullMetabasePath, or VirtualDirPath
// together with PhysicalDirPath.
QUILLAX_ENUM(TPathSpecifier, apVirtual, apMetabase, apVirtualPhysical);
QUILLAX_ENUM(TStrongName, snNone, snKeyFile, snKeyContainer);

/// Precompiles an ASP.NET application with the framework's "aspnet_compiler.exe", in place or into a folder.
class TASPNetCompilerAction : public TJQDotNetAction {
    QUILLAX_CLASS(TASPNetCompilerAction, TJQDotNetAction);

public:
    TPathSpecifier UsePathSpecifier = TPathSpecifier::apVirtual;
    QString FullMetabasePath;
    QString VirtualDirPath = u"/"_s;
    QString PhysicalDirPath;
    // MakeUpdatable, Overwrite, Debug and FixedNames are read only when this is on, and
    // FullRebuild only when it is off.
    bool UseTargetDir = false;
    QString TargetDirPath;
    bool MakeUpdatable = false;
    bool Overwrite = false;
    bool Debug = false;
    bool FixedNames = false;
    bool FullRebuild = false;
    bool ErrorStack = false;
    TStrongName UseStrongName = TStrongName::snNone;
    QString KeyFilePath;
    QString KeyContainerName;
    bool AllowPartiallyTrusted = false;
    bool DelaySigning = false;
    QString StartingDirectory;

    TJQDotNetToolType GetDotNetToolType() const override { return TJQDotNetToolType::ttFramework; }
    QString GetDotNetTool() const override { return u"aspnet_compiler.exe"_s; }
    QString GetMinimumSDKVersion() const override { return u"v2.0"_s; }
    QString GetFormattedDescription() const override;

protected:
    bool GetCommandLine(TCommandLine& commandLine) override;
    void BeforeExecute(TCommandLine& commandLine) override;
    /// Empty: the default folder.
    QString GetStartingDir(const QString& executable) override;
    // Accepts the settings without calling the inherited check or touching the error list.
    bool Validate(TJQActionValidationError&) override { return true; }

private:
    bool AddApplication(TCommandLine& commandLine);
    bool AddTarget(TCommandLine& commandLine);
    bool AddStrongName(TCommandLine& commandLine);
    // Gives paths and key names the same expansion and quoting. An empty name is for a value that
    // takes no switch.
    bool AddValue(TCommandLine& commandLine, const QString& name, const QString& caption, const QString& text)
    {
        return AddExpanded(commandLine, name, caption, text, true, TQuoted::qtAutoDouble);
    }
};

} // namespace Quillax
