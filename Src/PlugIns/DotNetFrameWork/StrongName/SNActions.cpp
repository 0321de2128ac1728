#include "PlugIns/DotNetFrameWork/StrongName/SNActions.h"

#include "Core/ActionBase/ValidationErrors.h"

namespace Quillax {

using enum TSNExtractFromType;
using enum TSNExtractToType;
using enum TQuoted;

void TSNBaseAction::Describe(TClassBuilder<Self>&) {}

void TSNBaseAction::AfterConstruction()
{
    Inherited::AfterConstruction();
    OverrideSDKDefault = false;
}

void TSNGenerateKeyPair::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.dotnet.sn.keypair.generate")
        .ActionName("Generate Key Pair")
        .Help(2660, "Plugins/DotNetGenerateKeyPair.html");
    type.Property("OutputFile", &Self::OutputFile);
}

bool TSNGenerateKeyPair::GetCommandLine(TCommandLine& commandLine)
{
    return AddExpanded(commandLine, "-k", "Output File", OutputFile, true);
}

bool TSNGenerateKeyPair::Validate(TJQActionValidationError& errors)
{
    const bool isValid = Inherited::Validate(errors);
    return errors.Require(OutputFile, "Output file", "Output filename has not been set") && isValid;
}

void TSNVerifyAssembly::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.dotnet.sn.verify")
        .ActionName("Verify Assembly Strong Name")
        .Help(2670, "Plugins/DotNetVerifyAssembly.html");
    type.Property("Assembly", &Self::Assembly);
    type.Property("Force", &Self::Force);
    type.Property("FailIfValid", &Self::FailIfValid);
}

bool TSNVerifyAssembly::GetCommandLine(TCommandLine& commandLine)
{
    return AddExpanded(commandLine, Force ? "-vf" : "-v", "Assembly", Assembly, true);
}

bool TSNVerifyAssembly::Validate(TJQActionValidationError& errors)
{
    const bool isValid = Inherited::Validate(errors);
    return errors.Require(Assembly, "Assembly", "Assembly filename has not been set") && isValid;
}

void TSNInstallKeyPair::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.dotnet.sn.keypair.install")
        .ActionName("Install Key file")
        .Help(2680, "Plugins/DotNetInstallKeyPair.html");
    type.Property("KeyFile", &Self::KeyFile);
    type.Property("ContainerFile", &Self::ContainerFile);
}

bool TSNInstallKeyPair::GetCommandLine(TCommandLine& commandLine)
{
    QString keyFile, container;
    if (!TryExpandExpression("Key File", KeyFile, keyFile, true) ||
        !TryExpandExpression("Container File", ContainerFile, container, true))
        return false;
    commandLine.AddArgument("-i", keyFile, qtDouble);
    commandLine.AddArgument({}, container, qtDouble);
    return true;
}

bool TSNInstallKeyPair::Validate(TJQActionValidationError& errors)
{
    const bool isValid = Inherited::Validate(errors);
    return errors.Require(KeyFile, "Key file", "Key filename has not been set") && isValid;
}

void TSNExtractPublicKey::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.dotnet.sn.publickey.extract")
        .ActionName("Extract Public Key")
        .Help(2690, "Plugins/DotNetExtractPublicKey.html");
    type.Property("FromKeyFile", &Self::FromKeyFile);
    type.Property("FromAssembly", &Self::FromAssembly);
    type.Property("FromContainer", &Self::FromContainer);
    type.Property("ToKeyFile", &Self::ToKeyFile);
    type.Property("ToCSV", &Self::ToCSV);
    type.Property("ExtractFromType", &Self::ExtractFromType).Default(extractFromKeyFile);
    type.Property("ExtractToType", &Self::ExtractToType).Default(extractToKeyFile);
}

