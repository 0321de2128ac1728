// The pages of the FTP mirror action.

#include "PlugIns/Internet/Design/Ftp/FtpPageParts.h"
#include "PlugIns/Internet/Design/Registration.h"
#include "PlugIns/Internet/Ftp/Mirror/FtpMirrorAction.h"

namespace Quillax {

namespace {

using T = TFTPMirrorAction;

/// A setting of one of the mirror's option objects.
template <TBindingKind Kind, class TOptions, class TValue>
TFormBinding<Kind> OptionOf(TRef<TOptions> T::*options, TValue TOptions::*field)
{
    return TFormBinding<Kind>([options, field](T& action) { return (action.*options).get()->*field; },
                              [options, field](T& action, TValue value) { (action.*options).get()->*field = value; });
}

/// The exclusion lines as rows of type and value; a row with an empty cell is dropped.
TRowsBinding ExclusionRows()
{
    const auto get = [](TObject& object) {
        TGridRows rows;
        for (const QString& line : dynamic_cast<T&>(object).ExcludeList)
            rows << QStringList{line.section(u'=', 0, 0), line.section(u'=', 1)};
        return Detail::RowsToValue(rows);
    };
    const auto set = [](TObject& object, const QVariant& value) {
        TStrings& lines = dynamic_cast<T&>(object).ExcludeList;
        lines.Clear();
        for (const QStringList& row : Detail::RowsOfValue(value))
            if (!row.value(0).isEmpty() && !row.value(1).isEmpty())
                lines.Add(row.value(0) + u'=' + row.value(1));
    };
    return TRowsBinding(TFormAccess{get, set});
}

class TFTPMirrorFrame : public TActionPage {
public:
    TFTPMirrorFrame() : TActionPage("FTP Mirror")
    {
        Group("Connection");
        ConnectionPicker(*this, &T::ConnectionName);
        Group("Mirror");
        auto& direction = RadioGroup(
            &T::MirrorOperation, {{"rbLocalToRemote", "Mirror local to remote", TFTPMirrorOperation::moLocalToRemote},
                                  {"rbRemoteToLocal", "Mirror remote to local", TFTPMirrorOperation::moRemoteToLocal}});
        FolderEdit("txtLocalDir", &T::LocalDir, "Local Mirror Directory").Label("Local directory");
        auto& current =
            CheckBox("chkUseCurrentDir", "Use current directory of FTP connection", Not(&T::SpecifyRemoteDir));
        Edit("txtRemoteDir", &T::RemoteDir).Label("Remote directory").EnabledBy(!TWhen(current));
        Group("Options");
        CheckBox("chkRecursive", "Recursive", &T::Recursive);
        CheckBox("chkMirrorEmptyDirs", "Mirror empty directories", &T::IncludeEmptyDirs);
        const TWhen toRemote = direction.Is(TFTPMirrorOperation::moLocalToRemote);
        CheckBox("chkDeleteOrphans", "Delete items on server that do not exist locally", &T::DeleteOrphans)
            .CaptionFrom([toRemote] {
                return toRemote() ? QString("Delete items on server that do not exist locally")
                                  : QString("Delete local items that do not exist on server");
            });
        CheckBox("chkAutoReconnect", "Auto reconnect if disconnected.", &T::AutoReConnect);
        CheckBox("chkMirrorDateTime", "Mirror date && time", &T::MirrorDateTime);
    }
};

class TFTPMirrorOptFrame : public TActionPage {
public:
    TFTPMirrorOptFrame() : TActionPage("Overwrite Behaviour")
    {
        Group("Overwrite behaviour");
        Note("Determine on what basis a file that exist in both source and destination should be overwritten");
        CheckBox("chkCheckFileCRC", "Overwrite where CRC Hashes do not match", &T::CheckFileCRC);
        Note("Only available where FTP Server supports XCRC").Indent();
        CheckBox("chkCheckFileSize", "Overwrite where file size is different", &T::CheckFileSize);
        auto& date = CheckBox("chkCheckFileDate", "Overwrite where source is newer", &T::CheckFileDate);
        auto& skip = CheckBox("chkSkipSkewCheck", "Skip time skew check", &T::SkipSkewCheck);
        Note("Time skew between the client and server cannot be calculated if the user does not have write access to "
             "the FTP server. Date/Time differences between existing files will not be evaluated.")
            .Indent();
        date.EnabledBy(!TWhen(skip));
        // Without the skew no date can be compared: the box is cleared, and the action gets False.
        Rule([&date, &skip] {
            if (skip.IsChecked())
                date.SetChecked(false);
        });
        Group("NO-OP behaviour");
        auto& noops = CheckBox("chkNOOPsEnabled", "Keep connection alive with NO-OPs", &T::NOOPsEnabled);
        SpinEdit("speNOOPIntervalMS", &T::NOOPTimeoutMS, 200, 20000)
            .Label("NO-OP interval:")
            .EnabledBy(noops)
            .SetNumber(200);
    }
};

class TFTPMirrorExcludeFrame : public TActionPage {
public:
    TFTPMirrorExcludeFrame() : TActionPage("Include/Exclude Files")
    {
        Group("Include items");
        auto& useSpec = CheckBox("chkUseFileSpec", "Only mirror files with specific extension", &T::UseFileSpec);
        Edit("txtFileSpec", &T::FileSpec)
            .Hint("Seperate multiple extensions with a comma. i.e. .cs,.sln,.csproj")
            .EnabledBy(useSpec);
        Group("Exclude items");
        const TItemSource types = [] { return QStringList{"File Name", "File Mask", "RegEx"}; };
        Grid("grdExcludeItems", ExclusionRows(),
             {{.Caption = "Exclude Type", .Kind = TGridColumn::DropDown, .Items = types}, {.Caption = "Exclude Value"}})
            .AddButton("btnAdd", "Add", {"File Name", ""})
            .DeleteButton("btnDelete", "Delete");
    }
};

class TFTPRetryOptFrame : public TActionPage {
public:
    TFTPRetryOptFrame() : TActionPage("Retry Options")
    {
        using R = TFTPRetryOptions;
        constexpr auto Flag = TBindingKind::Flag;
        constexpr auto Number = TBindingKind::Number;
        Group("Upload Retry Options");
        auto& all = CheckBox("chkRetryTransferOnAllErrors", "Retry transfer on all errors",
                             OptionOf<Flag>(&T::RetryOptions, &R::RetryTransferOnAllErrors));
        SpinEdit("speMaxTransferRetries", OptionOf<Number>(&T::RetryOptions, &R::TransferMaxRetries), 1, 100)
            .Label("Max transfer retries: ")
            .EnabledBy(all)
            .SetNumber(1);
        CheckBox("chkResumeTransferOnRetry", "Resume transfer on retry",
                 OptionOf<Flag>(&T::RetryOptions, &R::ResumeOnFailedTransfer))
            .EnabledBy(all);
        auto& delay = CheckBox("chkEnableRetryDelay", "Enable retry delay",
                               OptionOf<Flag>(&T::RetryOptions, &R::EnableRetryDelay))
                          .EnabledBy(all);
        SpinEdit("speRetryDelay", OptionOf<Number>(&T::RetryOptions, &R::RetryDelay), 100, 100000)
            .Label("Retry delay:")
            .EnabledBy(TWhen(all) && TWhen(delay))
            .SetNumber(1000);
        Note("milliseconds").Beside();
    }
};

class TFTPMirrorLoggingOptFrame : public TActionPage {
public:
    TFTPMirrorLoggingOptFrame() : TActionPage("Progress Logging")
    {
        using L = TFTPLoggingOptions;
        constexpr auto Flag = TBindingKind::Flag;
        constexpr auto Number = TBindingKind::Number;
        Group("Progress");
        Note("All progress updates rated limited to at most one per second.");
        auto& enabled =
            CheckBox("chkEnabled", "Enabled", OptionOf<Flag>(&T::LoggingOptions, &L::ProgressLoggingEnabled));
        auto& mode =
            DropDown("cbProgressLoggingMode", OptionOf<TBindingKind::Any>(&T::LoggingOptions, &L::ProgressLoggingMode),
                     {"On Total Percentage", "On File Percentage", "On Time Elapsed"})
                .EnabledBy(enabled);
        const TWhen byPercentage = mode.Is(TFileTransferProgressMode::OnTotalPercentage) ||
                                   mode.Is(TFileTransferProgressMode::OnFilePercentage);
        SpinEdit("spePercentageInterval", OptionOf<Number>(&T::LoggingOptions, &L::ProgressPercInterval), 1, 100)
            .Label("Percentage Interval:")
            .EnabledBy(TWhen(enabled) && byPercentage)
            .SetNumber(100);
        SpinEdit("speMillisecondInterval", OptionOf<Number>(&T::LoggingOptions, &L::ProgressMillisecondInterval), 1000,
                 3600000)
            .Label("Milliseconds Interval:")
            .EnabledBy(TWhen(enabled) && mode.Is(TFileTransferProgressMode::OnTimeElapsed))
            .SetNumber(1000);
        Group("Other");
        CheckBox("chkEnableDetailedLogging", "Log FTP commands (Detailed Logging)", &T::DetailedLogging);
        CheckBox("chkLogFileTransfers", "Log file transfers", &T::LogFiles);
        CheckBox("chkLogExcludedFiles", "Log files that are excluded", &T::LogExcludedFiles);
        CheckBox("chkLogSourceFiles", "Log source files found", &T::LogSourceFiles);
        CheckBox("chkLogFileDifferences", "Log file differences found", &T::LogDifferences);
        CheckBox("chkLogConnectionStatus", "Log connection status changes",
                 OptionOf<Flag>(&T::LoggingOptions, &L::LogConnectionStatus));
        CheckBox("chkNOOPLogged", "Log NO-OPs", &T::NOOPLogged);
    }
};

} // namespace

void RegisterFtpMirrorPages()
{
    RegisterPages<TFTPMirrorAction, TFTPMirrorFrame, TFTPMirrorOptFrame, TFTPMirrorExcludeFrame, TFTPRetryOptFrame,
                  TFTPMirrorLoggingOptFrame>();
}

} // namespace Quillax
