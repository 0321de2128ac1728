#include "PlugIns/DotNetFrameWork/Common/DotNetAction.h"

#include "Core/ActionBase/ValidationErrors.h"
#include "Core/Scripting/DotNet/CLROptions.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/PathText.h"

namespace Quillax {

using enum TJQDotNetToolType;
using enum TJQDotNetArchitectureVer;

namespace {

const QString NoVersion = u"None"_s;

QString HostedVersion()
{
    const auto options = CLROptions();
    return options ? options->HostedFrameworkVersion : QString();
}

} // namespace

QString GetDefaultSDKVersion()
{
    const auto hosted = DotNetFrameWorkInfoService()->GetFrameWorkByVersion(HostedVersion());
    return hosted && !hosted->GetSDKLocation().isEmpty() ? hosted->GetFrameWorkVersion() : FindHighestSDKVersion();
}

QString FindHighestSDKVersion()
{
    const auto frameWorks = DotNetFrameWorkInfoService()->FrameWorks();
    for (auto frameWork = frameWorks.rbegin(); frameWork != frameWorks.rend(); ++frameWork)
        if (!(*frameWork)->GetSDKLocation().isEmpty())
            return (*frameWork)->GetFrameWorkVersion();
    return NoVersion;
}

QString GetDefaultFrameworkVersion()
{
    const auto hosted = DotNetFrameWorkInfoService()->GetFrameWorkByVersion(HostedVersion());
    return hosted ? hosted->GetFrameWorkVersion() : NoVersion;
}

void TJQDotNetAction::Describe(TClassBuilder<Self>& type)
{
    type.Property("OverrideSDKDefault", &Self::OverrideSDKDefault)
        .Default(false)
        .Help("Uses the action's own framework or SDK version instead of the default one");
    type.Property("Architecture", &Self::Architecture)
        .Default(ta32)
        .Help("Whether the tool comes from the 32-bit or the 64-bit framework or SDK");
    type.Property("SDKVersion", &Self::GetSDKVersion, &Self::SetSDKVersion)
        .Hidden()
        .Help("The framework or SDK version that the action uses while it overrides the default");
}

TJQDotNetAction::TJQDotNetAction()
{
    RedirectStdErr = true;
    LiveCapture = true;
}

void TJQDotNetAction::AfterConstruction()
{
    Inherited::AfterConstruction();
    OverrideSDKDefault = false;
    const QString version = GetSDKVersion();
    if (IsValidSDKVersion(version)) {
        FSDKVersion = version;
    } else {
        OverrideSDKDefault = true;
        FSDKVersion = GetMinimumSDKVersion();
    }
}

void TJQDotNetAction::CreatedUnder(ISerializable* parentObject)
{
    Inherited::CreatedUnder(parentObject);
    // Files leave a false switch out, so what the constructor chose must not stand in for it.
    OverrideSDKDefault = false;
}

QString TJQDotNetAction::GetSDKVersion() const
{
    if (OverrideSDKDefault)
        return FSDKVersion;
    return GetDotNetToolType() == ttSDK ? GetDefaultSDKVersion() : GetDefaultFrameworkVersion();
}

void TJQDotNetAction::SetSDKVersion(const QString& version)
{
    if (OverrideSDKDefault)
        FSDKVersion = version;
}

bool TJQDotNetAction::IsValidSDKVersion(const QString& version) const
{
    return VersionToBigInt(version) >= VersionToBigInt(GetMinimumSDKVersion());
}

TRef<IJQDotNetFrameWork> TJQDotNetAction::FrameWork() const
{
    return DotNetFrameWorkInfoService()->GetFrameWorkByVersion(GetSDKVersion());
}

QString TJQDotNetAction::GetFrameWorkPath() const
{
    const auto frameWork = FrameWork();
    if (!frameWork)
        return {};
    return Architecture == ta32 ? frameWork->GetFrameWorkLocation() : frameWork->GetFrameWork64Location();
}

QString TJQDotNetAction::GetSDKPath() const
{
    const auto frameWork = FrameWork();
    if (!frameWork)
        return {};
    return Architecture == ta32 ? frameWork->GetSDKLocation() : frameWork->GetSDK64Location();
}

bool TJQDotNetAction::Validate(TJQActionValidationError& errors)
{
    bool isValid = Inherited::Validate(errors);
    if (GetDotNetToolType() == ttSDK && GetDefaultSDKVersion() == NoVersion) {
        errors.AddError(".NET SDK", "No .NET SDKs are currently installed. You will need to install at least one .NET "
                                    "Framework SDK in order to use this action.");
        isValid = false;
    }
    return isValid;
}

QString TJQDotNetAction::GetExecutable()
{
    const auto frameWork = FrameWork();
    if (!frameWork)
        return {};
    const TJQDotNetToolType toolType = GetDotNetToolType();
    switch (toolType) {
    case ttNone:
        return GetDotNetTool();
    case ttFramework:
    case ttSDK:
        return frameWork->GetToolPath(GetDotNetTool(), toolType, Architecture);
    case ttBoth:
        break;
    }
    const QString inFrameWork = frameWork->GetToolPath(GetDotNetTool(), ttFramework, Architecture);
    return FileExists(inFrameWork) ? inFrameWork : frameWork->GetToolPath(GetDotNetTool(), ttSDK, Architecture);
}

QString TJQDotNetAction::GetStartingDir(const QString& executable)
{
    return ExtractFilePath(executable);
}

bool TJQDotNetAction::BeforeGetCommandLine()
{
    const QString version = GetSDKVersion();
    if (!IsValidSDKVersion(version))
        return Fail("The current SDK version (" + version + ") is less than the minimum version required (" +
                    GetMinimumSDKVersion() + ")");
    const TJQDotNetToolType toolType = GetDotNetToolType();
    if (toolType == ttNone)
        return true;
    QString folder = toolType == ttSDK ? GetSDKPath() : GetFrameWorkPath();
    if (toolType == ttBoth && folder.isEmpty())
        folder = GetSDKPath();
    if (!folder.isEmpty())
        return true;

    const QString shown = version + (Architecture == ta64 ? " 64-bit" : "");
    const QString kind = toolType == ttFramework ? ".NET Framework"
                         : toolType == ttSDK     ? ".NET SDK"
                                                 : ".NET Framework or SDK";
    return Fail("The " + kind + " version you are trying to use (" + shown +
                ") is not installed. Change the version in the action properties or the default in the Quellbrook "
                "Options.");
}

bool TJQDotNetAction::AddExpanded(TCommandLine& commandLine, const QString& name, const QString& caption,
                                  const QString& text, bool required, TQuoted quoted)
{
    QString value;
    if (!TryExpandExpression(caption, text, value, required))
        return false;
    if (!value.isEmpty())
        commandLine.AddArgument(name, value, quoted);
    return true;
}

QString TJQDotNetAction::WorkingFolder(const QString& caption, const QString& folder)
{
    QString expanded;
    if (TryExpandExpression(caption, folder, expanded, true))
        return expanded;
    LogWarning("Warning: working directory is blank");
    return {};
}

} // namespace Quillax