bool TSNExtractPublicKey::GetCommandLine(TCommandLine& commandLine)
{
    struct TWay {
        TSNExtractFromType From;
        TSNExtractToType To;
        const char* Switch;
    };
    static constexpr TWay ways[] = {{extractFromAssembly, extractToKeyFile, "-e"},
                                    {extractFromKeyFile, extractToKeyFile, "-p"},
                                    {extractFromKeyFile, extractToCSV, "-o"},
                                    {extractFromKeyFile, extractToClipboard, "-o"},
                                    {extractFromContainer, extractToKeyFile, "-pc"}};
    const auto way = std::ranges::find_if(
        ways, [&](const TWay& way) { return way.From == ExtractFromType && way.To == ExtractToType; });
    if (way == std::end(ways))
        return Fail("The options for the infile and outfile are not valid");

    const QString& source = ExtractFromType == extractFromKeyFile    ? FromKeyFile
                            : ExtractFromType == extractFromAssembly ? FromAssembly
                                                                     : FromContainer;
    if (!AddExpanded(commandLine, way->Switch, "Extract From", source, true))
        return false;
    if (ExtractToType == extractToClipboard)
        return true;
    const bool toKeyFile = ExtractToType == extractToKeyFile;
    return AddExpanded(commandLine, {}, "Extract To", toKeyFile ? ToKeyFile : ToCSV, toKeyFile);
}

bool TSNExtractPublicKey::Validate(TJQActionValidationError& errors)
{
    bool isValid = Inherited::Validate(errors);
    if (ExtractFromType == extractFromKeyFile)
        isValid = errors.Require(FromKeyFile, "Key File", "Key file has not been set") && isValid;
    else if (ExtractFromType == extractFromAssembly)
        isValid = errors.Require(FromAssembly, "Assembly", "Assembly filename has not been set") && isValid;
    else
        isValid = errors.Require(FromContainer, "Container", "Container has not been set") && isValid;
    if (ExtractToType == extractToKeyFile)
        isValid = errors.Require(ToKeyFile, "Key File", "Extract to key filename has not been set") && isValid;
    else if (ExtractToType == extractToCSV)
        isValid = errors.Require(ToCSV, "CSV File", "Extract to CSV filename has not been set") && isValid;
    return isValid;
}

void TSNResignAssembly::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.dotnet.sn.resign")
        .ActionName("Re-sign Assembly")
        .Help(2700, "Plugins/DotNetResignAssembly.html");
    type.Property("Assembly", &Self::Assembly);
    type.Property("KeyFile", &Self::KeyFile);
    type.Property("Container", &Self::Container);
    type.Property("UseKeyFile", &Self::UseKeyFile);
}

bool TSNResignAssembly::GetCommandLine(TCommandLine& commandLine)
{
    QString key, assembly;
    if (!TryExpandExpression(UseKeyFile ? "Key File" : "Container", UseKeyFile ? KeyFile : Container, key, true) ||
        !TryExpandExpression("Assembly", Assembly, assembly, true))
        return false;
    commandLine.AddArgument(UseKeyFile ? "-R" : "-Rc", assembly, qtDouble);
    commandLine.AddArgument({}, key, qtDouble);
    return true;
}

bool TSNResignAssembly::Validate(TJQActionValidationError& errors)
{
    bool isValid = Inherited::Validate(errors);
    isValid = errors.Require(Assembly, "Assembly", "Assembly filename has not been set") && isValid;
    if (UseKeyFile)
        return errors.Require(KeyFile, "Key File", "Key file has not been set") && isValid;
    return errors.Require(Container, "Container", "Container has not been set") && isValid;
}

void TSNGenericSN::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.dotnet.sn.execute").ActionName("Run SN.EXE").Help(2740, "Plugins/DotNetRunSN.html");
    type.Property("Options", &Self::Options);
    type.Property("StartDir", &Self::StartDir);
}

bool TSNGenericSN::Validate(TJQActionValidationError& errors)
{
    const bool isValid = Inherited::Validate(errors);
    return errors.Require(StartDir, "Starting directory", "Starting directory has not been set") && isValid;
}

void TALBaseAction::Describe(TClassBuilder<Self>&) {}

void TALBaseAction::AfterConstruction()
{
    Inherited::AfterConstruction();
    OverrideSDKDefault = false;
}

void TALGenericAL::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.dotnet.al").ActionName("Run AL.EXE").Help(2750, "Plugins/DotNetAL.html");
    type.Property("Options", &Self::Options);
    type.Property("StartDir", &Self::StartDir);
}

bool TALGenericAL::Validate(TJQActionValidationError& errors)
{
    const bool isValid = Inherited::Validate(errors);
    return errors.Require(StartDir, "Working folder", "Working folder has not been set") && isValid;
}

} // namespace Quillax
