/*
 * Declares the options of a vbc.exe run and two layers over them: a base that other VB.NET actions
 * can extend, and the action whose options are set directly.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Compilers/ManagedCompilerAction.h"

namespace Quillax {

QUILLAX_ENUM(TVBDotNetOptionCompare, OptCompareBinary, OptCompareText);

/// The VB.NET compiler "vbc.exe".
class TJQCustomVBDotNetCompilerAction : public TJQManagedCompilerAction {
    QUILLAX_CLASS(TJQCustomVBDotNetCompilerAction, TJQManagedCompilerAction);

public:
    bool Verbose = false;
    bool TargetCF = false;
    QString Imports;
    bool RemoveIntChecks = false;
    bool Quiet = false;
    bool OptionExplicit = false;
    bool OptionStrict = false;
    bool DelaySign = false;
    // Text comparison is the only value that adds a switch.
    TVBDotNetOptionCompare OptionCompare = TVBDotNetOptionCompare::OptCompareBinary;
    QString KeyContainer;
    QString KeyFile;

    QString GetDotNetTool() const override { return u"vbc.exe"_s; }
    void ResetOptions() override;

protected:
    bool GenerateResponseFile(const QString& projectDir, QStringList& lines) override;
    // Matches vbc lines such as "Form1.vb(12) : error BC30451: ...", where the closing bracket
    // ends the source position.
    void OnStdOutLine(const QString& line) override { CountDiagnostics(line, ") : error ", ") : warning "); }
};

// Adds no options of its own; it publishes the inherited ones.
class TJQVBDotNetCompilerAction : public TJQCustomVBDotNetCompilerAction {
    QUILLAX_CLASS(TJQVBDotNetCompilerAction, TJQCustomVBDotNetCompilerAction);

public:
    QString GetFormattedDescription() const override;

protected:
    bool Validate(TJQActionValidationError& errors) override;
};

} // namespace Quillax
