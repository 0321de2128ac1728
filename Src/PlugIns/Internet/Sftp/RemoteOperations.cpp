// The remote operations of a connection object: single requests and the walks of a remote tree.

#include "PlugIns/Internet/Sftp/ConnectionLink.h"
#include "PlugIns/Internet/Sftp/RemotePath.h"
#include "Platform/Files/FileOperations.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/ProposedName.h"
#include "Platform/Files/SafeReplace.h"
#include "Platform/Files/Stream.h"
#include "Platform/Text/ControlEscape.h"

#include <QDateTime>
#include <QRegularExpression>

#include <utility>

namespace Quillax {

namespace {

/// A folder of a walk, entered for as long as it lives: a server that follows a link loop lists a tree without end,
/// which is refused where it stops being one that could exist.
class TWalkLevel {
public:
    // The top folder never gets a level, so depth 0 marks it, which DoDownloadFiles relies on. If
    // the check throws, the destructor does not run and the count stays raised; that does no harm,
    // because the exception ends the walk and the count belongs to that walk alone.
    TWalkLevel(int& depth, const QString& remoteFolder) : FDepth(depth) { RequireRemoteDepth(++FDepth, remoteFolder); }
    TWalkLevel(const TWalkLevel&) = delete;
    TWalkLevel& operator=(const TWalkLevel&) = delete;
    ~TWalkLevel() { --FDepth; }

private:
    // Refers to the Depth of the caller's TRemoteWalk, so the walk has to outlive each of its
    // levels.
    int& FDepth;
};

bool IsStatus(const ESftpStatus& error, std::initializer_list<std::uint32_t> codes)
{
    return std::find(codes.begin(), codes.end(), error.Code) != codes.end();
}

/// Whether a listed entry is a folder: by its type, or by the "d" that leads its long name.
bool IsDirectoryEntry(const TSftpName& entry)
{
    // Version 3 attributes have a type only when they carry permissions, so the long name is the
    // second source for servers that leave them out.
    return entry.Attributes.IsDirectory() || entry.LongName.startsWith(u'd');
}

/// An `ls -l` line for servers that send none (version 4 and later).
QString LongNameOf(const TSftpName& entry)
{
    const TSftpAttributes& attributes = entry.Attributes;
    static const char types[] = "?-dl?sscbp";
    const auto type = std::size_t(attributes.Type);
    // The array holds ten characters and a closing zero, so the bound is 10. The type byte comes
    // from the server unchecked, and a value from 10 up prints as "?" instead of reading past the
    // array.
    QString line(QChar(type < sizeof types - 1 ? types[type] : '?'));
    const std::uint32_t mode = attributes.Permissions.value_or(0);
    // Takes owner, group and other in turn, three bits each. Mode 0755 gives 7, 5 and 5, which
    // prints as "rwxr-xr-x"; absent permissions count as 0 and print as nine dashes.
    for (int shift = 6; shift >= 0; shift -= 3) {
        line += (mode >> shift) & 4 ? u'r' : u'-';
        line += (mode >> shift) & 2 ? u'w' : u'-';
        line += (mode >> shift) & 1 ? u'x' : u'-';
    }
    // A name is preferred, as version 4 and later send names; otherwise the numeric id is shown,
    // and 0 when neither came.
    const QString owner = attributes.Owner.value_or(QString::number(attributes.OwnerId.value_or(0)));
    const QString group = attributes.Group.value_or(QString::number(attributes.GroupId.value_or(0)));
    const QDateTime modified = QDateTime::fromSecsSinceEpoch(attributes.ModifyTime.value_or(0));
    return QString("%1 %2 %3 %4 %5 %6 %7")
        .arg(line)
        .arg(attributes.LinkCount.value_or(1), 4)
        .arg(owner, -8)
        .arg(group, -8)
        .arg(attributes.Size.value_or(0), 12)
        .arg(modified.toString("MMM dd hh:mm"))
        .arg(entry.Name);
}

// No mask means that every file matches. "*.*" is treated that way too, so a file without a dot,
// such as "README", is included.
std::optional<TMask> MaskOf(const QString& mask, bool caseSensitive)
{
    if (mask.isEmpty() || mask == "*" || mask == "*.*")
        return std::nullopt;
    return TMask(mask, caseSensitive);
}

// Throws instead of skipping, so one such name ends the whole walk. It has to run before the name
// is joined to a path, since the server chooses the name and the result is used to write or remove
// files.
void RefuseUnsafeName(const TSftpName& entry, const QString& folder)
{
    if (!IsSafeProposedName(entry.Name))
        throw Exception("The server listed an entry whose name cannot be used here: \"" + ShownEscaped(entry.Name) +
                        "\" in " + ShownEscaped(folder));
}

} // namespace

bool TSFTPConnectionObject::DirectoryExists(const QString& path)
{
    std::lock_guard use(FUseMutex);
    try {
        Client().Stat(path);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TSFTPConnectionObject::CreateDirectory(const QString& path, bool failIfExists,
                                            const std::optional<std::uint32_t>& permissions)
{
    // FUseMutex has to be recursive: EnsureRemoteDir holds it while it calls this method.
    std::lock_guard use(FUseMutex);
    TSftpAttributes attributes;
    attributes.Permissions = permissions;
    try {
        Client().MakeDirectory(path, attributes);
    } catch (const ESftpStatus& error) {
        // Only the exact "already exists" status can be forgiven. Every other status is rethrown
        // as an Exception that carries the server's message.
        if (error.Code == SftpStatus::FileAlreadyExists && !failIfExists)
            return;
        throw Exception("Create Directory failed : " + error.Message());
    }
}

// Creates each leading part of the path in turn, parents first, as a server makes one level per
// request. The optional list remembers the folders already tried, so uploading many files to one
// folder does not repeat the requests.
void TSFTPConnectionObject::EnsureRemoteDir(const QString& path, TStringList* created)
{
    std::lock_guard use(FUseMutex);
    if (created && created->Contains(path))
        return;
    const QChar separator = RemoteSeparatorOf(path);
    const bool rooted = path.startsWith(u'/') || path.startsWith(u'\\');
    QString prefix;
    static const QRegularExpression separators(R"([/\\])");
    for (const QString& part : path.split(separators, Qt::SkipEmptyParts)) {
        // Rebuilds the path with a single separator style. "/a/b" yields "/a", then "/a/b";
        // "a\b/c" yields "a", "a\b" and "a\b\c". Doubled and trailing separators vanish because
        // empty parts are skipped.
        prefix = prefix.isEmpty() ? (rooted ? separator + part : part) : prefix + separator + part;
        if (created && created->Contains(prefix))
            continue;
        try {
            CreateDirectory(prefix, false, std::nullopt);
        } catch (const std::exception&) {
            // It exists already, as a rule; the upload that follows reports anything worse.
        }
        // Added after a failure as well, so a prefix is tried once for each list.
        if (created)
            created->Add(prefix);
    }
}

void TSFTPConnectionObject::UploadFile(const QString& source, const QString& destination, bool overwrite)
{
    std::lock_guard use(FUseMutex);
    TFileStream file{TPath(source)};
    try {
        Client().Upload(file, destination, overwrite, ProgressOf(TSftpDirection::Upload));
    } catch (const ESftpStatus& error) {
        // Without overwrite, a file that is already on the server counts as done: it is left alone
        // and the caller sees no error.
        if (error.Code == SftpStatus::FileAlreadyExists && !overwrite)
            return;
        throw;
    }
}

void TSFTPConnectionObject::DownloadFile(const QString& source, const QString& destination, bool overwrite)
{
    std::lock_guard use(FUseMutex);
    DownloadTo(source, destination, overwrite, std::nullopt);
}

// Takes no lock itself; both callers hold FUseMutex. An existing target without overwrite is an
// error here, so DoDownloadFiles tests for that case first and skips the file instead.
void TSFTPConnectionObject::DownloadTo(const QString& source, const QString& destination, bool overwrite,
                                       std::optional<std::uint64_t> sizeHint)
{
    const TPath target(destination);
    if (!overwrite && EntryExists(target))
        throw Exception("File exists and overwrite not set");
    try {
        // Beside the target, which a broken or stopped transfer leaves as it was.
        TFileReplacement replacement(target);
        Client().Download(source, replacement.Stream(), ProgressOf(TSftpDirection::Download), sizeHint);
        // The target is replaced only here, after the last byte has arrived. An exception from
        // Download passes this line by.
        replacement.Commit();
    } catch (const ESftpStatus& error) {
        if (error.Code == SftpStatus::FileAlreadyExists && !overwrite)
            return;
        throw;
    }
}

std::vector<TSftpName> TSFTPConnectionObject::ListEntries(const QString& folder, TRemoteWalk& walk)
{
    // Every level hands in the same walk.Listed, so it is shared by the whole walk and not started
    // afresh for each folder.
    auto entries = Client().ReadDirectory(folder, walk.Listed);
    // Dropping these two keeps a recursive walk from entering the same folder again or climbing to
    // its parent, which for a removal would reach outside the requested tree.
    std::erase_if(entries, [](const TSftpName& entry) { return entry.Name == "." || entry.Name == ".."; });
    return entries;
}

void TSFTPConnectionObject::DownloadFiles(const QString& remoteDir, const QString& mask, const QString& localDir,
                                          bool overwrite, bool caseSensitive, TSFTPCaseConversion caseConversion,
                                          bool recursive)
{
    std::lock_guard use(FUseMutex);
    const auto filter = MaskOf(mask, caseSensitive);
    QString local = localDir;
    if (!local.endsWith(u'/') && !local.endsWith(u'\\'))
        local += u'/';
    TRemoteWalk walk;
    // The walk joins names to the folder by plain concatenation, so both paths must end in a
    // separator. An empty remote folder stays empty, which leaves the names relative.
    DoDownloadFiles(IncludeTrailingRemoteDelimiter(remoteDir), local, filter, overwrite, caseConversion, recursive,
                    walk);
}

void TSFTPConnectionObject::DoDownloadFiles(const QString& remoteDir, const QString& localDir,
                                            const std::optional<TMask>& mask, bool overwrite,
                                            TSFTPCaseConversion conversion, bool recursive, TRemoteWalk& walk)
{
    // Checked at each level, because the local path grows with every folder. The length is counted
    // in native bytes, as one character can take several.
    RequireLocalPathLength(ToNativeBytes(localDir).size(), localDir);
    // The folder that was asked for is made at once; one below it for its first file, else once its whole subtree is
    // in: a tree that is refused part way leaves no empty folders behind.
    bool made = false;
    const auto makeFolder = [&] {
        // The exchange makes this run once for each folder, so it can be called before every file
        // at no cost.
        if (!std::exchange(made, true))
            ForceDirectories(TPath(localDir));
    };
    if (walk.Depth == 0)
        makeFolder();
    const QChar separator = RemoteSeparatorOf(remoteDir);
    for (const TSftpName& entry : ListEntries(remoteDir, walk)) {
        CheckStop();
        RefuseUnsafeName(entry, remoteDir);
        const QString remote = remoteDir + entry.Name;
        // Only the local name is converted. The request and the mask both use the name as the
        // server spelled it.
        const QString localName = ConvertCase(entry.Name, conversion);
        if (IsDirectoryEntry(entry)) {
            // Folders are entered whatever the mask says: "*.txt" still finds "sub/a.txt" although
            // "sub" does not match.
            if (recursive) {
                const TWalkLevel level(walk.Depth, remote);
                DoDownloadFiles(remote + separator, localDir + localName + u'/', mask, overwrite, conversion, true,
                                walk);
            }
            continue;
        }
        if (mask && !mask->Matches(entry.Name))
            continue;
        const QString local = localDir + localName;
        if (!overwrite && EntryExists(TPath(local)))
            continue;
        makeFolder();
        // The listing has already told the size, so it goes along as a hint; a single download has
        // none to give.
        DownloadTo(remote, local, overwrite, entry.Attributes.Size);
        LogInfo("Downloaded : " + ShownEscaped(remote));
    }
    // Reached when no file was taken from this folder too, so a subfolder without matches still
    // appears locally, though empty.
    makeFolder();
}

void TSFTPConnectionObject::RemoveRemoteFile(const QString& fileName, bool failIfNotFound)
{
    std::lock_guard use(FUseMutex);
    try {
        Client().Remove(fileName);
    } catch (const ESftpStatus& error) {
        // Only a missing file can be forgiven; a refusal for another reason, such as missing
        // rights, still reaches the caller.
        if (error.Code == SftpStatus::NoSuchFile && !failIfNotFound)
            return;
        throw;
    }
}

void TSFTPConnectionObject::RemoveRemoteFiles(const QString& remoteDir, const QString& mask, bool caseSensitive,
                                              bool recursive)
{
    std::lock_guard use(FUseMutex);
    const auto filter = MaskOf(mask, caseSensitive);
    // Taken once from the path as the user wrote it and passed down unchanged. It affects the log
    // text alone: for "a\b/x" the request keeps the mixed path while the log shows "a\b\x".
    const bool backslashes = RemoteSeparatorOf(remoteDir) == u'\\';
    TRemoteWalk walk;
    DoRemoveFiles(IncludeTrailingRemoteDelimiter(remoteDir), filter, recursive, backslashes, walk);
}

void TSFTPConnectionObject::DoRemoveFiles(const QString& remoteDir, const std::optional<TMask>& mask, bool recursive,
                                          bool backslashes, TRemoteWalk& walk)
{
    const QChar separator = RemoteSeparatorOf(remoteDir);
    // ListEntries returns the complete listing before the loop starts, so removing files does not
    // disturb the reading of the folder. Files removed before a stop or an error stay removed.
    for (const TSftpName& entry : ListEntries(remoteDir, walk)) {
        CheckStop();
        RefuseUnsafeName(entry, remoteDir);
        const QString remote = remoteDir + entry.Name;
        if (IsDirectoryEntry(entry)) {
            if (recursive) {
                const TWalkLevel level(walk.Depth, remote);
                DoRemoveFiles(remote + separator, mask, true, backslashes, walk);
            }
            continue;
        }
        if (mask && !mask->Matches(entry.Name))
            continue;
        Client().Remove(remote);
        LogInfo("Removed : " + ShownEscaped(backslashes ? QString(remote).replace(u'/', u'\\') : remote));
    }
}

void TSFTPConnectionObject::RenameRemoteFile(const QString& oldPath, const QString& newPath, bool overwrite)
{
    std::lock_guard use(FUseMutex);
    Client().Rename(oldPath, newPath, overwrite);
}

void TSFTPConnectionObject::ListRemoteDirectory(const QString& path, const QString& mask, bool caseSensitive,
                                                bool longFileNames, bool includeFiles, bool includeDirectories,
                                                bool recursive, QStringList& list)
{
    std::lock_guard use(FUseMutex);
    const auto filter = MaskOf(mask, caseSensitive);
    const bool backslashes = RemoteSeparatorOf(path) == u'\\';
    TRemoteWalk walk;
    DoListRemoteDirectory(IncludeTrailingRemoteDelimiter(path), filter, longFileNames, includeFiles, includeDirectories,
                          recursive, backslashes, list, walk);
}

void TSFTPConnectionObject::DoListRemoteDirectory(const QString& path, const std::optional<TMask>& mask,
                                                  bool longFileNames, bool includeFiles, bool includeDirectories,
                                                  bool recursive, bool backslashes, QStringList& list,
                                                  TRemoteWalk& walk)
{
    const QChar separator = RemoteSeparatorOf(path);
    for (const TSftpName& entry : ListEntries(path, walk)) {
        const bool directory = IsDirectoryEntry(entry);
        QString text =
            longFileNames ? (entry.LongName.isEmpty() ? LongNameOf(entry) : entry.LongName) : path + entry.Name;
        if (directory)
            text += separator;
        // Changes only the text for the caller. The recursion below builds its path from the
        // untouched names.
        if (backslashes)
            text.replace(u'/', u'\\');
        if (directory) {
            if (!includeDirectories)
                continue;
            list.append(text);
            // A listing only shows names, so an unusable one is still reported here, where the
            // other walks throw. It is just not entered, since its name would become part of the
            // next request's path.
            if (recursive && IsSafeProposedName(entry.Name)) {
                const TWalkLevel level(walk.Depth, path + entry.Name);
                // This point is passed only when folders are included and recursion is on, hence
                // the two fixed true values.
                DoListRemoteDirectory(path + entry.Name + separator, mask, longFileNames, includeFiles, true, true,
                                      backslashes, list, walk);
            }
        } else if (includeFiles && (!mask || mask->Matches(text))) {
            list.append(text);
        }
    }
}

void TSFTPConnectionObject::RemoteFileCopy(const QString& source, const QString& destination, bool overwrite)
{
    std::lock_guard use(FUseMutex);
    Client().CopyFile(source, destination, overwrite);
}

TAvailableSpace TSFTPConnectionObject::QueryAvailableSpace(const QString& path)
{
    std::lock_guard use(FUseMutex);
    return Client().SpaceAvailable(path);
}

QString TSFTPConnectionObject::QueryHomeDirectory(const QString& userName)
{
    std::lock_guard use(FUseMutex);
    return Client().HomeDirectory(userName);
}

void TSFTPConnectionObject::RemoveDirectory(const QString& path, bool failIfNotEmpty)
{
    std::lock_guard use(FUseMutex);
    // With the flag set, a single request is sent and the server is left to refuse a folder that
    // still has content.
    if (failIfNotEmpty)
        Client().RemoveDirectory(path);
    else {
        TRemoteWalk walk;
        PurgeRemoteDirectory(path, walk);
    }
}

void TSFTPConnectionObject::PurgeRemoteDirectory(const QString& path, TRemoteWalk& walk)
{
    const QString folder = IncludeTrailingRemoteDelimiter(path);
    for (const TSftpName& entry : ListEntries(folder, walk)) {
        CheckStop();
        RefuseUnsafeName(entry, folder);
        // A link goes as a file, whatever it points to: its target is never entered.
        if (IsDirectoryEntry(entry)) {
            const TWalkLevel level(walk.Depth, folder + entry.Name);
            PurgeRemoteDirectory(folder + entry.Name, walk);
        } else
            Client().Remove(folder + entry.Name);
    }
    // Comes last because a server removes only empty folders, so the children have to go first. An
    // exception above skips it and leaves a partly emptied folder.
    Client().RemoveDirectory(path);
}

TSftpAttributes TSFTPConnectionObject::RetrieveAttributes(const QString& path)
{
    std::lock_guard use(FUseMutex);
    return Client().Stat(path);
}

void TSFTPConnectionObject::CreateSymLink(const QString& linkPath, const QString& targetPath, bool failIfLinkExists)
{
    std::lock_guard use(FUseMutex);
    TSftpClient& client = Client();
    std::shared_ptr<TLink> link;
    {
        std::lock_guard lock(FStateMutex);
        // The copied pointer keeps the link alive after FStateMutex is released, so that lock is
        // not held during the request.
        link = FLink;
    }
    // OpenSSH's server reads the two paths of a symlink request in the opposite order to the
    // protocol draft, so it is recognised by its identification. Without a link the normal order
    // is used.
    const bool reversed = link && link->Negotiated.ServerIdentification.toLower().contains("openssh");
    try {
        client.Symlink(linkPath, targetPath, reversed);
    } catch (const ESftpStatus& error) {
        // Version 3 has no status for an existing file and reports a general failure, so that code
        // is accepted as a candidate as well. LinkStat then decides: if it finds something at
        // linkPath the call succeeds, otherwise the error below is thrown.
        if (!failIfLinkExists && IsStatus(error, {SftpStatus::Failure, SftpStatus::FileAlreadyExists})) {
            // Only where something is there: a refusal for any other reason is no link made.
            try {
                client.LinkStat(linkPath);
                return;
            } catch (const ESftpStatus&) {
            }
        }
        throw Exception("Symlink creation failed, possibly already exists");
    }
}

} // namespace Quillax
