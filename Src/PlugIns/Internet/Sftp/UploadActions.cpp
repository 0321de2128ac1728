#include "PlugIns/Internet/Sftp/UploadActions.h"

#include "Core/Interfaces/FileSets.h"
#include "Core/Interfaces/ProjectObjects.h"
#include "PlugIns/Internet/Sftp/RemotePath.h"
#include "Platform/Files/Folder.h"
#include "Platform/Text/ControlEscape.h"

namespace Quillax {

void TSFTPUploadFileAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.sftp.file.upload").ActionName("SFTP Upload File").Help(9700, "Plugins/SFTP.html");
    type.Property("SourceFile", &Self::SourceFile);
    type.Property("DestinationFile", &Self::DestinationFile);
}

QString TSFTPUploadFileAction::GetFormattedDescription() const
{
    return GetActionName() + " - [" + SourceFile + "] -> [" + DestinationFile + "]";
}

bool TSFTPUploadFileAction::DoSFTPOperation(ISFTPConnectionObject& connection)
{
    const QString source = ExpandRequired("SourceFile", SourceFile).Value;
    QString destination = Expand("DestinationFile", DestinationFile).Value;
    if (destination.isEmpty() || destination.endsWith(u'/') || destination.endsWith(u'\\'))
        destination += TPath(source).Name();
    const QString folder = ExtractRemoteDirectory(destination);
    const QString name = ConvertCase(ExtractRemoteFileName(destination), CaseConvert);
    // "/name" stays in the root rather than falling back to the start folder.
    const bool rooted = folder.isEmpty() && destination.size() > name.size();
    const QString remote = !folder.isEmpty() ? folder + '/' + name : rooted ? destination.left(1) + name : name;
    try {
        if (!folder.isEmpty())
            connection.EnsureRemoteDir(folder, nullptr);
        UploadWhole(connection, source, remote);
    } catch (const Exception& error) {
        return Fail("Error uploading  [" + ShownEscaped(source) + "] to [" + ShownEscaped(remote) +
                    "] : " + error.Message());
    }
    LogInfo("Uploaded [" + ShownEscaped(source) + "] to [" + ShownEscaped(remote) + "]");
    return true;
}

void TSFTPUploadFilesAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.sftp.files.upload").ActionName("SFTP Upload Files").Help(9710, "Plugins/SFTP.html");
    type.Property("LocalPath", &Self::LocalPath);
    type.Property("LocalMask", &Self::LocalMask);
    type.Property("RemotePath", &Self::RemotePath);
    type.Property("CaseSensitive", &Self::CaseSensitive).Default(false);
    type.Property("Recursive", &Self::Recursive).Default(false);
}

QString TSFTPUploadFilesAction::GetFormattedDescription() const
{
    return GetActionName() + " - [" + LocalPath + "(" + LocalMask + ") -> [" + RemotePath + "]";
}

std::vector<TPath> TSFTPUploadFilesAction::FindLocalFiles(const QString& folder, const QString& mask) const
{
    std::vector<TPath> files;
    const TMask filter(mask, CaseSensitive);
    TWalk walk;
    walk.Visit = [&](const TFolder& visited) {
        for (const TFolderEntry& entry : visited.Entries())
            if (entry.IsFile() && filter.Matches(entry.Name))
                files.push_back(visited.PathOf(entry));
        return !IsInterrupted();
    };
    walk.ShouldEnter = [&](const TFolder&, const TFolderEntry&) { return Recursive; };
    WalkFolders(TPath(folder), walk);
    return files;
}

bool TSFTPUploadFilesAction::DoSFTPOperation(ISFTPConnectionObject& connection)
{
    const QString local = ExpandRequired("LocalPath", LocalPath).Value;
    const QString mask = ExpandRequired("LocalMask", LocalMask).Value;
    const QString remote = ExpandRequired("RemotePath", RemotePath).Value;
    std::vector<TPath> files;
    if (DirectoryExists(TPath(local)))
        files = FindLocalFiles(local, mask);
    SortForUpload(files);
    StartMessageGroup("Uploading files ");
    return UploadFileList(connection, local, files, remote);
}

void TSFTPUploadFilesetAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.sftp.fileset.upload").ActionName("SFTP Upload FileSet").Help(9690, "Plugins/SFTP.html");
    type.Property("FileSetName", &Self::FileSetName);
    type.Property("DestinationDirectory", &Self::DestinationDirectory);
}

QString TSFTPUploadFilesetAction::GetFormattedDescription() const
{
    return GetActionName() + " - [" + FileSetName + "] -> [" + DestinationDirectory + "]";
}

bool TSFTPUploadFilesetAction::Validate(TJQActionValidationError& errors)
{
    return errors.Require(FileSetName, "FilesetName", "Fileset name is required");
}

bool TSFTPUploadFilesetAction::DoSFTPOperation(ISFTPConnectionObject& connection)
{
    const QString destination = ExpandRequired("DestinationDirectory", DestinationDirectory).Value;
    QString base;
    std::vector<TPath> files;
    {
        const TAcquiredObject<IJQFileSet> fileSet(GetProjectObjectService(), FileSetName, FileSetCategory);
        if (!fileSet)
            return Fail("Could not find File Set: " + FileSetName);
        base = fileSet->GetExpandedBaseDirectory();
        for (const TFileRec& file : *fileSet->GetFileList())
            files.push_back(TPath::Literal(file.Path));
    }
    SortForUpload(files);
    StartMessageGroup("Uploading files from FileSet: " + FileSetName);
    return UploadFileList(connection, base, files, destination);
}

} // namespace Quillax
