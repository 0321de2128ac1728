/*
 * Declares the actions that drive "gacutil.exe", with the assembly, force and reference settings
 * held in one base class. Install and uninstall extend the base's command line and validation,
 * while the list action replaces the command line alone. The flags decide which of the text fields
 * are read, so a filled field may have no effect.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Common/DotNetAction.h"

namespace Quillax {

/// What the actions over the SDK's "gacutil.exe" share: every property, and the force and reference switches.
class TJQGACAction : public TJQDotNetAction {
    QUILLAX_CLASS(TJQGACAction, TJQDotNetAction);

public:
    QString AssemblyName;
    QString AssemblyPath;
    QString AssemblyListFile;
    // Takes precedence over the path and the name: when set, `AssemblyListFile` is what install
    // and uninstall use.
    bool UseListFile = false;
    bool Force = false;
    // Gates the three fields below, which are expanded and passed on only when this is set.
    bool ReferenceCount = false;
    QString RefScheme;
    QString RefID;
    QString RefDescription;

    TJQDotNetToolType GetDotNetToolType() const override { return TJQDotNetToolType::ttSDK; }
    QString GetDotNetTool() const override { return u"gacutil.exe"_s; }
    /// A new GAC action always follows the default version.
    void AfterConstruction() override;

protected:
    bool GetCommandLine(TCommandLine& commandLine) override;
    QString Described(const char* kind, const QString& text) const;
};

class TGACInstallAction : public TJQGACAction {
    QUILLAX_CLASS(TGACInstallAction, TJQGACAction);

public:
    QString GetFormattedDescription() const override;

protected:
    bool GetCommandLine(TCommandLine& commandLine) override;
    bool Validate(TJQActionValidationError& errors) override;
};

class TGACUninstallAction : public TJQGACAction {
    QUILLAX_CLASS(TGACUninstallAction, TJQGACAction);

public:
    // Consulted only while `UseListFile` is off; chooses between `AssemblyPath` and
    // `AssemblyName`.
    bool UseAssemblyPath = false;

    QString GetFormattedDescription() const override;

protected:
    bool GetCommandLine(TCommandLine& commandLine) override;
    bool Validate(TJQActionValidationError& errors) override;
};

/// Lists or deletes the download cache.
class TGACListAction : public TJQGACAction {
    QUILLAX_CLASS(TGACListAction, TJQGACAction);

public:
    bool DeleteDownloadCache = false;

protected:
    bool GetCommandLine(TCommandLine& commandLine) override;
};

} // namespace Quillax
