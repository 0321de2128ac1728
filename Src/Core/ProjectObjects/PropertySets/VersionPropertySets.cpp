#include "Core/ProjectObjects/PropertySets/VersionPropertySets.h"

#include "Platform/Text/Format.h"

namespace Quillax {

void TJQWin32VersionNumberPropertySetObject::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("propertyset.win32.numbers");
    type.Property("MajorVersion", &Self::MajorVersion);
    type.Property("MinorVersion", &Self::MinorVersion);
    type.Property("ReleaseVersion", &Self::ReleaseVersion);
    type.Property("BuildVersion", &Self::BuildVersion);
    type.Property("LinkProductVersion", &Self::LinkProductVersion).Default(true);
    type.Property("AutoUpdateFileVersionString", &Self::AutoUpdateFileVersionString).Default(true);
    type.Property("AutoUpdateProductVersionString", &Self::AutoUpdateProductVersionString).Default(true);
}

QString TJQWin32VersionNumberPropertySetObject::ToString() const
{
    return Format("%d.%d.%d.%d", MajorVersion, MinorVersion, ReleaseVersion, BuildVersion);
}

void TJQWin32VersionNumberPropertySetObject::Reset()
{
    MajorVersion = MinorVersion = ReleaseVersion = BuildVersion = 0;
    LinkProductVersion = AutoUpdateFileVersionString = AutoUpdateProductVersionString = true;
}

void TJQWin32VersionNumberPropertySetObject::ExcludeOptions(QStringList& names) const
{
    for (const char* option : {"LinkProductVersion", "AutoUpdateFileVersionString", "AutoUpdateProductVersionString"})
        names.removeOne(option);
}

void TJQWin32VersionInfoPropertySet::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("propertyset.win32.info");
    type.Property("ProductVersion", &Self::GetProductVersion, &Self::SetProductVersion);
    type.Property("CompanyName", &Self::CompanyName);
    type.Property("FileDescription", &Self::FileDescription);
    type.Property("InternalName", &Self::InternalName);
    type.Property("LegalCopyright", &Self::LegalCopyright);
    type.Property("LegalTrademarks", &Self::LegalTrademarks);
    type.Property("OriginalFilename", &Self::OriginalFilename);
    type.Property("ProductName", &Self::ProductName);
    type.Property("CompileDate", &Self::CompileDate);
    type.Property("FileVersionString", &Self::FileVersionString);
    type.Property("ProductVersionString", &Self::ProductVersionString);
    type.Property("SpecialBuildDetails", &Self::SpecialBuildDetails);
    type.Property("FileFlagDebug", &Self::FileFlagDebug);
    type.Property("FileFlagSpecial", &Self::FileFlagSpecial);
    type.Property("FileFlagPrivate", &Self::FileFlagPrivate);
    type.Property("FileFlagPreRelease", &Self::FileFlagPreRelease);
    type.Property("FileTypeDRV", &Self::FileTypeDRV);
    type.Property("FileTypeDLL", &Self::FileTypeDLL);
    type.Property("FileTypeVXD", &Self::FileTypeVXD);
    type.Property("FileSubType", &Self::FileSubType);
    type.Property("IncludeCompileDate", &Self::IncludeCompileDate).Default(true);
}

QString TJQWin32VersionInfoPropertySet::GetPropertyAlias(const QString& name) const
{
    static const TNameMap<QString> aliases{{"FileTypeDLL", "DLL"},
                                           {"FileFlagDebug", "DebugBuild"},
                                           {"FileFlagSpecial", "SpecialBuild"},
                                           {"FileFlagPrivate", "PrivateBuild"},
                                           {"FileFlagPreRelease", "PreReleaseBuild"}};
    const auto found = aliases.find(name);
    return found == aliases.end() ? name : found->second;
}

void TJQWin32VersionInfoPropertySet::Reset()
{
    Inherited::Reset();
    FProductVersion = CompanyName = FileDescription = InternalName = LegalCopyright = QString();
    LegalTrademarks = OriginalFilename = ProductName = FileVersionString = CompileDate = QString();
    FileFlagDebug = FileFlagSpecial = FileFlagPrivate = FileFlagPreRelease = false;
    FileTypeDRV = FileTypeDLL = FileTypeVXD = false;
    FileSubType = 0;
    IncludeCompileDate = true;
}

void TJQDotNetVersionNumberPropertySetObject::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("propertyset.dotnet.numbers");
    type.Property("MajorVersion", &Self::GetMajorVersion, &Self::SetMajorVersion);
    type.Property("MinorVersion", &Self::GetMinorVersion, &Self::SetMinorVersion);
    type.Property("BuildVersion", &Self::GetBuildVersion, &Self::SetBuildVersion);
    type.Property("RevisionVersion", &Self::GetRevisionVersion, &Self::SetRevisionVersion);
    type.Property("FileMajorVersion", &Self::FileMajorVersion);
    type.Property("FileMinorVersion", &Self::FileMinorVersion);
    type.Property("FileBuildVersion", &Self::FileBuildVersion);
    type.Property("FileRevisionVersion", &Self::FileRevisionVersion);
    type.Property("LinkFileVersion", &Self::LinkFileVersion).Default(true);
}

void TJQDotNetVersionNumberPropertySetObject::SetLinked(int& number, int& fileNumber, int value) const
{
    number = value;
    if (LinkFileVersion)
        fileNumber = value;
}

QString TJQDotNetVersionNumberPropertySetObject::ToString() const
{
    return Format("%d.%d.%d.%d", FMajorVersion, FMinorVersion, FBuildVersion, FRevisionVersion);
}

void TJQDotNetVersionNumberPropertySetObject::Reset()
{
    FMajorVersion = FMinorVersion = FBuildVersion = FRevisionVersion = 0;
    FileMajorVersion = FileMinorVersion = FileBuildVersion = FileRevisionVersion = 0;
    LinkFileVersion = true;
}

void TJQDotNetVersionInfoPropertySetObject::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("propertyset.dotnet.info");
    type.Property("Title", &Self::Title);
    type.Property("Description", &Self::Description);
    type.Property("Company", &Self::Company);
    type.Property("Product", &Self::Product);
    type.Property("Copyright", &Self::Copyright);
    type.Property("Trademark", &Self::Trademark);
    type.Property("InformationalVersion", &Self::InformationalVersion);
}

void TJQDotNetVersionInfoPropertySetObject::Reset()
{
    Inherited::Reset();
    Title = Description = Company = Product = Copyright = Trademark = InformationalVersion = QString();
}

QString GetWin32PropertySetsStrs()
{
    return R"("Win32 Version Numbers","Win32 Version Info")";
}

QString GetDotNetPropertySetStrs()
{
    return R"(".Net Assembly Numbers",".Net Assembly Info")";
}

} // namespace Quillax
