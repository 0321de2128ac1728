#include "PlugIns/Internet/Sftp/TransferBaseActions.h"

#include "PlugIns/Internet/Sftp/RemotePath.h"
#include "Platform/Base/Finally.h"
#include "Platform/Text/ControlEscape.h"

#include <algorithm>

namespace Quillax {

void SetCaseConversion(TSFTPCaseConversion& conversion, int ordinal)
{
    if (ordinal >= 0 && ordinal <= int(TSFTPCaseConversion::ccUpper))
        conversion = TSFTPCaseConversion(ordinal);
}

QString RelativeUploadPath(const QString& base, const QString& file)
{
    QString folder = base;
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    if (folder == "/" && file.startsWith(u'/'))
        return file.mid(1);
    if (!folder.isEmpty() && file.startsWith(folder + u'/'))
        return file.mid(folder.size() + 1);
    QString whole = file;
    while (whole.startsWith(u'/'))
        whole.remove(0, 1);
    return whole;
}

void TSFTPUploadBaseAction::Describe(TClassBuilder<Self>& type)
{
    type.Publish("AutoReConnect").Default(false);
    type.Property("Overwrite", &Self::Overwrite).Default(true);
    type.Property("CaseConvert", &Self::CaseConvert).Default(TSFTPCaseConversion::ccNone);
    type.LoadOnly("UploadMode", [](Self& action, int mode) { action.Overwrite = mode != 1; });
    type.LoadOnly("CaseConversion", [](Self& action, int ordinal) { SetCaseConversion(action.CaseConvert, ordinal); });
}

void TSFTPUploadBaseAction::UploadWhole(ISFTPConnectionObject& connection, const QString& local, const QString& remote)
{
    if (IsStopSignalled())
        throw Exception("Stopped");
    THeldStop held(StopEvent());
    FHeldStop = &held;
    connection.SetStopEvents(&held.GivenUp(), &TerminateEvent());
    const TFinally heedStop([&] {
        connection.SetStopEvents(&StopEvent(), &TerminateEvent());
        FHeldStop = nullptr;
    });
    try {
        connection.UploadFile(local, remote, Overwrite);
    } catch (const Exception&) {
        if (held.HasGivenUp())
            throw Exception(held.GivenUpText("upload"));
        throw;
    }
}

void TSFTPUploadBaseAction::SortForUpload(std::vector<TPath>& files)
{
    std::sort(files.begin(), files.end(), [](const TPath& a, const TPath& b) {
        if (a.Text().size() != b.Text().size())
            return a.Text().size() > b.Text().size();
        return a.Text().compare(b.Text(), Qt::CaseInsensitive) < 0;
    });
}

bool TSFTPUploadBaseAction::UploadFileList(ISFTPConnectionObject& connection, const QString& localBase,
                                           const std::vector<TPath>& files, const QString& remotePath)
{
    TStringList created;
    const QChar separator = RemoteSeparatorOf(remotePath);
    QString remoteFolder = remotePath;
    while (remoteFolder.endsWith(u'/') || remoteFolder.endsWith(u'\\'))
        remoteFolder.chop(1);
    for (const TPath& file : files) {
        const QString local = file.Text();
        // The file is read under its own name; only the remote one is converted.
        QString relative = RelativeUploadPath(TPath(localBase).Text(), local);
        const qsizetype nameStart = relative.lastIndexOf(u'/') + 1;
        relative = relative.left(nameStart) + ConvertCase(relative.mid(nameStart), CaseConvert);
        if (separator == u'\\')
            relative.replace(u'/', u'\\');
        const QString remote =
            remotePath.isEmpty() ? relative
                                 : (remoteFolder.isEmpty() ? QString(separator) : remoteFolder + separator) + relative;
        try {
            if (const QString folder = ExtractRemoteDirectory(remote); !folder.isEmpty())
                connection.EnsureRemoteDir(folder, &created);
            UploadWhole(connection, local, remote);
            LogInfo("Uploaded [" + ShownEscaped(local) + "] to [" + ShownEscaped(remote) + "]");
        } catch (const Exception& error) {
            LogError("Error uploading  [" + ShownEscaped(local) + "] to [" + ShownEscaped(remote) + "]");
            LogError(error.Message());
            EndMessageGroup(TStatusTag::Error);
            return false;
        }
    }
    EndMessageGroup(TStatusTag::Success);
    return true;
}

void TSFTPDownloadBaseAction::Describe(TClassBuilder<Self>& type)
{
    type.Publish("AutoReConnect").Default(false);
    type.Property("Overwrite", &Self::Overwrite).Default(true);
    type.LoadOnly("DownloadMode", [](Self& action, int mode) { action.Overwrite = mode != 1; });
}

} // namespace Quillax
