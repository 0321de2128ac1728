/*
 * Declares the actions that run TLBExp.exe and TLBImp.exe as two parallel branches of one class
 * tree. The root fixes the kind of tool, a middle class in each branch names the executable, and
 * the leaf holds the options and overrides the description, command line and validation. Options
 * are plain public fields with their defaults set here, so the command line and the checks work
 * from the same state.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Common/DotNetAction.h"

namespace Quillax {

/// Builds command lines whose switches carry their colon, each value given only when it expands to something.
class TTLBToolAction : public TJQDotNetAction {
    QUILLAX_CLASS(TTLBToolAction, TJQDotNetAction);

public:
    // Neither branch overrides this, so a change here affects export and import alike.
    TJQDotNetToolType GetDotNetToolType() const override { return TJQDotNetToolType::ttSDK; }
};

class TTLBExportBaseAction : public TTLBToolAction {
    QUILLAX_CLASS(TTLBExportBaseAction, TTLBToolAction);

public:
    QString GetDotNetTool() const override { return u"TLBExp.exe"_s; }
};

/// Exports an assembly's type library.
class TTLBExportAction : public TTLBExportBaseAction {
    QUILLAX_CLASS(TTLBExportAction, TTLBExportBaseAction);

public:
    QString OutputFile;
    QString AssemblyName;
    bool NoLogo = false;
    bool Silent = false;
    QString NamesCaseFile;

    QString GetFormattedDescription() const override;

protected:
    bool GetCommandLine(TCommandLine& commandLine) override;
    bool Validate(TJQActionValidationError& errors) override;
};

class TTLBImportBaseAction : public TTLBToolAction {
    QUILLAX_CLASS(TTLBImportBaseAction, TTLBToolAction);

public:
    QString GetDotNetTool() const override { return u"TLBImp.exe"_s; }
};

/// Makes an interop assembly from a type library.
class TTLBImportAction : public TTLBImportBaseAction {
    QUILLAX_CLASS(TTLBImportAction, TTLBImportBaseAction);

public:
    QString TypeLibraryName;
    QString AssemblyOutFile;
    QString Namespace;
    QString AsmVersion;
    // The one option that holds a list; the other fields carry a single text or flag.
    TStrings References;
    QString PublicKeyFile;
    QString KeyFile;
    QString KeyContainer;
    bool DelaySign = false;
    bool AllowUnsafe = false;
    bool NoLogo = false;
    bool Silent = false;
    bool Verbose = false;
    bool Primary = false;
    bool SysArray = false;
    bool Transform = false;
    bool StrictRef = false;
    QString ResourceID;

    QString GetFormattedDescription() const override;

protected:
    bool GetCommandLine(TCommandLine& commandLine) override;
    bool Validate(TJQActionValidationError& errors) override;
};

} // namespace Quillax
