#pragma once

// The base of the actions that run a tool of a .NET framework or SDK: which installed version the action uses, where
// its tool lies for that version and bitness, and the checks before a run.

#include "Core/ActionBase/ExecuteBaseAction.h"
#include "Core/Scripting/DotNet/FrameWorks.h"

namespace Quillax {

/// A descendant names its tool, its kind and perhaps a higher minimum version, and fills the command line.
class TJQDotNetAction : public TJQExecuteAbstractAction {
    QUILLAX_CLASS(TJQDotNetAction, TJQExecuteAbstractAction);

public:
    /// On: the action uses its own `SDKVersion`; off: it follows the default version.
    bool OverrideSDKDefault = false;
    TJQDotNetArchitectureVer Architecture = TJQDotNetArchitectureVer::ta32;

    /// The action's own version while it overrides the default, else the default for its kind of tool.
    QString GetSDKVersion() const;
    /// Stores the version only while the override is on.
    void SetSDKVersion(const QString& version);
    bool IsValidSDKVersion(const QString& version) const;
    /// The folders of the effective version's framework and SDK for the action's bitness; empty when not installed.
    QString GetFrameWorkPath() const;
    QString GetSDKPath() const;

    virtual QString GetMinimumSDKVersion() const { return u"v1.0"_s; }
    virtual TJQDotNetToolType GetDotNetToolType() const = 0;
    /// The tool's file name, or for `ttNone` its full path.
    virtual QString GetDotNetTool() const = 0;

    /// A new action follows the default, unless that is below the class's minimum: then it has that minimum.
    void AfterConstruction() override;

protected:
    TJQDotNetAction();

    /// One read from a project overrides the default only where the file says so.
    void CreatedUnder(ISerializable* parentObject) override;

    bool Validate(TJQActionValidationError& errors) override;
    QString GetExecutable() override;
    /// The tool's folder, with its separator.
    QString GetStartingDir(const QString& executable) override;
    bool BeforeGetCommandLine() override;
    bool AfterGetCommandLine() override { return true; }
    bool InterpretResult(int exitCode) override { return exitCode == 0; }

    /// Adds the switch with the expanded text as its value, unless that is empty and not `required`. False, with the
    /// reason logged, when the expansion fails or a required value is empty.
    bool AddExpanded(TCommandLine& commandLine, const QString& name, const QString& caption, const QString& text,
                     bool required, TQuoted quoted = TQuoted::qtDouble);
    /// For tools whose working folder is a property: the expanded folder or, with a warning, the default one.
    QString WorkingFolder(const QString& caption, const QString& folder);

private:
    TRef<IJQDotNetFrameWork> FrameWork() const;

    QString FSDKVersion;
};

/// The hosted framework when it has an SDK, else the last installed one that has, else "None".
QString GetDefaultSDKVersion();
QString FindHighestSDKVersion();
/// The hosted framework when it is installed, else "None".
QString GetDefaultFrameworkVersion();

} // namespace Quillax
