#pragma once

#include "PlugIns/DotNetFrameWork/Common/DotNetAction.h"

namespace Quillax {

/// The SDK's strong-name tool "sn.exe". A new one follows the default version.
class TSNBaseAction : public TJQDotNetAction {
    QUILLAX_CLASS(TSNBaseAction, TJQDotNetAction);

public:
    TJQDotNetToolType GetDotNetToolType() const override { return TJQDotNetToolType::ttSDK; }
    QString GetDotNetTool() const override { return u"sn.exe"_s; }
    void AfterConstruction() override;
};

class TSNGenerateKeyPair : public TSNBaseAction {
    QUILLAX_CLASS(TSNGenerateKeyPair, TSNBaseAction);

public:
    QString OutputFile;

protected:
    bool GetCommandLine(TCommandLine& commandLine) override;
    bool Validate(TJQActionValidationError& errors) override;
};

/// With `FailIfValid` it succeeds exactly when the verification fails.
class TSNVerifyAssembly : public TSNBaseAction {
    QUILLAX_CLASS(TSNVerifyAssembly, TSNBaseAction);

public:
    QString Assembly;
    bool Force = false;
    bool FailIfValid = false;

protected:
    bool GetCommandLine(TCommandLine& commandLine) override;
    bool Validate(TJQActionValidationError& errors) override;
    bool InterpretResult(int exitCode) override { return (exitCode == 0) != FailIfValid; }
};

class TSNInstallKeyPair : public TSNBaseAction {
    QUILLAX_CLASS(TSNInstallKeyPair, TSNBaseAction);

public:
    QString KeyFile;
    QString ContainerFile;

protected:
    bool GetCommandLine(TCommandLine& commandLine) override;
    bool Validate(TJQActionValidationError& errors) override;
};

QUILLAX_ENUM(TSNExtractFromType, extractFromKeyFile, extractFromAssembly, extractFromContainer);
QUILLAX_ENUM(TSNExtractToType, extractToKeyFile, extractToCSV, extractToClipboard);

class TSNExtractPublicKey : public TSNBaseAction {
    QUILLAX_CLASS(TSNExtractPublicKey, TSNBaseAction);

public:
    QString FromKeyFile;
    QString FromAssembly;
    QString FromContainer;
    QString ToKeyFile;
    QString ToCSV;
    TSNExtractFromType ExtractFromType = TSNExtractFromType::extractFromKeyFile;
    TSNExtractToType ExtractToType = TSNExtractToType::extractToKeyFile;

protected:
    bool GetCommandLine(TCommandLine& commandLine) override;
    bool Validate(TJQActionValidationError& errors) override;
};

class TSNResignAssembly : public TSNBaseAction {
    QUILLAX_CLASS(TSNResignAssembly, TSNBaseAction);

public:
    QString Assembly;
    QString KeyFile;
    QString Container;
    bool UseKeyFile = true;

protected:
    bool GetCommandLine(TCommandLine& commandLine) override;
    bool Validate(TJQActionValidationError& errors) override;
};

/// Adds the user's options text unchanged, unquoted, and runs in the given folder.
template <class TBase>
class TGenericToolAction : public TBase {
public:
    QString Options;
    QString StartDir;

protected:
    bool GetCommandLine(TCommandLine& commandLine) override
    {
        QString options;
        if (!this->TryExpandExpression("Options", Options, options, false))
            return false;
        commandLine.DefValueSep = " ";
        if (!options.isEmpty())
            commandLine.AddArgument(options, {}, TQuoted::qtNone);
        return true;
    }
    QString GetStartingDir(const QString&) override { return this->WorkingFolder("Working Directory", StartDir); }
};

class TSNGenericSN : public TGenericToolAction<TSNBaseAction> {
    QUILLAX_CLASS(TSNGenericSN, TSNBaseAction);

protected:
    bool Validate(TJQActionValidationError& errors) override;
};

/// The assembly linker "al.exe", sought in the framework's folder and then in the SDK's.
class TALBaseAction : public TJQDotNetAction {
    QUILLAX_CLASS(TALBaseAction, TJQDotNetAction);

public:
    TJQDotNetToolType GetDotNetToolType() const override { return TJQDotNetToolType::ttBoth; }
    QString GetDotNetTool() const override { return u"al.exe"_s; }
    void AfterConstruction() override;
};

class TALGenericAL : public TGenericToolAction<TALBaseAction> {
    QUILLAX_CLASS(TALGenericAL, TALBaseAction);

protected:
    bool Validate(TJQActionValidationError& errors) override;
};

} // namespace Quillax
