/*
 * Runs three read-only queries against an SFTP server and delivers the answers. Each action
 * expands the variables in its settings, makes its call on the connection inside Attempt, and
 * returns false if that fails, before any result is logged or stored. Text that came from the
 * server is escaped for the log, but goes into variables unchanged so that later steps can use the
 * real names. The Describe methods bind the property names to the fields.
 */
#include "PlugIns/Internet/Sftp/RemoteQueryActions.h"
#include "Platform/Text/ControlEscape.h"

namespace Quillax {

// ----- List files

void TSFTPListFilesAction::Describe(TClassBuilder<Self>& type)
{
    // The defaults declared here repeat the initialisers in the header, so the two have to be
    // changed together.
    type.SerializeAs("action.sftp.files.list").ActionName("SFTP List Files").Help(0, "Plugins/SFTP.html");
    type.Publish("AutoReConnect").Default(false);
    type.Property("RemotePath", &Self::RemotePath);
    type.Property("RemoteMask", &Self::RemoteMask);
    type.Property("CaseSensitive", &Self::CaseSensitive).Default(false);
    type.Property("LongFileNames", &Self::LongFileNames).Default(false);
    type.Property("Recursive", &Self::Recursive).Default(false);
    type.Property("LogListingToVariable", &Self::LogListingToVariable);
    type.Property("IncludeDirectories", &Self::IncludeDirectories).Default(true);
    type.Property("IncludeFiles", &Self::IncludeFiles).Default(true);
}

QString TSFTPListFilesAction::GetFormattedDescription() const
{
    return GetActionName() + " - [" + RemotePath + "(" + RemoteMask + ")]";
}

bool TSFTPListFilesAction::Validate(TJQActionValidationError& errors)
{
    // With both switched off, every entry would be filtered out and the listing would always be
    // empty.
    return errors.Check(IncludeFiles || IncludeDirectories, "IncludeFiles",
                        "One of IncludeFiles or IncludeDirectories must be enabled");
}

bool TSFTPListFilesAction::DoSFTPOperation(ISFTPConnectionObject& connection)
{
    const QString path = ExpandRequired("RemotePath", RemotePath).Value;
    const QString mask = Expand("RemoteMask", RemoteMask).Value;
    // Filled by reference while the walk runs. When it fails part way, the lines gathered so far
    // are dropped with the early return.
    QStringList listing;
    if (!Attempt("", [&] {
            connection.ListRemoteDirectory(path, mask, CaseSensitive, LongFileNames, IncludeFiles, IncludeDirectories,
                                           Recursive, listing);
        }))
        return false;
    // The log shows each name escaped; a variable takes them as they are.
    const bool logged = LogListingToVariable.isEmpty();
    QString text;
    // Every line ends in a line break, the last one included. An empty folder gives an empty text,
    // which is still logged or stored, so a variable does not keep the result of an earlier run.
    for (const QString& line : listing)
        text += (logged ? ShownEscaped(line) : line) + "\r\n";
    if (logged)
        LogInfo(text);
    else
        SetVariable(Expand("LogListingToVariable", LogListingToVariable).Value, text);
    return true;
}

// ----- Available space

void TSFTPQueryAvailableSpaceAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.sftp.space.query").ActionName("SFTP Query Available Space").Help(0, "Plugins/SFTP.html");
    type.Publish("AutoReConnect").Default(false);
    type.Property("Path", &Self::Path);
    type.Property("BytesOnDeviceVariable", &Self::BytesOnDeviceVariable);
    type.Property("UnusedBytesOnDeviceVariable", &Self::UnusedBytesOnDeviceVariable);
    type.Property("BytesAvailableToUserVariable", &Self::BytesAvailableToUserVariable);
    type.Property("UnusedBytesAvailableToUserVariable", &Self::UnusedBytesAvailableToUserVariable);
    type.Property("BytesPerAllocationUnitVariable", &Self::BytesPerAllocationUnitVariable);
}

QString TSFTPQueryAvailableSpaceAction::GetFormattedDescription() const
{
    return GetActionName() + " - [" + Path + "]";
}

bool TSFTPQueryAvailableSpaceAction::DoSFTPOperation(ISFTPConnectionObject& connection)
{
    const QString path = ExpandRequired("Path", Path).Value;
    TAvailableSpace space;
    if (!Attempt("", [&] { space = connection.QueryAvailableSpace(path); }))
        return false;
    // Pairs each figure with its caption and a pointer to the field that names its variable, so
    // one loop serves all five. The pointers refer to members of this action and stay valid
    // throughout.
    const std::pair<const char*, std::pair<std::int64_t, const TVariableName*>> values[] = {
        {"Bytes On Device : ", {space.BytesOnDevice, &BytesOnDeviceVariable}},
        {"Unused Bytes On Device : ", {space.UnusedBytesOnDevice, &UnusedBytesOnDeviceVariable}},
        {"Bytes Available To User : ", {space.BytesAvailableToUser, &BytesAvailableToUserVariable}},
        {"Unused Bytes Available To User : ", {space.UnusedBytesAvailableToUser, &UnusedBytesAvailableToUserVariable}},
        {"Bytes Per Allocation Unit : ", {space.BytesPerAllocationUnit, &BytesPerAllocationUnitVariable}},
    };
    for (const auto& [caption, value] : values) {
        // The figure is logged whether or not a variable was named for it.
        LogSuccess(caption + QString::number(value.first));
        // The name is tested after expansion, so a setting that expands to nothing stores nothing.
        // The caption also serves as the label for the expansion.
        if (const QString variable = Expand(caption, *value.second).Value; !variable.isEmpty())
            SetVariable(variable, TVariant(value.first));
    }
    return true;
}

// ----- Home directory

void TSFTPQueryHomeDirectoryAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.sftp.home.query").ActionName("SFTP Query Home Directory").Help(0, "Plugins/SFTP.html");
    type.Publish("AutoReConnect").Default(false);
    type.Property("UserName", &Self::UserName);
    type.Property("HomeDirPath", &Self::HomeDirPath);
}

QString TSFTPQueryHomeDirectoryAction::GetFormattedDescription() const
{
    return GetActionName() + " - [" + UserName + "]";
}

bool TSFTPQueryHomeDirectoryAction::DoSFTPOperation(ISFTPConnectionObject& connection)
{
    const QString user = ExpandRequired("UserName", UserName).Value;
    QString home;
    if (!Attempt("", [&] { home = connection.QueryHomeDirectory(user); }))
        return false;
    // The variable is optional and gets the path as the server sent it; the message below shows
    // the escaped form in either case.
    if (const QString variable = Expand("HomeDirPath", HomeDirPath).Value; !variable.isEmpty())
        SetVariable(variable, home);
    return Succeed("User [" + ShownEscaped(user) + "] home directory is : " + ShownEscaped(home));
}

} // namespace Quillax
