#pragma once

#include "PlugIns/DotNetFrameWork/Compilers/ManagedCompilerAction.h"

namespace Quillax {

QUILLAX_ENUM(TCSharpFileAlign, faDefault, fa512, fa1024, fa2048, fa4096, fa8192);

/// The C# compiler "csc.exe": its own switches before the shared ones, and its diagnostics counted.
class TJQCustomCSharpCompilerAction : public TJQManagedCompilerAction {
    QUILLAX_CLASS(TJQCustomCSharpCompilerAction, TJQManagedCompilerAction);

public:
    TCSharpFileAlign FileAlign = TCSharpFileAlign::faDefault;
    QString DocFile;
    bool NoSTDLib = false; ///< Stored and shown only.
    bool Checked = false;
    bool FullPaths = false;
    bool Incremental = false;
    bool NoConfig = false; ///< Stored and shown only.
    bool CompileUnsafe = false;
    TDotNetWarningLevels WarningLevel = TDotNetWarningLevels::WarnLevel4;

    QString GetDotNetTool() const override { return u"csc.exe"_s; }
    void ResetOptions() override;

protected:
    bool GenerateResponseFile(const QString& projectDir, QStringList& lines) override;
    void OnStdOutLine(const QString& line) override { CountDiagnostics(line, "): error ", "): warning "); }
};

/// The plain C# compiler, driven by its own properties.
class TJQCSharpCompilerAction : public TJQCustomCSharpCompilerAction {
    QUILLAX_CLASS(TJQCSharpCompilerAction, TJQCustomCSharpCompilerAction);

public:
    QString GetFormattedDescription() const override;

protected:
    bool Validate(TJQActionValidationError& errors) override;
};

/// Project directory and sources, which every plain compiler needs; C# also takes a recursive mask alone.
bool ValidatePlainCompiler(const TJQManagedCompilerAction& action, TJQActionValidationError& errors,
                           bool takesRecurseFiles);
QString PlainCompilerDescription(const TJQManagedCompilerAction& action);

} // namespace Quillax
