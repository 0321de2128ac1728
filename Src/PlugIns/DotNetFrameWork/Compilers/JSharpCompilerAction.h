/*
 * Declares the J# compiler action in two layers: a custom base that holds the options and writes
 * them as switches, and a plain action that publishes and validates them. Execute,
 * GenerateResponseFile and WriteJCPAFile share the lock on the associations file, which lasts from
 * its writing to the end of the run.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Compilers/ManagedCompilerAction.h"

namespace Quillax {

/// The J# compiler "vjc.exe". Java/COM package associations go into a second response file, "jcpa.rsp".
class TJQCustomJSharpCompilerAction : public TJQManagedCompilerAction {
    QUILLAX_CLASS(TJQCustomJSharpCompilerAction, TJQManagedCompilerAction);

public:
    TDotNetWarningLevels WarningLevel = TDotNetWarningLevels::WarnLevel4;
    bool SecureScoping = false;
    bool DisableLangExt = false;
    // When empty, no second response file is written.
    TStrings JCPA; ///< "package=namespace" lines.

    QString GetDotNetTool() const override { return u"vjc.exe"_s; }
    void ResetOptions() override;

protected:
    bool Execute() override;
    bool GenerateResponseFile(const QString& projectDir, QStringList& lines) override;
    void OnStdOutLine(const QString& line) override { CountDiagnostics(line, "): error ", "): warning "); }

private:
    bool WriteJCPAFile(QStringList& lines);

    // Taken in WriteJCPAFile and released in Execute.
    TMachineLock FJCPALock;
};

// The J# compiler driven by its own properties, with no project file.
class TJQJSharpCompilerAction : public TJQCustomJSharpCompilerAction {
    QUILLAX_CLASS(TJQJSharpCompilerAction, TJQCustomJSharpCompilerAction);

public:
    QString GetFormattedDescription() const override;

protected:
    bool Validate(TJQActionValidationError& errors) override;
};

} // namespace Quillax
