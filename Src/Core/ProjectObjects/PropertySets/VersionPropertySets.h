#pragma once

// The four built-in kinds of property set.

#include "Core/ProjectObjects/PropertySets/PropertySet.h"

namespace Quillax {

class TJQWin32VersionNumberPropertySetObject : public TJQPropertySetObject {
    QUILLAX_CLASS(TJQWin32VersionNumberPropertySetObject, TJQPropertySetObject);

public:
    int MajorVersion = 0;
    int MinorVersion = 0;
    int ReleaseVersion = 0;
    int BuildVersion = 0;
    bool LinkProductVersion = true;
    bool AutoUpdateFileVersionString = true;
    bool AutoUpdateProductVersionString = true;

    QString TypeName() const override { return u"Win32 Version Numbers"_s; }
    QString ToString() const override;
    void Reset() override;

protected:
    void ExcludeOptions(QStringList& names) const override;
};

class TJQWin32VersionInfoPropertySet : public TJQWin32VersionNumberPropertySetObject {
    QUILLAX_CLASS(TJQWin32VersionInfoPropertySet, TJQWin32VersionNumberPropertySetObject);

public:
    QString CompanyName;
    QString FileDescription;
    QString InternalName;
    QString LegalCopyright;
    QString LegalTrademarks;
    QString OriginalFilename;
    QString ProductName;
    QString CompileDate;
    QString FileVersionString;
    QString ProductVersionString;
    QString SpecialBuildDetails;
    bool FileFlagDebug = false;
    bool FileFlagSpecial = false;
    bool FileFlagPrivate = false;
    bool FileFlagPreRelease = false;
    bool FileTypeDRV = false;
    bool FileTypeDLL = false;
    bool FileTypeVXD = false;
    std::uint32_t FileSubType = 0;
    bool IncludeCompileDate = true;

    /// The four numbers while `LinkProductVersion` is set.
    QString GetProductVersion() const { return LinkProductVersion ? ToString() : FProductVersion; }
    void SetProductVersion(const QString& version) { FProductVersion = version; }

    QString TypeName() const override { return u"Win32 Version Info"_s; }
    QString GetPropertyAlias(const QString& name) const override;
    /// Keeps `ProductVersionString` and `SpecialBuildDetails`.
    void Reset() override;

private:
    QString FProductVersion;
};

class TJQDotNetVersionNumberPropertySetObject : public TJQPropertySetObject {
    QUILLAX_CLASS(TJQDotNetVersionNumberPropertySetObject, TJQPropertySetObject);

public:
    int FileMajorVersion = 0;
    int FileMinorVersion = 0;
    int FileBuildVersion = 0;
    int FileRevisionVersion = 0;
    /// Setting one of the four numbers below sets the file's too.
    bool LinkFileVersion = true;

    int GetMajorVersion() const { return FMajorVersion; }
    void SetMajorVersion(int value) { SetLinked(FMajorVersion, FileMajorVersion, value); }
    int GetMinorVersion() const { return FMinorVersion; }
    void SetMinorVersion(int value) { SetLinked(FMinorVersion, FileMinorVersion, value); }
    int GetBuildVersion() const { return FBuildVersion; }
    void SetBuildVersion(int value) { SetLinked(FBuildVersion, FileBuildVersion, value); }
    int GetRevisionVersion() const { return FRevisionVersion; }
    void SetRevisionVersion(int value) { SetLinked(FRevisionVersion, FileRevisionVersion, value); }

    QString TypeName() const override { return u".Net Assembly Numbers"_s; }
    QString ToString() const override;
    void Reset() override;

private:
    void SetLinked(int& number, int& fileNumber, int value) const;

    int FMajorVersion = 0;
    int FMinorVersion = 0;
    int FBuildVersion = 0;
    int FRevisionVersion = 0;
};

class TJQDotNetVersionInfoPropertySetObject : public TJQDotNetVersionNumberPropertySetObject {
    QUILLAX_CLASS(TJQDotNetVersionInfoPropertySetObject, TJQDotNetVersionNumberPropertySetObject);

public:
    QString Title;
    QString Description;
    QString Company;
    QString Product;
    QString Copyright;
    QString Trademark;
    QString InformationalVersion;

    QString TypeName() const override { return u".Net Assembly Info"_s; }
    void Reset() override;
};

/// The type names of each pair of kinds, as the comma text that `GetPropertySetList` takes.
QString GetWin32PropertySetsStrs();
QString GetDotNetPropertySetStrs();

/// The entries of a version resource.
inline constexpr const char* ZQWin32VersionInfoNames[] = {
    "InternalName", "CompanyName",    "FileVersion",     "LegalCopyright", "LegalTrademarks",    "OriginalFilename",
    "ProductName",  "ProductVersion", "FileDescription", "CompileDate",    "SpecialBuildDetails"};

} // namespace Quillax
