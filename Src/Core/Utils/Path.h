#pragma once

#include <QString>

namespace Quillax {

/// The system's path operations. The plain text helpers are in Platform/Files/PathText.h.
class TPathUtils {
public:
    /// The installation's folder, with a trailing separator.
    static QString GetAppPath();
    /// The path that the key store's "App Paths" holds for a program, or empty.
    static QString GetAppPathForApplication(const QString& executable);
    /// These four have no trailing separator. The temporary folder is created when it is missing.
    static QString GetSysDirectory();
    static QString GetWinDirectory();
    static QString GetTemporaryPath();
    static QString GetUserAppDataFolder();
    /// These four have one.
    static QString GetMyDocumentsFolder();
    static QString GetCommonFilesFolder();
    static QString GetCommonAppDataFolder();
    static QString GetCommonDocumentsFolder();

    /// "/a/b/" gives "/a/". A text without a separator comes back as it is.
    static QString GetParentDir(const QString& dir);
    /// There are no short forms here.
    static QString GetShortPath(const QString& longPath) { return longPath; }
    static bool DirectoryExists(const QString& directory);
    /// Seeks a file in a list of folders separated by ":" or ";". An empty list means the installation, the current
    /// folder and PATH.
    static bool SearchPath(const QString& path, const QString& executable, QString& fullPath);

    /// The absolute path, taken from the folder `relativeTo`. There are no mapped drives for `allowUNC` to act on.
    static QString ExpandRelativePath(const QString& filePath, const QString& relativeTo, bool allowUNC = false);
    /// Takes `basePath` off the front when it is a run of whole components: "/base/sub/f" and "/base" give "/sub/f".
    static QString ExtractRelativePath(const QString& filePath, const QString& basePath);
    static bool IsPathRooted(const QString& value);
    static bool IsRelativePath(const QString& value);
    /// Removes one separator, even that of the root.
    static QString RemoveTrailingPathDelimeter(const QString& path);
    /// Collapses "." and "..".
    static QString CompressRelativePath(const QString& path);
    /// The same below `basePath`. A path that leaves the base, or never was in it, is not collapsed.
    static QString CompressRelativePath(const QString& basePath, const QString& path);
};

/// The numbers by which `SHGetFolder` knows the special folders.
inline constexpr int CSIDL_PERSONAL = 5;
inline constexpr int CSIDL_APPDATA = 26;
inline constexpr int CSIDL_LOCAL_APPDATA = 28;
inline constexpr int CSIDL_COMMON_APPDATA = 35;
inline constexpr int CSIDL_WINDOWS = 36;
inline constexpr int CSIDL_SYSTEM = 37;
inline constexpr int CSIDL_PROGRAM_FILES = 38;
inline constexpr int CSIDL_PROFILE = 40;
inline constexpr int CSIDL_PROGRAM_FILES_COMMON = 43;
inline constexpr int CSIDL_COMMON_DOCUMENTS = 46;

/// A special folder, without a trailing separator. Raises for a number that has no counterpart here.
QString SHGetFolder(int csidl);

} // namespace Quillax
