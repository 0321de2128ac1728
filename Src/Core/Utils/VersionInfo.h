#pragma once

#include "Platform/Text/StringList.h"

#include <cstdint>
#include <functional>

namespace Quillax {

class IPropertySet;

/// What the version resource of a file says.
struct TVersionRec {
    QString FileName;
    QString FullFileName;
    QString FileVersion; ///< The four numbers below, with dots.
    QString Signature;
    std::uint16_t MajorVersion = 0;
    std::uint16_t MinorVersion = 0;
    std::uint16_t ReleaseVersion = 0;
    std::uint16_t BuildVersion = 0;
    QString CompanyName;
    QString FileDescription;
    QString InternalName;
    QString LegalCopyright;
    QString LegalTrademarks;
    QString OriginalFilename;
    QString ProductName;
    QString ProductVersion;
    QString Comments;
    bool Loaded = false;
};

/// Expands the references in the value of a version key; false when that fails.
using TTryExpandProc =
    std::function<bool(const QString& propName, const QString& value, QString& newValue, bool failIfBlank)>;
/// May change both versions before they are written, or stop the generation.
using TGenerateResourceScriptCallback = std::function<void(QString& fileVersion, QString& productVersion, bool& skip)>;

enum class TVersionFileType { Application = 1, Library = 2, Driver = 3, VirtualDevice = 5 };

/// The description from which a resource script is written.
class TVersionInfoContainer {
public:
    explicit TVersionInfoContainer(TTryExpandProc expand = {}) : FExpandProc(std::move(expand)) {}

    int MajorVersion = 0;
    int MinorVersion = 0;
    int ReleaseVersion = 0;
    int BuildVersion = 0;
    bool IsDebugFlag = false;
    bool IsPreReleaseFlag = false;
    bool IsSpecialFlag = false;
    bool IsPrivateFlag = false;
    TVersionFileType FileType = TVersionFileType::Application;
    std::uint32_t FileSubType = 0;
    int Locale = 1033;
    int CodePage = 1252;
    TStringList VersionInfoKeys; ///< "Name=Value" lines: the texts of the resource.
    bool IncludeCompileDate = false;
    bool LinkFileAndProductVersion = true;
    bool AutoUpdateFileVersionString = true;
    bool AutoUpdateProductVersionString = false;
    bool AutoIncBuild = true;   ///< Kept for callers.
    bool IncludeVerInfo = true; ///< Kept for callers.

    /// Turning a type off changes nothing unless it is the current one.
    void SetIsFileType(TVersionFileType type, bool on);

    QString GetFileVersion() const;
    /// The file version when the two are linked; else the one that was set, or else the "ProductVersion" key.
    QString GetProductVersion() const;
    void SetProductVersion(const QString& version) { FProductVersion = version; }
    QString GetFileVersionString() const;
    void SetFileVersionString(const QString& text) { SetVersionInfoKey("FileVersion", text); }
    QString GetProductVersionString() const;
    void SetProductVersionString(const QString& text) { SetVersionInfoKey("ProductVersion", text); }
    /// The present moment.
    QString GetCompileDate() const;

    QString GetVersionInfoKey(const QString& name) const { return VersionInfoKeys.Value(name); }
    void SetVersionInfoKey(const QString& name, const QString& value);
    void RemoveVersionInfoKey(const QString& name) { VersionInfoKeys.SetValue(name, {}); }

    /// False without an expand procedure.
    bool TryExpandExpression(const QString& propName, const QString& value, QString& newValue, bool failIfBlank) const;

private:
    TTryExpandProc FExpandProc;
    QString FProductVersion;
};

using IVersionInformation = TVersionInfoContainer;
using IWritableVersionInformation = TVersionInfoContainer;

/// Reads the version resources of Windows programs, and writes the scripts that they are compiled from.
class TVersionInfo {
public:
    /// Never raises: what is missing is told to `report`, which an action points at its log. An empty name means the
    /// running program, whose version is that of this build.
    static TVersionRec GetVersion(const QString& fileName, const std::function<void(const QString&)>& report = {});
    /// A text of the file's first translation, or nothing.
    static QString GetCustomValue(const QString& fileName, const QString& name);

    /// "0x21L".
    static QString GetFileFlagString(const IVersionInformation& versionInfo);
    /// From a set of type "Win32 Version Numbers" or "Win32 Version Info".
    static void LoadFromPropertySet(const IPropertySet& propertySet, IVersionInformation& versionInfo);
    /// Appends the lines of a VERSIONINFO statement. False, with the lines so far, when an expansion fails or the
    /// callback says to skip.
    static bool GenerateVersionInfoRC(IVersionInformation& versionInfo, TStrings& list,
                                      const QString& msbuildProjectName, bool addVersionHeader,
                                      const TGenerateResourceScriptCallback& scriptCallback = {});
};

} // namespace Quillax
