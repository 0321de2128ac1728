#pragma once

#include "Core/ActionBase/ExecuteBaseAction.h"

namespace Quillax {

QUILLAX_ENUM(TNAntLogLevel, llQuiet, llNormal, llVerbose, llDebug);
QUILLAX_ENUM(TNAntIndent, iDefault, i0, i1, i2, i3, i4, i5, i6);

/// Runs NAnt, from the location in its options, on a build file with properties, targets and a framework.
class TNAntAction : public TJQExecuteAbstractAction {
    QUILLAX_CLASS(TNAntAction, TJQExecuteAbstractAction);

public:
    TNAntAction();

    QString BuildFile;
    TStrings Properties;
    QString PropFile; ///< Stored only.
    TNAntLogLevel LogLevel = TNAntLogLevel::llNormal;
    bool OutputToLog = false;
    QString LogFile;
    QString Targets;
    TNAntIndent IndentLevel = TNAntIndent::iDefault;
    bool NoLogo = false;
    QString Framework;

    QString GetFormattedDescription() const override { return GetActionName() + " [ " + BuildFile + " ]"; }

protected:
    bool Validate(TJQActionValidationError& errors) override;
    QString GetExecutable() override;
    QString GetStartingDir(const QString& executable) override;
    bool GetCommandLine(TCommandLine& commandLine) override;

private:
    bool AddProperties(TCommandLine& commandLine);
};

/// Whether a NAnt executable takes "-targetframework:": version 0.85 on, and any without a version.
bool IsNewNAnt(const QString& executable);

} // namespace Quillax
