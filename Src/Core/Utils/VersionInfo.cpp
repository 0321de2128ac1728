#include "Core/Utils/VersionInfo.h"

#include "Platform/Files/KnownFolders.h"
#include "Platform/Files/PathText.h"
#include "Platform/Files/VersionResource.h"
#include "Platform/System/SystemFacts.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/Numbers.h"
#include "Platform/Time/DateTime.h"

namespace Quillax {

namespace {

constexpr std::pair<const char*, QString TVersionRec::*> Texts[] = {
    {"CompanyName", &TVersionRec::CompanyName},
    {"FileDescription", &TVersionRec::FileDescription},
    {"InternalName", &TVersionRec::InternalName},
    {"LegalCopyright", &TVersionRec::LegalCopyright},
    {"LegalTradeMarks", &TVersionRec::LegalTrademarks},
    {"OriginalFilename", &TVersionRec::OriginalFilename},
    {"ProductName", &TVersionRec::ProductName},
    {"ProductVersion", &TVersionRec::ProductVersion},
    {"Comments", &TVersionRec::Comments}};

/// The running program is an ELF file and has no resource, so one is made up from the build's version.
TVersionResource OwnResource()
{
    const QStringList numbers = ProductVersion().split('.');
    const auto pair = [&](int first) {
        return numbers.value(first).toUInt() << 16 | numbers.value(first + 1).toUInt();
    };
    return {TVersionResource::TFixedInfo{0xFEEF04BD, pair(0), pair(2)},
            {{"ProductName", "Orvanta"}, {"ProductVersion", ProductVersion()}}};
}

void TakeNumbers(TVersionRec& version, const TVersionResource::TFixedInfo& fixed)
{
    version.MajorVersion = fixed.FileVersionHigh >> 16;
    version.MinorVersion = fixed.FileVersionHigh & 0xFFFF;
    version.ReleaseVersion = fixed.FileVersionLow >> 16;
    version.BuildVersion = fixed.FileVersionLow & 0xFFFF;
    version.FileVersion =
        Format("%d.%d.%d.%d", version.MajorVersion, version.MinorVersion, version.ReleaseVersion, version.BuildVersion);
    version.Signature = IntToHex(fixed.Signature, 8);
}

} // namespace

TVersionRec TVersionInfo::GetVersion(const QString& fileName, const std::function<void(const QString&)>& report)
{
    const auto resource = fileName.isEmpty() ? OwnResource() : ReadVersionResource(fileName);
    if (report && !(resource && resource->Fixed))
        report(resource ? "Can't read fixed file information (VerQueryValue returned false)"
                        : "Version Information block not in file");
    if (!resource)
        return {};

    TVersionRec version{.FullFileName = fileName.isEmpty() ? ProgramFileName() : fileName, .Loaded = true};
    version.FileName = ExtractFileName(version.FullFileName);
    if (resource->Fixed)
        TakeNumbers(version, *resource->Fixed);
    for (const auto& [name, field] : Texts)
        version.*field = resource->Value(name);
    return version;
}

QString TVersionInfo::GetCustomValue(const QString& fileName, const QString& name)
{
    const auto resource = ReadVersionResource(fileName);
    return resource ? resource->Value(name) : QString();
}

void TVersionInfoContainer::SetIsFileType(TVersionFileType type, bool on)
{
    if (on || FileType == type)
        FileType = on ? type : TVersionFileType::Application;
}

QString TVersionInfoContainer::GetFileVersion() const
{
    return Format("%d.%d.%d.%d", MajorVersion, MinorVersion, ReleaseVersion, BuildVersion);
}

QString TVersionInfoContainer::GetProductVersion() const
{
    if (LinkFileAndProductVersion)
        return GetFileVersion();
    return FProductVersion.isEmpty() ? GetVersionInfoKey("ProductVersion") : FProductVersion;
}

QString TVersionInfoContainer::GetFileVersionString() const
{
    return AutoUpdateFileVersionString ? GetFileVersion() : GetVersionInfoKey("FileVersion");
}

QString TVersionInfoContainer::GetProductVersionString() const
{
    return AutoUpdateProductVersionString ? GetProductVersion() : GetVersionInfoKey("ProductVersion");
}

QString TVersionInfoContainer::GetCompileDate() const
{
    return FormatDateTime(u"dddddd t", Now());
}

void TVersionInfoContainer::SetVersionInfoKey(const QString& name, const QString& value)
{
    if (const int index = VersionInfoKeys.IndexOfName(name); index >= 0)
        VersionInfoKeys.Set(index, name + '=' + value);
    else
        VersionInfoKeys.AddPair(name, value);
}

bool TVersionInfoContainer::TryExpandExpression(const QString& propName, const QString& value, QString& newValue,
                                                bool failIfBlank) const
{
    // Callers pass one variable as both, so the procedure gets a copy.
    return FExpandProc && FExpandProc(propName, QString(value), newValue, failIfBlank);
}

} // namespace Quillax
