#pragma once

// The installed .NET frameworks: those of "DotNetConfig.xml" whose folders exist below the install root. An SDK is
// where the key store says, else in the framework's own folder when that holds the SDK's tools.

#include "Platform/Base/Enum.h"
#include "Platform/Base/Object.h"

#include <mutex>
#include <vector>

namespace Quillax {

class TXmlNode;

QUILLAX_ENUM(TJQDotNetToolType, ttNone, ttFramework, ttSDK, ttBoth);
QUILLAX_ENUM(TJQDotNetArchitectureVer, ta32, ta64);

/// The major number and the first digit of the minor one: "v4.0" gives 40, "10.0" gives 100, and any other form 0.
int VersionToBigInt(const QString& version);

/// One framework. It does not change once it is listed.
class TJQDotNetFrameWork : public TObject {
public:
    /// From a "Framework" element. `location64` may be empty.
    TJQDotNetFrameWork(const TXmlNode& element, QString location, QString location64);

    const QString& GetFrameWorkVersion() const { return FFrameWorkVersion; }
    int GetFrameWorkVersionBigInt() const { return FVersionInt; }
    const QString& GetCLRVersion() const { return FCLRVersion; }
    /// The folder below "ActionDefs/Assemblies" that has the assemblies built for it.
    const QString& GetCustomActionDirectory() const { return FCustomActionDir; }
    const QString& GetFrameWorkLocation() const { return FFrameWorkLocation; }
    /// These three are empty when there is none.
    const QString& GetFrameWork64Location() const { return FFrameWork64Location; }
    const QString& GetSDKLocation() const { return FSDKLocation; }
    const QString& GetSDK64Location() const { return FSDK64Location; }

    /// Where the tool should be; empty for `ttNone` and `ttBoth`. A framework tool that is missing here is sought in
    /// the backup framework.
    QString GetToolPath(const QString& toolName, TJQDotNetToolType toolType,
                        TJQDotNetArchitectureVer architecture) const;

private:
    friend class TDotNetFrameWorkInfoService;

    QString FFrameWorkVersion;
    QString FFrameWorkLocation;
    QString FFrameWork64Location;
    QString FBackupFramework;
    QString FSDKLocation;
    QString FSDK64Location;
    QString FCLRVersion;
    QString FCustomActionDir;
    int FVersionInt;
    TWeak<TJQDotNetFrameWork> FBackup;
};

using IJQDotNetFrameWork = TJQDotNetFrameWork;

/// Safe on any thread.
class TDotNetFrameWorkInfoService : public TObject {
public:
    explicit TDotNetFrameWorkInfoService(QString configFile) : FConfigFile(std::move(configFile)) {}

    /// In the order of the file.
    std::vector<TRef<IJQDotNetFrameWork>> FrameWorks() const;
    int GetInstalledFrameWorkCount() const { return int(FrameWorks().size()); }
    TRef<IJQDotNetFrameWork> GetFrameWork(int index) const;
    /// These two give null when there is none. Versions ignore case.
    TRef<IJQDotNetFrameWork> GetFrameWorkByVersion(const QString& version) const;
    TRef<IJQDotNetFrameWork> GetHighestFramework() const;

    /// Reads the key store and the file anew. Raises when the file is missing or malformed.
    void Refresh();

private:
    const QString FConfigFile;
    mutable std::mutex FMutex;
    std::vector<TRef<IJQDotNetFrameWork>> FFrameWorkList;
};

using IDotNetFrameWorkInfoService = TDotNetFrameWorkInfoService;

/// The one service of the process, over the file in the program folder. It needs no runtime.
TRef<IDotNetFrameWorkInfoService> DotNetFrameWorkInfoService();
/// Puts another list in its place, such as one over a file of a test's own; null returns to the program folder's.
void SetDotNetFrameWorkInfoService(TRef<IDotNetFrameWorkInfoService> service);

} // namespace Quillax
