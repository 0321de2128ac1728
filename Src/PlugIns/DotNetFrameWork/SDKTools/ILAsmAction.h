#pragma once

#include "PlugIns/DotNetFrameWork/Common/DotNetAction.h"

namespace Quillax {

/// Assembles IL sources, one a line, with the framework's "ilasm.exe".
class TJQMSILAssemblerAction : public TJQDotNetAction {
    QUILLAX_CLASS(TJQMSILAssemblerAction, TJQDotNetAction);

public:
    QString SourceFile;
    bool OverrideFileAlignment = false;
    int FileAlignment = 0;
    bool OverrideImageBase = false;
    int ImageBase = 0;
    bool OverrideImageFlags = false;
    int ImageFlags = 0;
    bool OverrideImageSubsystem = false;
    int ImageSubsystem = 0;
    bool UseKey = false;
    QString Key; ///< A key file, or "@" and a key source.
    QString ResourceFile;
    QString OutputFile;
    bool BuildDLL = false;
    bool Debug = false;
    bool Quiet = false;

    TJQDotNetToolType GetDotNetToolType() const override { return TJQDotNetToolType::ttFramework; }
    QString GetDotNetTool() const override { return u"ilasm.exe"_s; }
    QString GetFormattedDescription() const override;

protected:
    bool GetCommandLine(TCommandLine& commandLine) override;
    void BeforeExecute(TCommandLine& commandLine) override;
    bool Validate(TJQActionValidationError& errors) override;

private:
    void AddImageSettings(TCommandLine& commandLine) const;
    bool AddFiles(TCommandLine& commandLine);
};

} // namespace Quillax
