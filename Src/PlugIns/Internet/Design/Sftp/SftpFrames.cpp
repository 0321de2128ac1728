// The pages of the SFTP actions: one for each action, two for the connect action, none for the space query.

#include "Core/Design/Page.h"
#include "Core/Interfaces/ProjectObjects.h"
#include "Core/ProjectObjects/ProjectObjectList.h"
#include "PlugIns/Internet/Design/Registration.h"
#include "PlugIns/Internet/Sftp/ConnectAction.h"
#include "PlugIns/Internet/Sftp/DisconnectAction.h"
#include "PlugIns/Internet/Sftp/DownloadActions.h"
#include "PlugIns/Internet/Sftp/FileAttributesAction.h"
#include "PlugIns/Internet/Sftp/RemoteFileActions.h"
#include "PlugIns/Internet/Sftp/RemoteQueryActions.h"
#include "PlugIns/Internet/Sftp/UploadActions.h"

namespace Quillax {

namespace {

/// The names of the project's SFTP connections, in the registry's order.
QStringList ConnectionNames()
{
    QStringList names;
    // Without the service the list is empty, and the connection box then simply offers nothing to
    // choose from.
    const auto service = JQProjectObjectDesignServices();
    if (!service)
        return names;
    // An exception ends the collecting but not the page: the names gathered up to then are
    // returned, which is none if the list itself couldn't be had.
    try {
        for (const auto& object : service->GetObjectList(SftpCategory)->Objects())
            names << object->GetName();
    } catch (const Exception&) {
        // No project is open.
    }
    return names;
}

// Tells ConnectionBox whether it may fill in a connection by itself. With `None` the box shows
// just what the action holds, even if the project has a single connection.
enum class TPreselect { None, TheOnlyOne };

/// The connection box, which also takes a name that no connect action has. With `TheOnlyOne` a project's only
/// connection is chosen for an action that names none of them.
template <class T>
TComboControl& ConnectionBox(TFormBuilder& form, QString T::*member, TPreselect preselect)
{
    form.Group("SFTP Connection");
    // Passes the function itself and not its result, so the names needn't be known while the page
    // is being built.
    auto& box = form.ComboBox("cbConnection", member).ItemsFrom(ConnectionNames);
    // Leaves before the two hooks are registered, so a page with `None` never changes the action's
    // connection by itself.
    if (preselect == TPreselect::None)
        return box;
    // A choice that the page made stands in the box untouched, which writing would pass over.
    auto chosen = std::make_shared<std::optional<QString>>();
    // Runs after the box has been filled from the action. With the single connection "Main", an
    // empty box or one that says "Old" changes to "Main"; with two connections, or with "Main"
    // already there, nothing happens. The names are fetched anew, as connections may have come or
    // gone since the page was built.
    form.AfterRead([&box, chosen] {
        const QStringList names = ConnectionNames();
        // Forgets the choice made for an earlier reading, which would otherwise be written to an
        // action for which nothing was chosen.
        chosen->reset();
        if (names.size() == 1 && !names.contains(box.Text())) {
            box.SetText(names.front());
            *chosen = names.front();
        }
    });
    // Stores the page's own choice directly in the member. If the user has since typed another
    // name, the texts differ and the normal writing of the box stands.
    form.AfterWrite([&form, &box, chosen, member] {
        if (*chosen && box.Text() == **chosen)
            form.Subject<T>().*member = **chosen;
    });
    return box;
}

// The caption can be replaced because what an unticked box means depends on the action; the page
// that checks a connection spells it out.
template <class T>
void ReconnectBox(TFormBuilder& form, bool T::*member, const QString& caption = "Reconnect if not connected")
{
    form.CheckBox("chkReconnect", caption, member);
}

/// The connection box and the reconnect box that every page of an operation starts with.
template <class T>
void ConnectionPart(TFormBuilder& form, TPreselect preselect)
{
    // Both members belong to TSFTPBaseAction, so they are bound through that class and not through
    // the page's own action type. The hooks of ConnectionBox then ask for their subject as a
    // TSFTPBaseAction too, which means the page's action must derive from it.
    ConnectionBox<TSFTPBaseAction>(form, &TSFTPBaseAction::ConnectionName, preselect);
    ReconnectBox<TSFTPBaseAction>(form, &TSFTPBaseAction::AutoReConnect);
}

// T is the class that declares the member: the upload pages pass their common base, the page for
// downloading several files passes its own action.
template <class T>
void CaseConversionBox(TFormBuilder& form, TSFTPCaseConversion T::*member)
{
    // The captions carry no values of their own, so their order has to follow that of
    // TSFTPCaseConversion.
    form.DropDown("cboCaseConversion", member, {"None", "Lowercase", "Uppercase"}).Label("Case conversion");
}

// ----- Connect

class TSFTPConnectServerFrame : public TActionPage {
    using T = TSFTPConnectAction;

public:
    // The doubled ampersand shows as a single one; alone it would mark a shortcut key.
    TSFTPConnectServerFrame() : TActionPage("Server && Authentication")
    {
        // A plain edit box and not ConnectionBox, since this action gives the connection its name,
        // while the other pages choose from the names that exist.
        Edit("txtConnectionName", {&T::GetConnectionName, &T::SetConnectionName}).Label("Connection name");
        Group("SFTP server");
        Edit("txtHost", &T::Hostname).Label("Host name");
        // The limits are those of a TCP port number, which has 16 bits.
        SpinEdit("spPort", &T::Port, 0, 65535).Label("Port");
        Edit("txtServerPublicKey", &T::ServerPublicKey).Label("Server public key");
        Note("RSA 1024 bit MD5 hash");
        CheckBox("chkCachePublicKey", "Cache public key on first connection (or when key blank)", &T::CachePublicKey);
        Group("Authentication");
        Edit("txtUser", &T::UserName).Label("Username");
        // The member called Token holds the login password, and PrivateToken below holds the
        // password of the private key file. Mixing them up would compile, as both are bound in the
        // same way.
        Password("txtPassword", &T::Token).Label("Password");
        Edit("txtPrivateKeyFile", &T::PrivateKeyFile).Label("Private key file (optional)");
        Password("txtPrivateKeyPassword", &T::PrivateToken).Label("Private key Password");
    }
};

class TSFTPConnectOptionsFrame : public TActionPage {
    using T = TSFTPConnectAction;

public:
    TSFTPConnectOptionsFrame() : TActionPage("Options")
    {
        Group("SFTP Options");
        // The value is in milliseconds, so the upper limit of 65535 allows a little over 65
        // seconds; 30 seconds are entered as 30000.
        SpinEdit("spTimeout", &T::SocketTimeout, 0, 65535).Label("Max time allowed to establish connection (ms): ");
        CheckBox("chkKeepAlive", "Keep connection alive", &T::KeepAlive);
        // Also in milliseconds and with the same upper limit. The box isn't tied to the keep-alive
        // switch, so the period can be edited while that is off.
        SpinEdit("spKeepAliveInterval", &T::KeepAlivePeriod, 0, 65535)
            .Label("Tunnel inactivity period (in ms), after which the keep-alive signal will be sent");
        // The version is chosen by its place in the list, where "SFTP3" is first, at index 0; the
        // index isn't the protocol number.
        DropDown("cboProtocolVersion", &T::ProtocolVersion, {"SFTP3", "SFTP4", "SFTP5", "SFTP6"})
            .Label("SFTP Protocol Version");
        Note("Note that very few SFTP servers support higher than protocol version 3. OpenSSH does not.");
        Note("Some actions will only work with servers that support SFTP 4 or later.");
        CheckBox("chkFallback", "Fallback to highest available", &T::FallbackToHighest);
        CheckBox("chkVerbose", "Verbose Logging", &T::VerboseLogging);
        Group("SSH Options");
        // Goes through a getter and a setter, unlike the other options on the page, which are
        // bound straight to members.
        CheckBox("chkEnableLegacyKex", "Enable legacy Key Exchange algorithms",
                 {&T::GetEnableLegacyKeyExchangeAlgorithms, &T::SetEnableLegacyKeyExchangeAlgorithms});
        Note("Unchecking this disables all diffie-hellman algorithms");
    }
};

class TSFTPDisconnectFrame : public TActionPage {
public:
    TSFTPDisconnectFrame() : TActionPage("SFTP Disconnect")
    {
        // Calls ConnectionBox directly instead of ConnectionPart, so that no box for reconnecting
        // appears on a page whose action ends a connection.
        ConnectionBox<TSFTPBaseAction>(*this, &TSFTPBaseAction::ConnectionName, TPreselect::TheOnlyOne);
    }
};

class TSFTPCheckIfConnectedFrame : public TActionPage {
    using T = TSFTPCheckIfConnectedAction;

public:
    TSFTPCheckIfConnectedFrame() : TActionPage("Connection")
    {
        // Built from the two single helpers because ConnectionPart offers no way to pass another
        // caption for the reconnect box.
        ConnectionBox<T>(*this, &T::ConnectionName, TPreselect::TheOnlyOne);
        ReconnectBox<T>(*this, &T::AutoReConnect, "Reconnect if not connected (otherwise action will fail)");
    }
};

// ----- Folders and files on the server

class TSFTPCreateDirectoryFrame : public TActionPage {
    using T = TSFTPCreateDirectoryAction;

public:
    TSFTPCreateDirectoryFrame() : TActionPage("Create Directory")
    {
        ConnectionPart<T>(*this, TPreselect::TheOnlyOne);
        Group("New Directory");
        Edit("txtNewDirectoryName", &T::NewDirectoryName);
        Group("Permissions");
        // One row for each class of users, with the members in the order read, write, execute.
        // They all have the same type, so the compiler won't notice two that are swapped.
        const struct {
            const char* Who;
            bool T::*Read;
            bool T::*Write;
            bool T::*Execute;
        } groups[] = {{"User", &T::UserReadPermission, &T::UserWritePermission, &T::UserExecutePermission},
                      {"Group", &T::GroupReadPermission, &T::GroupWritePermission, &T::GroupExecutePermission},
                      {"Other", &T::OtherReadPermission, &T::OtherWritePermission, &T::OtherExecutePermission}};
        // Makes nine boxes from the three rows. Who serves both as the caption and as part of the
        // control names: "User" gives the group "grpUser" and the boxes "chkUserRead",
        // "chkUserWrite" and "chkUserExecute". Changing the text therefore renames the controls as
        // well.
        for (const auto& group : groups) {
            Group(group.Who, QString("grp") + group.Who);
            CheckBox(QString("chk") + group.Who + "Read", "Read", group.Read);
            CheckBox(QString("chk") + group.Who + "Write", "Write", group.Write);
            CheckBox(QString("chk") + group.Who + "Execute", "Execute", group.Execute);
        }
        Group("Options");
        CheckBox("chkFailIfExists", "Fail if Directory Exists", &T::FailIfDirectoryExists);
    }
};

class TSFTPRemoveFileFrame : public TActionPage {
    using T = TSFTPRemoveFileAction;

public:
    TSFTPRemoveFileFrame() : TActionPage("Remove Options")
    {
        ConnectionPart<T>(*this, TPreselect::TheOnlyOne);
        Group("Remote file");
        // Takes one file by its full name; the page for removing several files splits this into a
        // path and a mask.
        Edit("txtRemoteFile", &T::RemoteFile);
        CheckBox("chkFailIfnotFound", "Fail if remote file does not exist", &T::FailIfFileNotFound);
    }
};

class TSFTPRemoveFilesFrame : public TActionPage {
    using T = TSFTPRemoveFilesAction;

public:
    TSFTPRemoveFilesFrame() : TActionPage("Remove Files Options")
    {
        ConnectionPart<T>(*this, TPreselect::TheOnlyOne);
        Group("Remote Path");
        // The folder and the mask are separate members, so the mask box takes only the pattern for
        // names, such as "*.log", and the folder belongs here.
        Edit("txtRemotePath", &T::RemotePath);
        Group("Remote mask");
        Edit("txtRemoteMask", &T::RemoteMask);
        CheckBox("chkRecursive", "Recursive", &T::Recursive);
        CheckBox("chkCaseSensitive", "Case Sensitive", &T::CaseSensitive);
    }
};

class TSFTPRenameFileActionFrame : public TActionPage {
    using T = TSFTPRenameFileAction;

public:
    TSFTPRenameFileActionFrame() : TActionPage("Rename File Options")
    {
        ConnectionPart<T>(*this, TPreselect::TheOnlyOne);
        Group("Old Remote file name");
        // Both names are plain edit boxes without a browse button, since the files are on the
        // server and the file dialogs used on the transfer pages show local ones.
        Edit("txtSourceFile", &T::OldRemoteFile);
        Group("New remote file name");
        Edit("txtDestFile", &T::NewRemoteFile);
        CheckBox("chkOverwrite", "Overwrite", &T::Overwrite);
    }
};

class TSFTPCopyRemoteFileFrame : public TActionPage {
    using T = TSFTPCopyRemoteFileAction;

public:
    TSFTPCopyRemoteFileFrame() : TActionPage("Options")
    {
        ConnectionPart<T>(*this, TPreselect::TheOnlyOne);
        Group("Source File");
        Edit("txtSourceFile", &T::Source);
        Group("Destination File");
        Edit("txtDestFile", &T::Destination);
        CheckBox("chkOverwrite", "Overwrite", &T::AllowOverwrite);
    }
};

class TSFTPRemoveDirectoryFrame : public TActionPage {
    using T = TSFTPRemoveDirectoryAction;

public:
    TSFTPRemoveDirectoryFrame() : TActionPage("Remove Directory Options")
    {
        // A project's only connection isn't filled in here: the user has to pick the connection
        // from which a directory is removed. The pages for uploading a file set, listing files and
        // querying the home directory do the same.
        ConnectionPart<T>(*this, TPreselect::None);
        Group("Remote path");
        Edit("txtRemotePath", &T::Path);
        CheckBox("chkFailIfNotEmpty", "Fail if not empty", &T::FailIfNotEmpty);
    }
};

class TSFTPCreateSymLinkFrame : public TActionPage {
    using T = TSFTPCreateSymlinkAction;

public:
    TSFTPCreateSymLinkFrame() : TActionPage("SymLink")
    {
        ConnectionPart<T>(*this, TPreselect::TheOnlyOne);
        Group("Link Path");
        // The link and its target are easily confused, as both are plain remote paths: this one is
        // the new entry, the target is what it leads to. The option at the end of the page
        // concerns the link only.
        Edit("txtLinkPath", &T::LinkPath);
        Note("The path where the symlink is created");
        Group("Target Path");
        Edit("txtTargetPath", &T::TargetPath);
        Note("The path the symlink points to");
        CheckBox("chkFailIfLinkExists", "Fail if Link exists", &T::FailIfLinkExists);
    }
};

// ----- Transfers

class TSFTPUploadFileFrame : public TActionPage {
    using T = TSFTPUploadFileAction;

public:
    TSFTPUploadFileFrame() : TActionPage("Upload Options")
    {
        ConnectionPart<T>(*this, TPreselect::TheOnlyOne);
        Group("Source file");
        // Only the local side gets a browse button; the destination is a path on the server and
        // has to be typed.
        FileEdit("txtSourceFile", &T::SourceFile, "Select File", "All Files|*.*");
        Group("Destination file");
        Edit("txtDestinationFile", &T::DestinationFile);
        // Overwrite belongs to the common base of the uploads, so the same member is bound on all
        // three upload pages.
        CheckBox("chkOverwrite", "Overwrite", &TSFTPUploadBaseAction::Overwrite);
    }
};

class TSFTPUploadFilesFrame : public TActionPage {
    using T = TSFTPUploadFilesAction;

public:
    TSFTPUploadFilesFrame() : TActionPage("Upload Options")
    {
        ConnectionPart<T>(*this, TPreselect::TheOnlyOne);
        Group("Source/Destination");
        // The local folder is browsed for and the mask then picks the files in it, while the
        // remote path below names the folder that receives them.
        FolderEdit("txtLocalPath", &T::LocalPath).Label("Local Path");
        Edit("txtLocalMask", &T::LocalMask).Label("Local mask");
        CheckBox("chkCaseSensitive", "Case sensitive", &T::CaseSensitive);
        Edit("txtRemotePath", &T::RemotePath).Label("Remote Path");
        Group("Options");
        CheckBox("chkRecursive", "Recursive", &T::Recursive);
        // The template argument is the base class, so that it agrees with the class of the member
        // pointer.
        CaseConversionBox<TSFTPUploadBaseAction>(*this, &TSFTPUploadBaseAction::CaseConvert);
        CheckBox("chkOverwrite", "Overwrite", &TSFTPUploadBaseAction::Overwrite);
    }
};

class TSFTPUploadFileSetFrame : public TActionPage {
    using T = TSFTPUploadFilesetAction;

public:
    TSFTPUploadFileSetFrame() : TActionPage("Upload Options")
    {
        ConnectionPart<T>(*this, TPreselect::None);
        Group("Source FileSet");
        // The files come from a file set chosen by name, so this page has no local path, mask or
        // recursion of its own.
        FileSetPicker("cboFileSet", &T::FileSetName, true);
        Group("Destination Directory");
        Edit("txtDestination", &T::DestinationDirectory);
        CaseConversionBox<TSFTPUploadBaseAction>(*this, &TSFTPUploadBaseAction::CaseConvert);
        CheckBox("chkOverwrite", "Overwrite", &TSFTPUploadBaseAction::Overwrite);
    }
};

class TSFTPDownloadFileFrame : public TActionPage {
    using T = TSFTPDownloadFileAction;

public:
    TSFTPDownloadFileFrame() : TActionPage("Download Options")
    {
        ConnectionPart<T>(*this, TPreselect::TheOnlyOne);
        Group("Remote file");
        Edit("txtRemoteFile", &T::RemoteFile);
        Group("Local File Or Directory");
        // The target may be a file or a directory, so one box gets two buttons, and either prompt
        // fills in the same text. Nothing on the page records which of them was used.
        auto& local = Edit("txtLocalFile", &T::LocalFile);
        local.Button(FilePrompt("Select File", "All Files|*.*"));
        local.Button(FolderPrompt("Select Directory"));
        CheckBox("chkOverwrite", "Overwrite", &TSFTPDownloadBaseAction::Overwrite);
    }
};

class TSFTPDownloadFilesFrame : public TActionPage {
    using T = TSFTPDownloadFilesAction;

public:
    TSFTPDownloadFilesFrame() : TActionPage("Download Options")
    {
        ConnectionPart<T>(*this, TPreselect::TheOnlyOne);
        Group("Local Path");
        FolderEdit("txtLocalPath", &T::LocalPath);
        Group("Remote Path");
        Edit("txtRemotePath", &T::RemotePath);
        Group("Remote mask");
        Edit("txtRemoteMask", &T::RemoteMask);
        Group("Options");
        CheckBox("chkRecursive", "Recursive", &T::Recursive);
        // The case conversion is bound through the action itself, whereas Overwrite in the next
        // line comes from the download base class.
        CaseConversionBox<T>(*this, &T::CaseConvert);
        CheckBox("chkOverwrite", "Overwrite", &TSFTPDownloadBaseAction::Overwrite);
    }
};

// ----- Questions to the server

class TSFTPListFilesFrame : public TActionPage {
    using T = TSFTPListFilesAction;

public:
    TSFTPListFilesFrame() : TActionPage("List Files Options")
    {
        ConnectionPart<T>(*this, TPreselect::None);
        Group("Remote path");
        Edit("txtRemotePath", &T::RemotePath);
        Group("Mask");
        Edit("txtMask", &T::RemoteMask);
        Group("Listing Options");
        CheckBox("chkCaseSensitive", "Case sensitive", &T::CaseSensitive);
        CheckBox("chkLongFileNames", "Long filenames", &T::LongFileNames);
        CheckBox("chkRecurse", "Recursive", &T::Recursive);
        // Directories and files are switched separately, and the page lets both be unticked.
        CheckBox("chkIncludeDirectories", "Include Directories", &T::IncludeDirectories);
        CheckBox("chkIncludeFiles", "Include Files", &T::IncludeFiles);
        Group("Log listing to variable");
        // Binds the variable that receives the listing, not the listing itself.
        VariablePicker("cboVariables", &T::LogListingToVariable);
    }
};

class TSFTPQueryHomeDirectoryFrame : public TActionPage {
    using T = TSFTPQueryHomeDirectoryAction;

public:
    TSFTPQueryHomeDirectoryFrame() : TActionPage("Query Home Directory")
    {
        ConnectionPart<T>(*this, TPreselect::None);
        Group("Username");
        Edit("txtUsername", &T::UserName);
        Group("Save to Variable");
        // HomeDirPath is bound to the variable picker, so in spite of its name it holds the
        // variable that receives the path, not a path.
        VariablePicker("cboVariable", &T::HomeDirPath);
    }
};

/// The attribute names as the picker shows them, in its order.
const QStringList PickerAttributes{"Allocation Size",
                                   "Creation Time",
                                   "File Type",
                                   "Group Execute",
                                   "Group ID",
                                   "Group Name",
                                   "Group Read",
                                   "Group Write",
                                   "Is Directory",
                                   "Last Access Time",
                                   "Last Attribute Change Time",
                                   "Last Modified Time",
                                   "Link Count",
                                   "Mime Type",
                                   "Other Execute",
                                   "Other Read",
                                   "Other Write",
                                   "Owner ID",
                                   "Owner Name",
                                   "Size",
                                   "Sticky Bit",
                                   "Text Hint",
                                   "Untranslated Name",
                                   "User Execute",
                                   "User Read",
                                   "User Write"};

// Collects pairs of an attribute and a variable. Only the grid is bound to the action's pairs; the
// two pickers below it are a place to put a row together, and a choice there counts for nothing
// until Add is pressed.
class TSFTPFileAttributesFrame : public TActionPage {
    using T = TSFTPFileAttributesAction;

public:
    TSFTPFileAttributesFrame() : TActionPage("File Attributes")
    {
        ConnectionPart<T>(*this, TPreselect::TheOnlyOne);
        Group("Remote filepath");
        Edit("txtRemoteFile", &T::RemoteFile);
        Group("Attributes");
        // Shows the stored pairs as rows, with the attribute as the name and the variable as the
        // value, so the two columns must stay in this order.
        auto& pairs = Grid("vlAttributeVariables", NameValueRows(&T::AttributeVariablePairs),
                           {{.Caption = "Attribute"}, {.Caption = "Variable"}});
        // The empty binding keeps the picker away from the action. The text shown is what goes
        // into the row, so the wording of PickerAttributes matters beyond the display.
        auto& attribute = DropDown("cboAttribute", TAnyBinding{}, PickerAttributes).Label("Attribute");
        auto& variable = VariablePicker("cboVariable", {}, {}).Label("Variable");
        // Adds a row only when both pickers have a text: "Size" with the variable "FileSize" gives
        // the row "Size", "FileSize", while a missing variable makes the button do nothing. Rows
        // that are already there aren't compared, so the same pair can be added twice.
        Button("btnAdd", "Add", [&] {
            if (!attribute.Text().isEmpty() && !variable.Text().isEmpty())
                pairs.AddRow({attribute.Text(), variable.Text()});
        });
        pairs.DeleteButton("btnDelete", "Delete");
        // Reading the action doesn't touch an unbound picker, so it's set here to its first entry,
        // "Allocation Size". Add then lacks only the variable.
        AfterRead([&attribute] { attribute.SetIndex(0); });
        Group("Options");
        // Two separate decisions: this one concerns storing a value in a variable, the next one
        // getting the attribute from the server.
        CheckBox("chkFailOnSetVariableError", "Fail if unable to set variable value", &T::FailOnVariableSetErrors);
        CheckBox("chkFailOnGetAttributeError", "Fail if unable to get attribute value from server",
                 &T::FailOnAttributeGetErrors);
    }
};

} // namespace

// Ties the action types to their pages. A page binds members of one particular action class, so
// the two types in a call have to belong together; a new action needs both its page class above
// and a call here.
void RegisterSftpPages()
{
    // The only action here with two pages, the server page being listed before the options.
    RegisterPages<TSFTPConnectAction, TSFTPConnectServerFrame, TSFTPConnectOptionsFrame>();
    RegisterPages<TSFTPDisconnectAction, TSFTPDisconnectFrame>();
    RegisterPages<TSFTPCheckIfConnectedAction, TSFTPCheckIfConnectedFrame>();
    RegisterPages<TSFTPCreateDirectoryAction, TSFTPCreateDirectoryFrame>();
    RegisterPages<TSFTPUploadFileAction, TSFTPUploadFileFrame>();
    RegisterPages<TSFTPUploadFilesAction, TSFTPUploadFilesFrame>();
    // The upload actions have a page class each although they share a title, because their sources
    // differ: one file, a folder with a mask, or a file set.
    RegisterPages<TSFTPUploadFilesetAction, TSFTPUploadFileSetFrame>();
    RegisterPages<TSFTPDownloadFileAction, TSFTPDownloadFileFrame>();
    RegisterPages<TSFTPDownloadFilesAction, TSFTPDownloadFilesFrame>();
    RegisterPages<TSFTPRemoveFileAction, TSFTPRemoveFileFrame>();
    RegisterPages<TSFTPCopyRemoteFileAction, TSFTPCopyRemoteFileFrame>();
    RegisterPages<TSFTPCreateSymlinkAction, TSFTPCreateSymLinkFrame>();
    RegisterPages<TSFTPRenameFileAction, TSFTPRenameFileActionFrame>();
    RegisterPages<TSFTPListFilesAction, TSFTPListFilesFrame>();
    RegisterPages<TSFTPQueryHomeDirectoryAction, TSFTPQueryHomeDirectoryFrame>();
    RegisterPages<TSFTPRemoveDirectoryAction, TSFTPRemoveDirectoryFrame>();
    RegisterPages<TSFTPRemoveFilesAction, TSFTPRemoveFilesFrame>();
    RegisterPages<TSFTPFileAttributesAction, TSFTPFileAttributesFrame>();
}

} // namespace Quillax
