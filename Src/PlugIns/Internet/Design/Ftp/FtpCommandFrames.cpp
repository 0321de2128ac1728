// The pages of the named-connection FTP actions: one each, two for the upload.

#include "PlugIns/Internet/Design/Ftp/FtpPageParts.h"
#include "PlugIns/Internet/Design/Ftp/WaitOptionsFrame.h"
#include "PlugIns/Internet/Design/Registration.h"
#include "PlugIns/Internet/Ftp/Actions/FtpDirectoryActions.h"
#include "PlugIns/Internet/Ftp/Actions/FtpDownloadFileAction.h"
#include "PlugIns/Internet/Ftp/Actions/FtpFileActions.h"
#include "PlugIns/Internet/Ftp/Actions/FtpSessionActions.h"
#include "PlugIns/Internet/Ftp/Actions/FtpUploadFileAction.h"
#include "PlugIns/Internet/Ftp/Actions/FtpWaitForFileAction.h"

namespace Quillax {

namespace {

/// A page of an action on a named connection: the drop-down first, the logging and reconnect boxes last.
class TFtpActionFrame : public TActionPage {
protected:
    // Bits that `Boxes` tests one by one; `Both` is 1 | 2.
    enum TBoxes { Logging = 1, Reconnect = 2, Both = 3 };

