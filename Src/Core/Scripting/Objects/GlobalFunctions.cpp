// The functions and constants that every VBScript and JavaScript can use without a qualifier.

#include "Core/ActionBase/CommandLine.h"
#include "Core/Interfaces/ScriptInterruption.h"
#include "Core/Interfaces/Scripting.h"
#include "Core/Process/RunProcess.h"
#include "Core/Scripting/Contexts/DataObjects.h"
#include "Core/Scripting/Objects/HostHooks.h"
#include "Core/Scripting/Registration.h"
#include "Core/Utils/Crypto.h"
#include "Core/Utils/Path.h"
#include "Core/Utils/SystemUtils.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/KnownFolders.h"
#include "Platform/Files/OSError.h"
#include "Platform/Files/PathText.h"
#include "Platform/Storage/IniFile.h"
#include "Platform/System/HostDialogs.h"
#include "Platform/Text/Numbers.h"
#include "Platform/Threads/Wait.h"

namespace Quillax {
namespace {

class TGlobalScriptFunctionsWrapper : public TObject {
    QUILLAX_CLASS(TGlobalScriptFunctionsWrapper, TObject);
};

using TBuilder = TClassBuilder<TGlobalScriptFunctionsWrapper>;
using TText = const QString&;

/// Describes a free function, or with `+` before it a lambda.
template <class TResult, class... TParameter>
void Function(TBuilder& type, const QString& name, TResult (*function)(TParameter...),
              const QStringList& parameters = {})
{
    type.Method(
        name, [function](TGlobalScriptFunctionsWrapper&, TParameter... values) { return function(values...); },
        parameters);
}

/// For a hook that a host without a user interface can do without.
template <class... TParameter>
void OptionalHook(TBuilder& type, const QString& name, const std::function<void(TParameter...)>& hook,
                  const QStringList& parameters)
{
    const auto call = [&hook](TGlobalScriptFunctionsWrapper&, TParameter... values) {
        if (hook)
            hook(values...);
    };
    type.Method(name, call, parameters);
}

template <class TResult, class... TParameter>
void RequiredHook(TBuilder& type, const QString& name, const std::function<TResult(TParameter...)>& hook,
                  const QStringList& parameters = {})
{
    const auto call = [&hook](TGlobalScriptFunctionsWrapper&, TParameter... values) {
        if (!hook)
            throw Exception("This function is not available when running from the command line.");
        return hook(values...);
    };
    type.Method(name, call, parameters);
}

QString BrowseForDirectory(TText currentDir, TText title)
{
    return HostDialogs()->ChooseFolder(title, currentDir).value_or(QString());
}

QString BrowseForFile(TText initialFile, TText filter, TText title, TText defaultExt)
{
    const auto choice = HostDialogs()->ChooseFile({.Title = title,
                                                   .Folder = ExtractFileDir(initialFile),
                                                   .FileName = initialFile,
                                                   .Filter = filter,
                                                   .DefaultExtension = defaultExt});
    return choice ? choice->Files.value(0) : QString();
}

int MessageBox(TText text, TText title, int style)
{
    return int(HostDialogs()->MessageBox(TMessageRequest::FromStyle(text, title, style)));
}

void Alert(const TVariant& value)
{
    MessageBox(value.ToStringDef("Error converting Variant value to string"), DefaultDialogTitle, 0);
}

void DescribeHostFunctions(TBuilder& type)
{
    Function(type, "BrowseForDirectory", BrowseForDirectory, {"CurrentDir", "Title"});
    Function(type, "BrowseForFile", BrowseForFile, {"InitialFile", "Filter", "Title", "DefaultExt"});
    Function(type, "MessageBox", MessageBox, {"Text", "Title", "Style"});
    Function(type, "alert", Alert, {"Text"});
    OptionalHook(type, "JQSetCaption", SetCaptionMethod, {"value"});
    OptionalHook(type, "SetEstimatedProgressTotal", SetEstimatedProgressTotalMethod, {"value"});
    OptionalHook(type, "SetBuildStatusMethod", SetBuildStatusMethod, {"value"});
    OptionalHook(type, "SetBuildStatusMethodEx", SetBuildStatusMethodEx,
                 {"value", "setColour", "colour", "setBold", "isBold"});
    RequiredHook(type, "SaveProject", SaveProjectFromScriptMethod);
    RequiredHook(type, "GetClipBoardText", JQGetClipBoardTextMethod);
    RequiredHook(type, "CopyToClipBoard", JQCopyToClipBoardMethod, {"value"});
}

/// The parts from `first` to `last` of a version text, provided that it has that many dots.
template <int First, int Last, int Dots>
QString VersionPart(TText version)
{
    return version.count(u'.') >= Dots ? version.section(u'.', First, Last) : QString();
}

template <auto Crypt>
QString WithBlowfish(TText value)
{
    return Crypt(TCryptoAlgorithm::Blowfish, value);
}

void DescribeTextFunctions(TBuilder& type)
{
    Function(type, "ExtractMajorVer", VersionPart<0, 0, 1>, {"value"});
    Function(type, "ExtractMinorVer", VersionPart<1, 1, 2>, {"value"});
    Function(type, "ExtractReleaseVer", VersionPart<2, 2, 2>, {"value"});
    Function(type, "ExtractBuildVer", VersionPart<3, -1, 3>, {"value"});
    Function(type, "JQFormatDateTime", +[](TText format, TDateTime value) { return FormatDateTime(format, value); },
             {"format", "value"});
    Function(type, "StrToDate", +[](TText text) { return StrToDate(text); }, {"strDate"});
    Function(type, "StrToDateTime", +[](TText text) { return StrToDateTime(text); }, {"strDate"});
    Function(type, "NewGUIDString", TSystemUtils::NewGUIDString);
    Function(type, "GetErrorMessage", SysErrorMessage, {"ErrorCode"});
    Function(type, "EncryptString", WithBlowfish<TCryptoUtils::EncryptString>, {"Value"});
    Function(type, "DecryptString", WithBlowfish<TCryptoUtils::DecryptString>, {"Value"});
    Function(type, "_EncryptStringWithKey", TCryptoUtils::EncryptStringWithKey, {"algorithm", "Value", "Key"});
    Function(type, "_DecryptStringWithKey", TCryptoUtils::DecryptStringWithKey, {"algorithm", "Value", "Key"});
}

void DescribePathFunctions(TBuilder& type)
{
    Function(type, "ExpandRelativePath",
             +[](TText path, TText folder) { return TPathUtils::ExpandRelativePath(path, folder); },
             {"filePath", "directory"});
    Function(type, "ExtractRelativePath", TPathUtils::ExtractRelativePath, {"filePath", "basePath"});
    Function(type, "CanonicalizePath", +[](TText path) { return TPathUtils::CompressRelativePath(path); },
             {"filePath"});
    Function(type, "CanonicalizePathWithBase",
             +[](TText base, TText path) { return TPathUtils::CompressRelativePath(base, path); },
             {"basePath", "filePath"});
    Function(type, "ExtractFilePath", ExtractFilePath, {"FileName"});
    Function(type, "ExtractFileName", ExtractFileName, {"FileName"});
    Function(type, "ExtractFileDrive", ExtractFileDrive, {"FileName"});
    Function(type, "ExtractFileExt", ExtractFileExt, {"FileName"});
    Function(type, "ChangeFileExt", ChangeFileExt, {"FileName", "Extension"});
    Function(type, "IncludeTrailingPathDelimiter", IncludeTrailingPathDelimiter, {"S"});
    Function(type, "ExcludeTrailingPathDelimiter", ExcludeTrailingPathDelimiter, {"S"});
    for (const char* name : {"ExpandFileName", "ExpandUNCFileName"})
        Function(type, name, +[](TText path) { return ExpandFileName(path); }, {"FileName"});
}

QString GetValueFromIniFile(TText file, TText section, TText key, TText fallback)
{
    return TIniFile(file).ReadString(section, key, fallback);
}

void SetValueInIniFile(TText file, TText section, TText key, TText value)
{
    TIniFile(file).WriteString(section, key, value);
}

TRef<IStringsObject> FileToStringsObject(TText fileName)
{
    if (!FileExists(fileName))
        throw EFOpenError(ENOENT, "File [" + fileName + "] not found");
    const auto strings = Create<TStringsImpl>();
    strings->LoadFromFile(fileName);
    return strings;
}

QString ScriptRunProcess(TText program, TText parameters, bool hideWindow, bool wait, TText startDir)
{
    TStringList output;
    if (const int code =
            RunProcess(program, parameters, hideWindow, wait, startDir, &output, TScriptInterruption::Current()))
        throw Exception("Error running process, exit code: " + IntToStr(code));
    return output.Text();
}

void ScriptSleep(int milliseconds)
{
    InterruptibleWait(TMilliseconds(std::max(milliseconds, 0)), {TScriptInterruption::Current()});
}

void DescribeSystemFunctions(TBuilder& type)
{
    Function(type, "FileExists", +[](TText path) { return FileExists(path); }, {"FileName"});
    Function(type, "GetCurrentDir", CurrentFolder);
    Function(type, "SetCurrentDir", SetCurrentFolder, {"Dir"});
    Function(type, "GetValueFromIniFile", GetValueFromIniFile, {"AIniFile", "ASection", "AKey", "ADefault"});
    Function(type, "SetValueInIniFile", SetValueInIniFile, {"AIniFile", "ASection", "AKey", "AValue"});
    Function(type, "FileToStringsObject", FileToStringsObject, {"fileName"});
    Function(
        type, "CreateFileReader", +[] { return Create<TFileReaderImpl>(); });
    for (const char* name : {"RunProcess", "ScriptRunProcess"})
        Function(type, name, ScriptRunProcess, {"AppPath", "AppParams", "HideWin", "MustWait", "startDir"});
    Function(type, "Sleep", ScriptSleep, {"milliseconds"});
    // Every object lives in this process and acts as its caller already.
    Function(type, "SetImpersonationLevel", +[](TRef<IInterface> proxy) { OleCheck(proxy ? S_OK : E_INVALIDARG); },
             {"proxy"});
}

void TGlobalScriptFunctionsWrapper::Describe(TClassBuilder<Self>& type)
{
    DescribeHostFunctions(type);
    DescribeTextFunctions(type);
    DescribePathFunctions(type);
    DescribeSystemFunctions(type);
}

// clang-format off
constexpr std::pair<const char*, int> Constants[] = {
    {"lfXML", 0}, {"lfHTML", 1}, {"lfText", 2},
    {"mbOK", 0}, {"mbOKCANCEL", 1}, {"mbABORTRETRYIGNORE", 2}, {"mbYESNOCANCEL", 3}, {"mbRETRYCANCEL", 5},
    {"mbICONHAND", 16}, {"mbICONQUESTION", 32}, {"mbICONEXCLAMATION", 48}, {"mbICONASTERISK", 64},
    {"mbDEFBUTTON1", 0}, {"mbDEFBUTTON2", 256}, {"mbDEFBUTTON3", 512}, {"mbDEFBUTTON4", 768},
    {"mrOK", 1}, {"mrCANCEL", 2}, {"mrABORT", 3}, {"mrRETRY", 4}, {"mrIGNORE", 5}, {"mrYES", 6}, {"mrNO", 7},
    {"mrCLOSE", 8}, {"mrHELP", 9},
    {"btFull", 0}, {"btFromCurrent", 1}, {"btSelected", 2}, {"btSelectedAndChilren", 3},
    {"ForReading", 1}, {"ForWriting", 2}, {"ForAppending", 8},
    {"TristateTrue", -1}, {"TristateFalse", 0}, {"TristateUseDefault", 2},
    {"stInformation", 0}, {"stSuccess", 1}, {"stWarning", 2}, {"stError", 3}, {"stDebug", 4},
};
// clang-format on

TVariant InSmallestType(int value)
{
    if (value < 0)
        return std::int8_t(value);
    return value <= 255 ? TVariant(std::uint8_t(value)) : TVariant(std::uint16_t(value));
}

} // namespace

void RegisterScriptFunctions()
{
    RegisterScriptingTypes();
    InitCmdLineScriptProcs();
    const auto service = CoreScriptingService();
    service->RegisterGlobalWrapper(TGlobalScriptFunctionsWrapper::StaticClassInfo());
    for (const auto& [name, value] : Constants)
        service->RegisterConstant(name, InSmallestType(value));
}

} // namespace Quillax
