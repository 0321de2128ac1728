/*
 * Builds the list of installed frameworks by matching the configuration file against the folders
 * below the install root, and resolves tool paths from it. A refresh reads everything into a new
 * list, links each framework to its backup, and then swaps the list in under the lock. Queries
 * work on a copy of that list, so a refresh never changes it under them. The process-wide service
 * is made and filled on first request.
 */
#include "Core/Scripting/DotNet/FrameWorks.h"

#include "Platform/Files/FileStatus.h"
#include "Platform/Files/KnownFolders.h"
#include "Platform/Files/PathText.h"
#include "Platform/Storage/Registry.h"
#include "Platform/System/SystemFacts.h"
#include "Platform/Text/LibraryErrors.h"
#include "Platform/Text/Numbers.h"
#include "Platform/Text/Pattern.h"
#include "Platform/Xml/Xml.h"

namespace Quillax {
namespace {

using TFrameWorks = std::vector<TRef<IJQDotNetFrameWork>>;
using enum TJQDotNetArchitectureVer;

QString ChildText(const TXmlNode& element, QStringView name)
{
    return Trim(element.Child(name).Text());
}

// No value is told apart from an empty one: a key that cannot be opened or lacks the name gives
// nullopt, and the caller picks its own default.
std::optional<QString> MachineValue(const QString& path, const QString& name)
{
    const auto key = TRegistryKey::Open(HKEY_LOCAL_MACHINE, path);
    return key && key->Find(name) ? std::optional(key->ReadString(name)) : std::nullopt;
}

QString InstallRoot()
{
    return MachineValue("Software\\Microsoft\\.NETFramework", "InstallRoot").value_or("/usr/lib/mono");
}

QString GetSDKPath(const TXmlNode& candidate, TJQDotNetArchitectureVer architecture)
{
    const TXmlNode key = candidate.Child(u"Key");
    if (!key || !candidate.Child(u"Value"))
        return {};
    // The x64 attribute is a suffix for the key's path, not a path of its own: key text "A" with
    // x64 "B" reads "AB" for ta64 and "A" for ta32.
    const QString suffix = architecture == ta64 ? key.Attribute(u"x64") : QString();
    return MachineValue(Trim(key.Text()) + suffix, ChildText(candidate, u"Value")).value_or(QString());
}

/// A framework folder that holds the strong-name tool holds the SDK's tools too, as Mono's does.
QString SDKInFrameWork(const QString& frameWorkFolder)
{
    const QString folder = IncludeTrailingPathDelimiter(frameWorkFolder);
    return !frameWorkFolder.isEmpty() && FileExists(folder + "sn.exe") ? folder : QString();
}

/// The first candidate that exists, else the last. Where the key store names none, the framework's own folder.
QString FindSDK(const TXmlNode& element, const QString& frameWorkFolder, TJQDotNetArchitectureVer architecture)
{
    QString folder;
    bool named = false;
    for (const TXmlNode& candidate : element.Elements(u"SDKInstallPath")) {
        folder = GetSDKPath(candidate, architecture);
        // Remembers that some candidate gave a path, even if a later one overwrites the folder
        // with an empty text. The fallback to the framework's own folder is just for the case
        // where none did.
        named = named || !folder.isEmpty();
        if (DirectoryExists(folder))
            break;
    }
    if (!named)
        return SDKInFrameWork(frameWorkFolder);
    const QString tools = IncludeTrailingPathDelimiter(folder) + "Bin/";
    // The "Bin/" folder is preferred when it exists. An empty folder must not get that far, since
    // "Bin/" alone would name some unrelated place.
    return !folder.isEmpty() && DirectoryExists(tools) ? tools : folder;
}

TXmlDocument GetConfigDocument(const QString& path)
{
    const QString advice = "You may need to reinstall Orvanta";
    if (!FileExists(path))
        throw Exception(".NET Configuration File " + path + " not found. " + advice);
    // A parse error is raised again with the path and the advice, so that both failures read alike
    // to the user.
    try {
        return TXmlDocument::FromFile(path);
    } catch (const EXmlParseError& error) {
        throw Exception("Error loading .NET configuration file " + path + ": " + error.Message() + CRLF + advice);
    }
}

TFrameWorks ReadFrameWorks(const QString& configFile)
{
    const QString root = IncludeTrailingPathDelimiter(InstallRoot());
    // An empty root or a lone delimiter counts as no installation. The list is then empty, and the
    // configuration file is not even looked for.
    if (root.size() <= 1)
        return {};
    TFrameWorks found;
    for (const TXmlNode& element : GetConfigDocument(configFile).SelectNodes("//Framework")) {
        const QString name = ChildText(element, u"Directory");
        // Managed tools run at the machine's own width, so one folder serves both architectures.
        if (const QString folder = root + name; !name.isEmpty() && DirectoryExists(folder))
            found.push_back(Create<TJQDotNetFrameWork>(element, folder, Is64BitSystem() ? folder : QString()));
    }
    return found;
}

// With duplicate versions the first in file order wins.
TRef<IJQDotNetFrameWork> FindVersion(const TFrameWorks& frameWorks, const QString& version)
{
    for (const auto& frameWork : frameWorks)
        if (SameText(frameWork->GetFrameWorkVersion(), version))
            return frameWork;
    return nullptr;
}

/// A folder that is not known holds nothing; least of all is it the current one.
QString PathIn(const QString& folder, const QString& name)
{
    return folder.isEmpty() ? QString() : IncludeTrailingPathDelimiter(folder) + name;
}

} // namespace

int VersionToBigInt(const QString& version)
{
    const QString text = WellFormed(version);
    // The prefix is lazy so that the first group gets the whole major number. In "10.0" a greedy
    // one would take the 1 and leave "00", hence 0. The second group is a single digit, so "v4.72"
    // gives "4" and "7", which join to 47.
    const auto groups = TPattern::Compile(uR"(^\w*?(\d+)\.(\d))"_s, {})->Search(text, 0);
    if (groups.size() < 3)
        return 0;
    return StrToIntDef(QString(text.mid(groups[1].Start, groups[1].Length) + text[groups[2].Start]), 0);
}

// The SDK searches and the CLR version read the locations initialised above them, so those members
// must stay declared first. Without a CLRVersion element the name of the framework's folder is
// used. The comparable number comes from the "integer" attribute and not from VersionToBigInt.
TJQDotNetFrameWork::TJQDotNetFrameWork(const TXmlNode& element, QString location, QString location64)
    : FFrameWorkVersion(element.Attribute(u"version")), FFrameWorkLocation(std::move(location)),
      FFrameWork64Location(std::move(location64)), FBackupFramework(ChildText(element, u"BackupFramework")),
      FSDKLocation(FindSDK(element, FFrameWorkLocation, ta32)),
      FSDK64Location(FFrameWork64Location.isEmpty() ? QString() : FindSDK(element, FFrameWork64Location, ta64)),
      FCLRVersion(element.Child(u"CLRVersion") ? ChildText(element, u"CLRVersion")
                                               : ExtractFileName(FFrameWorkLocation)),
      FCustomActionDir(ChildText(element, u"CustomActionDirectory")),
      FVersionInt(StrToInt(element.Attribute(u"integer")))
{}

QString TJQDotNetFrameWork::GetToolPath(const QString& toolName, TJQDotNetToolType toolType,
                                        TJQDotNetArchitectureVer architecture) const
{
    // An SDK tool has no backup search, and its path is given without a look at whether the file
    // exists.
    if (toolType == TJQDotNetToolType::ttSDK)
        return PathIn(architecture == ta32 ? FSDKLocation : FSDK64Location, toolName);
    if (toolType != TJQDotNetToolType::ttFramework)
        return {};

    QString path;
    // Backups may refer to each other.
    std::unordered_set<const TJQDotNetFrameWork*> asked;
    // Follows the chain of backups until the file is found, the chain ends, or a framework comes
    // up twice, as with A to B to A. If none has the tool, the result is the path in the last
    // framework asked, which is empty if that one has no folder. The links are weak, so a
    // framework kept from before a refresh may have lost its backup.
    for (TRef<const TJQDotNetFrameWork> next = RefTo(this); next && asked.insert(next.get()).second;
         next = next->FBackup.lock()) {
        path = PathIn(architecture == ta32 ? next->FFrameWorkLocation : next->FFrameWork64Location, toolName);
        if (FileExists(path))
            break;
    }
    return path;
}

TFrameWorks TDotNetFrameWorkInfoService::FrameWorks() const
{
    const std::lock_guard lock(FMutex);
    return FFrameWorkList;
}

TRef<IJQDotNetFrameWork> TDotNetFrameWorkInfoService::GetFrameWork(int index) const
{
    // One copy serves both the check and the access, so the index cannot go stale between them.
    const TFrameWorks frameWorks = FrameWorks();
    CheckListIndex(index, int(frameWorks.size()));
    return frameWorks[index];
}

TRef<IJQDotNetFrameWork> TDotNetFrameWorkInfoService::GetFrameWorkByVersion(const QString& version) const
{
    return FindVersion(FrameWorks(), version);
}

TRef<IJQDotNetFrameWork> TDotNetFrameWorkInfoService::GetHighestFramework() const
{
    TRef<IJQDotNetFrameWork> highest;
    // The comparison is strict and starts at 0: among equals the first in the list wins, and a
    // framework numbered 0 or less is never chosen.
    for (const auto& frameWork : FrameWorks())
        if (frameWork->FVersionInt > (highest ? highest->FVersionInt : 0))
            highest = frameWork;
    return highest;
}

void TDotNetFrameWorkInfoService::Refresh()
{
    // Reads outside the lock, so that queries go on meanwhile. If it raises, the old list stays in
    // use.
    TFrameWorks found = ReadFrameWorks(FConfigFile);
    for (const auto& frameWork : found)
        if (!frameWork->FBackupFramework.isEmpty())
            frameWork->FBackup = FindVersion(found, frameWork->FBackupFramework);
    const std::lock_guard lock(FMutex);
    FFrameWorkList.swap(found);
}

namespace {

struct TServiceSlot {
    std::mutex Mutex;
    TRef<IDotNetFrameWorkInfoService> Service;
};

TServiceSlot& ServiceSlot()
{
    static TServiceSlot slot;
    return slot;
}

} // namespace

TRef<IDotNetFrameWorkInfoService> DotNetFrameWorkInfoService()
{
    TServiceSlot& slot = ServiceSlot();
    const std::lock_guard lock(slot.Mutex);
    if (!slot.Service) {
        auto made = Create<TDotNetFrameWorkInfoService>(ProgramFolder() + "/DotNetConfig.xml");
        // The slot is filled after a successful refresh. If that raises, the slot stays empty and
        // the next call tries again.
        made->Refresh();
        slot.Service = made;
    }
    return slot.Service;
}

void SetDotNetFrameWorkInfoService(TRef<IDotNetFrameWorkInfoService> service)
{
    TServiceSlot& slot = ServiceSlot();
    const std::lock_guard lock(slot.Mutex);
    slot.Service = std::move(service);
}

} // namespace Quillax