    // Runs before the derived constructor's body, which is what puts the group and the connection
    // ahead of the page's own fields.
    TFtpActionFrame(const QString& pageName, const QString& group) : TActionPage(pageName)
    {
        Group(group);
        ConnectionPicker(*this, &TFTPBaseAction::ConnectionName);
    }
    // Derived constructors call this last, so that the boxes close the page. Both boxes edit
    // members of `TFTPBaseAction`, so a page that calls it must belong to an action derived from
    // that class.
    void Boxes(TBoxes boxes, const QString& reconnect = "Auto reconnect if disconnected.")
    {
        if (boxes & Logging)
            CheckBox("chkDetailedLogging", "Detailed FTP logging", &TFTPBaseAction::DetailedLogging);
        if (boxes & Reconnect)
            CheckBox("chkAutoReconnect", reconnect, &TFTPBaseAction::AutoReConnect);
    }
};

// The pattern of the simple pages below: the constructor does all the work, giving each control
// the member of the action that it edits, and the class keeps no state of its own.
class TFTPChangeDirFrame : public TFtpActionFrame {
public:
    TFTPChangeDirFrame() : TFtpActionFrame("Change remote directory", "Change directory options")
    {
        Edit("edtRemoteDir", &TFTPChangeDirAction::RemoteDir).Label("Remote directory");
        Boxes(Both);
    }
};

// The action has no options of its own here, so the page is the connection and the two shared
// boxes.
class TFTPChangeUpFrame : public TFtpActionFrame {
public:
    TFTPChangeUpFrame() : TFtpActionFrame("Change up directory", "Change directory options") { Boxes(Both); }
};

class TFTPGetRemoteDirFrame : public TFtpActionFrame {
public:
    TFTPGetRemoteDirFrame() : TFtpActionFrame("Get remote directory", "Get remote directory")
    {
        // The field takes the variable that is to receive the directory, not the directory itself.
        VariablePicker("cbJQVar", &TFTPGetRemoteDirAction::JQVariable).Label("Put in variable");
        Boxes(Both);
    }
};

class TFTPListDirFrame : public TFtpActionFrame {
public:
    TFTPListDirFrame() : TFtpActionFrame("List directory", "List directory options")
    {
        using T = TFTPListDirAction;
        // A blank spec is a valid entry with a meaning of its own, not a missing value, which is
        // why both the hint and the note below say so.
        Edit("edtFileSpec", &T::FileSpec).Label("File spec").Hint("To only list directories, use a blank File spec");
        VariablePicker("cbJQVar", &T::JQVariable).Label("Put listing in variable");
        // The log and the variable are separate outputs, each with its own control, so neither
        // choice disables the other.
        CheckBox("chkListToLog", "Log listing to log", &T::ListToJQLog);
        CheckBox("chkDetailedListing", "Detailed listing", &T::DetailedListing);
        Note("To only list directories, use a blank File spec");
        Boxes(Both);
    }
};

class TFTPGetFileSizeFrame : public TFtpActionFrame {
public:
    TFTPGetFileSizeFrame() : TFtpActionFrame("Get file size", "List directory options")
    {
        Edit("edtFileName", &TFTPGetFileSizeAction::FileName).Label("Filename");
        VariablePicker("cbJQVar", &TFTPGetFileSizeAction::JQVariable).Label("Put file size in variable");
        Boxes(Both);
    }
};

class TFTPCreateDirFrame : public TFtpActionFrame {
public:
    TFTPCreateDirFrame() : TFtpActionFrame("Create directory", "Create directory options")
    {
        Edit("edtDir", &TFTPCreateDirAction::NewDirectory).Label("New directory name");
        // The box is worded as the member is, in the negative: ticked means that an existing
        // directory is no failure.
        CheckBox("chkNoFailIfDirExists", "Do not fail if directory already exists",
                 &TFTPCreateDirAction::NoFailIfDirExists);
        Boxes(Both);
    }
};

class TFTPDeleteDirFrame : public TFtpActionFrame {
public:
    TFTPDeleteDirFrame() : TFtpActionFrame("Delete directory", "Delete directory options")
    {
        Edit("edtDir", &TFTPDeleteDirAction::Directory).Label("Directory name");
        CheckBox("chkRecursive", "Recursively delete subdirectories and files", &TFTPDeleteDirAction::Recursive);
        Boxes(Both);
    }
};

class TFTPDeleteFileFrame : public TFtpActionFrame {
public:
    TFTPDeleteFileFrame() : TFtpActionFrame("Delete file", "Delete file options")
    {
        Edit("edtFileName", &TFTPDeleteFileAction::FileName).Label("Filename");
        Boxes(Both);
    }
};

class TFTPRenameFileFrame : public TFtpActionFrame {
public:
    TFTPRenameFileFrame() : TFtpActionFrame("Rename file", "Delete file options")
    {
        Edit("edtFileName", &TFTPRenameFileAction::FileName).Label("Filename");
        Edit("edtNewName", &TFTPRenameFileAction::NewName).Label("New name");
        Boxes(Both);
    }
};

// No call to `Boxes`: this page offers neither detailed logging nor reconnecting.
class TFTPDisconnectFrame : public TFtpActionFrame {
public:
    TFTPDisconnectFrame() : TFtpActionFrame("FTP Disconnect", "Disconnect") {}
};

// Offers the logging box without the reconnect box, so `AutoReConnect` cannot be changed from this
// page.
class TFTPNoopFrame : public TFtpActionFrame {
public:
    TFTPNoopFrame() : TFtpActionFrame("No-op", "NO-OP options") { Boxes(Logging); }
};

class TFTPSendCMDFrame : public TFtpActionFrame {
public:
    TFTPSendCMDFrame() : TFtpActionFrame("Send CMD Options", "Send command")
    {
        Edit("edtCommand", &TFTPSendCMDAction::TheCMD).Label("Command");
        // A text field rather than a number field, so the page itself sets no range for the code.
        Edit("edtResponse", &TFTPSendCMDAction::ResponseCode).Label("Valid response code");
        Boxes(Both);
    }
};

// Built on `TActionPage` directly, so it makes its own group and connection picker. The reconnect
// choice is one of the two radio buttons here, not the shared box.
class TFTPCheckIfConnectedFrame : public TActionPage {
public:
    TFTPCheckIfConnectedFrame() : TActionPage("If Connected")
    {
        using T = TFTPCheckIfConnectedAction;
        Group("If FTP connection not connected, then");
        ConnectionPicker(*this, &T::ConnectionName);
        // One boolean shown as two buttons: true fails the action, false reconnects and runs the
        // children.
        RadioGroup(&T::FailIfNotConnected,
                   {{"rbFail", "Fail action", true}, {"rbReconnect", "Reconnect and run child actions", false}});
    }
};

// The files come from a file spec or from a FileSet, and the radio group decides which fields can
// be edited. The options from "Fail if no files" on apply to both sources and so depend on neither
// button.
class TFTPUploadFileFrame : public TFtpActionFrame {
public:
    TFTPUploadFileFrame() : TFtpActionFrame("Upload file", "Upload file options")
    {
        using T = TFTPUploadFileAction;
        // Made without buttons, which are added one at a time so that each can be followed by the
        // fields that belong to it.
        auto& source = RadioGroup(&T::UseFileSpec);
        auto& bySpec = source.Add("RadioButtonFileSpec", "File spec", true);
        Edit("edtFile", &T::FileSpec).Label("Filename or file spec").Indent().EnabledBy(bySpec);
        FolderEdit("edtDir", &T::LocalDir, "Select upload directory")
            .Label("Local directory")
            .Indent()
            .EnabledBy(bySpec);
        CheckBox("chkRecursive", "Recursive", &T::Recursive).Indent().EnabledBy(bySpec);
        Edit("edtRemoteFile", &T::RemoteFile)
            .Label("Remote filename (only if uploading a single file)")
            .Indent()
            .EnabledBy(bySpec);
        source.Add("RadioButtonFileSet", "FileSet", false);
        // Enabled by the negation of the first button, so the two sets of source fields are never
        // open together.
        FileSetPicker("RzComboBoxFileSets", &T::FileSetName, true).Indent().EnabledBy(!bySpec);
        CheckBox("chkFailNoFiles", "Fail if no files to upload", &T::FailIfNoFiles);
        CheckBox("chkCheckSizes", "Check size of files uploaded", &T::CheckFileSizes);
        CheckBox("chkRetry", "Retry uploading a file if it fails", &T::RetryIfUploadFails);
        auto& throttle = CheckBox("chkThrottle", "Maximum upload speed:", &T::ThrottleUpload);
        // Goes through a getter and a setter rather than a member. The range runs from 4 to
        // 1048576 kilobytes a second, and the field opens with the box before it.
        SpinEdit("edtThrottleSpeed", {&T::GetThrottleSpeed, &T::SetThrottleSpeed}, 4, 1 << 20)
            .Suffix("kilobytes/sec")
            .Beside()
            .EnabledBy(throttle);
        Boxes(Both, "Auto reconnect if disconnected");
    }
};

// The upload's second page, editing the same action as `TFTPUploadFileFrame`. Most controls edit
// one member each, but the clock skew is a single signed number of minutes shown as three controls
// (hours, minutes, direction), which are therefore made unbound and joined by `Bind` at the end.
class TFTPUploadUpdateFrame : public TActionPage {
public:
    TFTPUploadUpdateFrame() : TActionPage("Update Options")
    {
        using T = TFTPUploadFileAction;
        Group("Update options");
        auto& updateOnly = CheckBox(
            "cbUpdateOnly", "Update only (upload only new files and files which have changed since the last update.)",
            &T::UpdateOnly);
        CheckBox("cbDoAllowGap", "Upload anyway if the file is less than", &T::AllowGap).EnabledBy(updateOnly);
        SpinEdit("edtGapLength", &T::GapLength, 0, 360)
            .Suffix("minutes older than server version.")
            .Beside()
            .EnabledBy(updateOnly);

        Group("Server clock skew");
        auto& force =
            CheckBox("cbForceSetTimezone", "Reset clock skew value after  next upload", &T::ForceNextClockSkewUpdate);
        // The empty braces leave the field without a member; `Bind` below loads and stores it.
        auto& hours = SpinEdit("edtHrs", {}, 0, 72).Label("Server time is").Suffix("hours, ");
        // The range is far wider than 0 to 59 on purpose of the carry below: 90 or -1 must be
        // accepted before the change handler can turn it into hours and minutes.
        auto& minutes = SpinEdit("edtMinutes", {}, -9600, 9600).Suffix("minutes.").Beside();
        auto& direction = RadioGroup({}, {{"rbAhead", "Ahead"}, {"rbBehind", "Behind"}}).InRow();
        // The skew can be typed in while "Update only" is ticked and the reset is not, since a
        // reset replaces the value after the next upload anyway.
        const TWhen editable = TWhen(updateOnly) && !TWhen(force);
        hours.EnabledBy(editable);
        minutes.EnabledBy(editable);
        direction.EnabledBy(editable);
        force.EnabledBy(updateOnly);
        CheckBox("cbAutoSetTimezone", "Update automatically after each upload", &T::AutoUpdateSkew)
            .EnabledBy(updateOnly);
        Note("(Note: Where timezones are set correctly, clock skew should never be more than a few minutes.\n"
             "It is recommended to use \"Set After Next upload\" and \"Update automatically\" in almost all cases.)");

        // Whole hours move out of the minutes, and the minutes borrow from the hours below zero.
        minutes.OnChange([&hours, &minutes] {
            // 1 h 75 min becomes 2 h 15 min, and 1 h -10 min becomes 0 h 50 min. The captured
            // names are references to the controls, so the handler reaches the controls themselves
            // after the constructor has returned.
            std::int64_t h = hours.Number(), m = minutes.Number();
            while (m > 59) {
                m -= 60;
                ++h;
            }
            // With no hours left to borrow from, the minutes stay negative: 0 h -10 min is left as
            // it is.
            while (m < 0 && h > 0) {
                m += 60;
                --h;
            }
            // Values already carried pass through both loops unchanged, so running the handler
            // again on them has no further effect.
            hours.SetNumber(h);
            minutes.SetNumber(m);
        });
        // The first function loads the controls from the action, the second works out the value to
        // store. A skew of -90 loads as 1 h, 30 min, "Behind", and is read back as -(60 + 30) =
        // -90.
        Bind(
            &T::ServerClockSkew,
            [&](int skew) {
                // The sign goes to the direction buttons and the size to the fields, as division
                // and remainder of a negative number would make both fields negative.
                const int size = skew < 0 ? -skew : skew;
                hours.SetNumber(size / 60);
                minutes.SetNumber(size % 60);
                // The indexes follow the order in which the buttons were made: 0 is "Ahead", 1 is
                // "Behind". The reading function relies on the same order.
                direction.Select(skew < 0 ? 1 : 0);
            },
            [&] {
                // Negative minutes count with their sign: 0 h -10 min "Ahead" is stored as -10,
                // which loads next time as 10 min "Behind".
                const int skew = int(hours.Number() * 60 + minutes.Number());
                return direction.Index() == 1 ? -skew : skew;
            });
    }
};

class TFTPDownloadFileFrame : public TFtpActionFrame {
public:
    TFTPDownloadFileFrame() : TFtpActionFrame("Download file", "Download file options")
    {
        using T = TFTPDownloadFileAction;
        Edit("edtFile", &T::FileName).Label("Filename");
        CheckBox("chkAllowResume", "Allow resume", &T::AllowResume);
        CheckBox("chkAllowOverwrite", "Allow overwrite", &T::AllowOverwrite);
        Group("Download to");
        FolderEdit("edtDir", &T::DownloadDir, "Select download directory").Label("Directory");
        // `UseFileName` is true for the remote name and false for a name given here, as the values
        // of the two buttons show; mind this when reading the member elsewhere.
        auto& naming = RadioGroup(&T::UseFileName);
        naming.Add("rbUseRemoteName", "Use remote filename", true);
        auto& specify = naming.Add("rbSpecifyName", "Specify filename", false);
        // Has no label, as the radio button above it names it, and can be edited while that button
        // is chosen.
        Edit("edtFilename", &T::DownloadFileName).Indent().EnabledBy(specify);
        Boxes(Both);
    }
};

// Built on `TActionPage` directly: it asks the connection picker for another form through a third
// argument, and of the two shared boxes it offers just the reconnect one, bound through its own
// action.
class TFTPWaitForFileFrame : public TActionPage {
public:
    TFTPWaitForFileFrame() : TActionPage("Wait For File")
    {
        using T = TFTPWaitForFileAction;
        Group("Connection");
        ConnectionPicker(*this, &T::ConnectionName, true);
        Group("File to wait for");
        Edit("edtFileName", &T::FileName);
        Group("Wait condition");
        // These buttons are given no values, so their order has to stay in step with
        // `TFTPWaitType`, by which the condition is tested below.
        auto& condition = RadioGroup(&T::WaitType, {{"rbExists", "Wait for file to exist"},
                                                    {"rbNotExists", "Wait for file to not exist"},
                                                    {"rbChanged", "Wait for file to change"},
                                                    {"rbStoppedChanging", "Wait for file to stop changing"}});
        Group("Options");
        // A missing file is an error just for the two conditions that watch a file change. The
        // first two wait on existence itself, so the box is disabled for them.
        CheckBox("chkFailIfDoesntExist", "Fail if the file doesn't exist", &T::FailIfDoesntExist)
            .EnabledBy(condition.Is(TFTPWaitType::wfFileChanged) || condition.Is(TFTPWaitType::wfFileStoppedChanging));
        CheckBox("chkAutoReconnect", "Auto reconnect if disconnected.", &T::AutoReConnect);
    }
};

} // namespace

// Ties each action type to its page or pages, in the order given. The page classes live in an
// unnamed namespace, so this function is their one way out of here: a new page also needs its line
// below.
void RegisterFtpCommandPages()
{
    RegisterPages<TFTPUploadFileAction, TFTPUploadFileFrame, TFTPUploadUpdateFrame>();
    RegisterPages<TFTPDownloadFileAction, TFTPDownloadFileFrame>();
    RegisterPages<TFTPChangeDirAction, TFTPChangeDirFrame>();
    RegisterPages<TFTPChangeUpAction, TFTPChangeUpFrame>();
    RegisterPages<TFTPGetRemoteDirAction, TFTPGetRemoteDirFrame>();
    RegisterPages<TFTPListDirAction, TFTPListDirFrame>();
    RegisterPages<TFTPGetFileSizeAction, TFTPGetFileSizeFrame>();
    RegisterPages<TFTPCreateDirAction, TFTPCreateDirFrame>();
    RegisterPages<TFTPDeleteDirAction, TFTPDeleteDirFrame>();
    RegisterPages<TFTPDeleteFileAction, TFTPDeleteFileFrame>();
    RegisterPages<TFTPRenameFileAction, TFTPRenameFileFrame>();
    RegisterPages<TFTPDisconnectAction, TFTPDisconnectFrame>();
    RegisterPages<TFTPNoopAction, TFTPNoopFrame>();
    RegisterPages<TFTPCheckIfConnectedAction, TFTPCheckIfConnectedFrame>();
    // The second page is not defined here but comes from `WaitOptionsFrame.h`.
    RegisterPages<TFTPWaitForFileAction, TFTPWaitForFileFrame, TWaitOptionsFrame>();
    RegisterPages<TFTPSendCMDAction, TFTPSendCMDFrame>();
}

} // namespace Quillax
