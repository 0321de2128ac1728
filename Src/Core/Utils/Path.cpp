/*
 * Answers questions about paths by combining the platform's folder, file and text helpers, and
 * keeps no state of its own. Special folders come from one switch over their numbers; several
 * getters put their own prefix before its error message, and some add a trailing separator. The
 * functions that cut or collapse a path against a base fall back to the uncut or uncollapsed path
 * when the base does not contain it.
 */
#include "Core/Utils/Path.h"

#include "Platform/Files/FileOperations.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/KnownFolders.h"
#include "Platform/Files/OSError.h"
#include "Platform/Files/PathText.h"
#include "Platform/Storage/Registry.h"
#include "Platform/System/Environment.h"

namespace Quillax {
namespace {

QString SpecialFolder(int csidl, const char* failurePrefix)
{
    try {
        return SHGetFolder(csidl);
    } catch (const Exception& error) {
        throw Exception(QString::fromUtf8(failurePrefix) + error.Message());
    }
}

/// The colon of a drive letter separates nothing: "C:\tmp" must not become the folders "C" and "\tmp".
QStringList SplitFolderList(const QString& list)
{
    QStringList folders;
    // Semicolons split first, then colons within each part, so "/a:/b;/c" gives three folders. A
    // part that `IsForeignPath` accepts stays whole.
    for (const QString& part : list.split(u';', Qt::SkipEmptyParts))
        folders += IsForeignPath(part) ? QStringList{part} : part.split(u':', Qt::SkipEmptyParts);
    return folders;
}

} // namespace

QString SHGetFolder(int csidl)
{
    // Some numbers share a folder: roaming and local application data are one place, and so are
    // common application data and common documents. Files of the same name stored under both would
    // be the same file.
    switch (csidl) {
    case CSIDL_PERSONAL:
        return DocumentsFolder();
    case CSIDL_APPDATA:
    case CSIDL_LOCAL_APPDATA:
        return UserConfigFolder();
    case CSIDL_COMMON_APPDATA:
    case CSIDL_COMMON_DOCUMENTS:
        return MachineConfigFolder();
    case CSIDL_PROFILE:
        return HomeFolder();
    case CSIDL_WINDOWS:
        return "/usr";
    case CSIDL_SYSTEM:
        return "/usr/bin";
    case CSIDL_PROGRAM_FILES:
        return "/opt";
    case CSIDL_PROGRAM_FILES_COMMON:
        return "/usr/share";
    default:
        throw Exception("Specified folder does not exist");
    }
}

QString TPathUtils::GetAppPath()
{
    return IncludeTrailingPathDelimiter(ProgramFolder());
}

QString TPathUtils::GetAppPathForApplication(const QString& executable)
{
    const auto key = TRegistryKey::Open(HKEY_LOCAL_MACHINE,
                                        "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\" + executable);
    // The program's path is the value with the empty name in its key.
    return key ? key->ReadString({}) : QString();
}

QString TPathUtils::GetSysDirectory()
{
    return SHGetFolder(CSIDL_SYSTEM);
}

QString TPathUtils::GetWinDirectory()
{
    return SHGetFolder(CSIDL_WINDOWS);
}

QString TPathUtils::GetTemporaryPath()
{
    const QString path = TempFolder();
    // Only an `EOSError` is reworded here; other exceptions reach the caller unchanged.
    try {
        ForceDirectories(path);
    } catch (const EOSError&) {
        throw Exception("Unable to find/create temporary path: " + path);
    }
    return path;
}

QString TPathUtils::GetUserAppDataFolder()
{
    return SpecialFolder(CSIDL_APPDATA, "Unable to get Application Data folder path for user : ");
}

QString TPathUtils::GetMyDocumentsFolder()
{
    return IncludeTrailingPathDelimiter(SpecialFolder(CSIDL_PERSONAL, "Error getting My Documents folder : "));
}

QString TPathUtils::GetCommonFilesFolder()
{
    return IncludeTrailingPathDelimiter(
        SpecialFolder(CSIDL_PROGRAM_FILES_COMMON, "Error getting Common Files folder : "));
}

QString TPathUtils::GetCommonAppDataFolder()
{
    return IncludeTrailingPathDelimiter(
        SpecialFolder(CSIDL_COMMON_APPDATA, "Error getting All Users\\Application Data folder : "));
}

QString TPathUtils::GetCommonDocumentsFolder()
{
    return IncludeTrailingPathDelimiter(
        SpecialFolder(CSIDL_COMMON_DOCUMENTS, "Error getting All Users\\Documents folder : "));
}

QString TPathUtils::GetParentDir(const QString& dir)
{
    // The trailing separator has to go first, or "/a/b/" would give itself back instead of "/a/".
    // It stays off when there is no parent, so "b/" gives "b".
    const QString trimmed = ExcludeTrailingPathDelimiter(dir);
    const QString parent = ExtractFilePath(trimmed);
    return parent.isEmpty() ? trimmed : parent;
}

bool TPathUtils::DirectoryExists(const QString& directory)
{
    // The qualifier is needed: a bare `DirectoryExists` would find this member and call itself
    // without end.
    return Quillax::DirectoryExists(directory);
}

bool TPathUtils::SearchPath(const QString& path, const QString& executable, QString& fullPath)
{
    const QStringList folders = path.isEmpty()
                                    ? QStringList{ProgramFolder(), "."} + SplitFolderList(TEnvironment::Value("PATH"))
                                    : SplitFolderList(path);
    QString found;
    for (const QString& folder : folders) {
        if (const QString candidate = CombinePath(folder, executable); FileExists(candidate)) {
            found = ExpandFileName(candidate);
            break;
        }
    }
    // Written last, so `fullPath` may be the same variable as `path` or `executable`. A failed
    // search empties it.
    fullPath = found;
    return !found.isEmpty();
}

QString TPathUtils::ExpandRelativePath(const QString& filePath, const QString& relativeTo, bool)
{
    return ExpandFileName(filePath, relativeTo);
}

QString TPathUtils::ExtractRelativePath(const QString& filePath, const QString& basePath)
{
    const auto rest = PathBelow(filePath, basePath);
    if (!rest)
        return filePath;
    // The rest is measured from the end of the path. For "/base/sub/f" below "/base" the rest
    // "sub/f" starts at 11 - 5 = 6, and the separator at 5 is kept, giving "/sub/f". With the base
    // "/base/" the result is "sub/f".
    const qsizetype start = filePath.size() - rest->size();
    const bool keepsSeparator = !IsPathDelimiter(basePath.back()) && IsPathDelimiter(filePath[start - 1]);
    return keepsSeparator ? filePath.mid(start - 1) : *rest;
}

bool TPathUtils::IsPathRooted(const QString& value)
{
    return IsRootedPath(value);
}

bool TPathUtils::IsRelativePath(const QString& value)
{
    return !value.isEmpty() && !IsRootedPath(value);
}

QString TPathUtils::RemoveTrailingPathDelimeter(const QString& path)
{
    return !path.isEmpty() && IsPathDelimiter(path.back()) ? path.chopped(1) : path;
}

QString TPathUtils::CompressRelativePath(const QString& path)
{
    const QString result = NormalizePath(path);
    // A result that is only a drive, such as "C:", gets a slash so that it still names the root of
    // the drive.
    const bool isBareDrive = result.size() == 2 && result.endsWith(u':') && IsForeignPath(result);
    return isBareDrive ? result + u'/' : result;
}

QString TPathUtils::CompressRelativePath(const QString& basePath, const QString& path)
{
    if (path.isEmpty() || basePath.isEmpty())
        return CompressRelativePath(path);

    // A leading backslash means the top of the base, while a drive, a host or "/" starts afresh.
    const bool startsAtBase = path.startsWith(u'\\') && !path.startsWith(u"\\\\");
    const QString joined = CombinePath(basePath, startsAtBase ? path.mid(1) : path);
    const QString result = CompressRelativePath(joined);
    // The first check fails when `path` started afresh, the second when ".." climbed out. With
    // "/base", "sub/../f" gives "/base/f", but "../f" collapses to "/f" and so comes back as
    // "/base/../f". The base is normalized for the second check because the result is.
    return PathBelow(joined, basePath) && PathBelow(result, NormalizePath(basePath)) ? result : joined;
}

} // namespace Quillax
