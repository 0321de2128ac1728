#pragma once

#include "PlugIns/DotNetFrameWork/Common/DotNetAction.h"

namespace Quillax {

/// Compiles resources with the SDK's "resgen.exe", one file, or several at once on versions after 1.1.
class TJQResGenAction : public TJQDotNetAction {
    QUILLAX_CLASS(TJQResGenAction, TJQDotNetAction);

public:
    TStrings InputFiles;
    QString OutputFile;
    QString TypeFile; ///< Stored only.
    bool CreateClassFile = false;
    QString ClassLanguage;
    bool IsPublicClass = false;
    QString Namespace;
    QString StrongClassName;
    QString ClassFileName;
    QString TypeAssemblyFileName;
    QString WorkingDirectory;

    TJQDotNetToolType GetDotNetToolType() const override { return TJQDotNetToolType::ttSDK; }
    QString GetDotNetTool() const override { return u"resgen.exe"_s; }
    QString GetFormattedDescription() const override;

protected:
    bool GetCommandLine(TCommandLine& commandLine) override;
    QString GetStartingDir(const QString& executable) override;
    bool Validate(TJQActionValidationError& errors) override;

private:
    bool AddClassFile(TCommandLine& commandLine);
    bool AddInputs(TCommandLine& commandLine);
};

} // namespace Quillax
