/*
 * Runs one mirror over an open FTP connection: it builds a tree of marked differences, then lets a
 * walk over that tree do the transfers. DoFTPOperation sets up the state of the run, the timeout
 * monitor and the clean-up, Mirror prepares the scope and the tree, and RunWalk hands both to the
 * walk. A stop travels through FStopped, which CheckNOOPandOperationAborted reads between steps,
 * so work ends at the next check and not at once. The same check keeps the connection alive, which
 * is why it has to be called regularly.
 */
#include "PlugIns/Internet/Ftp/Mirror/FtpMirrorAction.h"

#include "Core/Process/TimeoutMonitorThread.h"
#include "Platform/Network/NetStream.h"
#include "Platform/Text/Format.h"
#include "PlugIns/Internet/Ftp/Mirror/FtpMirrorWalk.h"

namespace Quillax {

void TFTPMirrorAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.ftp.mirror").ActionName("FTP Mirror").Help(11035, "Plugins/FTPMirror.html");
    type.Property("EnableTimeout", &Self::EnableTimeout).Caption("Enable Timeout");
    type.Property("TimeoutLength", &Self::TimeoutLength).Caption("Timeout Length (minutes)").TypeName("Cardinal");
    type.Child(&Self::RetryOptions).Child(&Self::LoggingOptions);
}

// Both option objects exist from the start; DoFTPOperation reads LoggingOptions without testing
// it.
TFTPMirrorAction::TFTPMirrorAction()
    : RetryOptions(Create<TFTPRetryOptions>()), LoggingOptions(Create<TFTPLoggingOptions>())
{}

QString TFTPMirrorAction::GetFormattedDescription() const
{
    return "FTP Mirror [" + ConnectionName + "] [" +
           (MirrorOperation == TFTPMirrorOperation::moLocalToRemote ? "Local To Remote" : "Remote To Local") + "]";
}

// Each check stands to the left of `&& valid`, so it runs even after an earlier one failed and the
// user gets all the errors together. With the operands swapped, the first error would hide the
// rest.
bool TFTPMirrorAction::Validate(TJQActionValidationError& errors)
{
    bool valid = errors.Check(!ConnectionName.isEmpty(), "FTP Connection", "No FTP connection specified.");
    valid = errors.Check(!LocalDir.isEmpty(), "Local Directory", "No local directory specified.") && valid;
    valid =
        errors.Check(!SpecifyRemoteDir || !RemoteDir.isEmpty(), "Remote Directory", "No remote directory specified.") &&
        valid;
    return errors.Check(!UseFileSpec || !FileSpec.isEmpty(), "Include Items",
                        "Must provide at least one file extension to include.") &&
           valid;
}

void TFTPMirrorAction::StopSignalled()
{
    // Before the stop event, as the base does.
    FStopped = true;
    Inherited::StopSignalled();
    LogError(QString("FTP Operation will stop after current ") +
             (MirrorOperation == TFTPMirrorOperation::moLocalToRemote ? "upload" : "download") + " completes.");
}

// Reached from the timeout monitor through TMirrorTimeout.
void TFTPMirrorAction::DoTimeout()
{
    SendFTPMessage("FTP Sync Timed Out after " + QString::number(TimeoutLength) + " minutes.");
    TerminateAction();
}

// ----- Keep-alive and stop

bool TFTPMirrorAction::CheckNOOPandOperationAborted()
{
    // Once set, the flag keeps this answer at false until DoFTPOperation clears it, and no further
    // NOOP is sent.
    if (FStopped)
        return false;
    if (NOOPsEnabled && FConnectionInUse) {
        // Adds up the time between calls, as there is no timer behind it. With a limit of 30000 ms
        // and calls at 0, 20 and 40 s, the first starts the clock, the second gathers 20000 and
        // the third reaches 40000 and sends a NOOP.
        if (FNoopTick.isValid())
            FNoopGathered += FNoopTick.elapsed();
        FNoopTick.start();
        if (FNoopGathered > std::int64_t(NOOPTimeoutMS)) {
            try {
                FConnectionInUse->NOOP();
                if (NOOPLogged)
                    LogInfo("Keep Alive Timeout: Sending NOOP");
                FNoopGathered = 0;
            } catch (const std::exception& error) {
                // A keep-alive that fails is treated as a stop: the walk ends here instead of
                // running on into a connection that does not answer.
                LogInfo("Keep Alive Failed with message : [" + MessageOf(error) + "]");
                FStopped = true;
                return false;
            }
        }
    }
    // An abort seen once is stored, so later calls return false without asking again.
    if (CheckOperationAborted()) {
        FStopped = true;
        return false;
    }
    return true;
}

// ----- The operation

bool TFTPMirrorAction::RunWalk(IFTPConnectionObject& connection, TFTPTreeNode& root, const TFTPDiffScope& scope,
                               int setDateSkew)
{
    // Derived from the scope, and used for both the log line and the walk, so the two agree.
    FDirection =
        scope.Operation == TFTPMirrorOperation::moLocalToRemote ? TFtpDirection::Upload : TFtpDirection::Download;
    LogInfo(FDirection == TFtpDirection::Upload ? "Uploading Files..." : "Downloading Files...");
    TFTPMirrorWalk walk(*this, connection, scope, FDirection, setDateSkew);
    // Gives the walk the same check that the tree building uses, so a stop or a due NOOP is also
    // handled during the transfers. The walk is a local, so the captured `this` outlives it.
    walk.FOnCheckContinuation = [this] { return CheckNOOPandOperationAborted(); };
    return root.Accept(walk, TRecursionMethod::trmTailRecursion, TVisitorDirection::tvdVisitChildren);
}

namespace {

// Passes the monitor's calls on to the action. It holds a plain reference, which stays valid
// because the monitor is a local of DoFTPOperation and is gone before that returns.
class TMirrorTimeout : public TObject, public IJQTimeoutTarget {
public:
    explicit TMirrorTimeout(TFTPMirrorAction& action) : FAction(action) {}
    int GetTimeoutLength() const override { return int(FAction.TimeoutLength); }
    void DoTimeout() override { FAction.DoTimeout(); }

private:
    TFTPMirrorAction& FAction;
};

// The amount that progress is measured against. Files marked as changed count, and a size of zero
// or less adds nothing: changed files of 300 and -1 bytes and an unchanged one of 500 give 300.
std::int64_t ChangedBytes(TFTPTreeNode& root)
{
    std::int64_t total = 0;
    root.Accept(
        [&total](TFTPTreeNode& node) {
            if (node.FIsFile && node.FDifference == TFTPItemDiff::tfaChanged && node.FSize > 0)
                total += node.FSize;
            return true;
        },
        TRecursionMethod::trmHeadRecursion, TVisitorDirection::tvdVisitChildren);
    return total;
}

} // namespace

// Goes from the particular to the general, and the first match wins. The timeout is tested before
// ENetError so that a timeout which is also a socket error gets its own advice; anything unmatched
// ends in the plain message.
QStringList MirrorFailureLines(const std::exception& error)
{
    if (const auto* reply = dynamic_cast<const EFtpReplyError*>(&error))
        return {Format("FTP Mirror failed with reply error [%s] and response code [%d].", reply->Reply().Text(),
                       reply->Code()),
                "Reply errors are typically caused by the server responding to a request incorrectly."};
    // A server that stays silent on the command channel, typically during a long transfer.
    if (dynamic_cast<const ENetTimeout*>(&error))
        return {
            "A read timeout has occurred on the command channel.\r\nRead timeouts can occur due to long periods of the "
            "command channel not being active, e.g. when uploading a large file.\r\nThere are two ways to stop this "
            "from occuring. \r\n1. Activate the NOOPs for the ftp connection with an appropriate timing.\r\n2. Check "
            "firewall and ftp server settings. They should allow command channels to be dormant for the required "
            "period of time."};
    if (const auto* socket = dynamic_cast<const ENetError*>(&error))
        return {
            Format("FTP Mirror failed with socket error [%s].", socket->Message()),
            "Socket errors are typically caused by the server disconnecting, or a firewall interrupting the connection."};
    return {"FTP Mirror failed. " + MessageOf(error)};
}

void TFTPMirrorAction::ReportError(const std::exception& error)
{
    for (const QString& line : MirrorFailureLines(error))
        LogError(line);
}

// Tells two failures apart: `failed` means an exception or no usable tree, `transferFailed` means
// that the walk ran but did not complete. The clean-up after the try block serves both, as well as
// success.
bool TFTPMirrorAction::DoFTPOperation(IFTPConnectionObject& connection)
{
    // Clears a stop left from an earlier run, which would otherwise make the first check end this
    // one.
    FStopped = false;
    FConnectionInUse = &connection;
    FProgress = {.Mode = LoggingOptions->ProgressLoggingMode,
                 .Enabled = LoggingOptions->ProgressLoggingEnabled,
                 .PercentageInterval = LoggingOptions->ProgressPercInterval,
                 .TimeInterval = LoggingOptions->ProgressMillisecondInterval};
    FTotalBytes = FFinishedBytes = FFileSize = FSpeed = 0;
    FLastPercentage = 0;
    // Resets the pointer on each return, the early ones included, so that no later check sends a
    // NOOP over a connection this run has given up.
    struct TInUse {
        TFTPMirrorAction& Action;
        ~TInUse() { Action.FConnectionInUse = nullptr; }
    } inUse{*this};
    const std::optional<TPath> local = ExpandLocalDir("Local Directory %1 does not exist.");
    if (!local)
        return false;
    if (MirrorOperation != TFTPMirrorOperation::moLocalToRemote &&
        MirrorOperation != TFTPMirrorOperation::moRemoteToLocal)
        return Fail("Invalid Mirror Operation");
    FLogger = {this, LogFiles};
    // Created after the early returns, so a run with bad settings starts no monitor.
    std::unique_ptr<TTimeoutMonitorThread> monitor;
    if (EnableTimeout)
        monitor = std::make_unique<TTimeoutMonitorThread>(Create<TMirrorTimeout>(*this));
    bool failed = false, transferFailed = false;
    QString remembered;
    try {
        // Read before Mirror moves the connection. If this call throws, `remembered` stays empty
        // but `failed` is set, and the function returns before the change back.
        remembered = connection.GetRemoteDir();
        failed = !Mirror(connection, *local, transferFailed);
    } catch (const std::exception& error) {
        failed = true;
        // An aborted run reports no error here, because the abort message below already accounts
        // for it.
        if (!IsOperationAborted())
            ReportError(error);
    }
    BindProgress(connection, false);
    connection.ListingChanged();
    monitor.reset();
    FLogger = {};
    // Comes before the test of `failed`, so a run that was stopped is reported as aborted even if
    // stopping it also caused an error.
    if (IsOperationAborted() || IsTerminated())
        return Fail("FTP Mirror aborted");
    if (failed)
        return false;
    // Also after a failed walk, so that the actions that follow on this connection find it where they left it.
    try {
        connection.ChangeDir(remembered);
    } catch (const std::exception&) {
        // Where the connection stands afterwards is a courtesy.
    }
    // Success is reported just when the walk completed; a failed walk has logged its error in
    // Mirror.
    return !transferFailed && Succeed("FTP Mirror succeeded");
}

// False means that no transfer was begun. A walk that ran and failed returns true with
// `transferFailed` set, so the caller still restores the remote folder.
bool TFTPMirrorAction::Mirror(IFTPConnectionObject& connection, const TPath& local, bool& transferFailed)
{
    TFTPDiffScope scope;
    int setDateSkew = 0;
    if (!PrepareScope(connection, local, scope, setDateSkew))
        return false;
    std::unique_ptr<TFTPTreeNode> root = CreateFTPDifferencesTree(connection, scope);
    if (!root)
        return false; // Nothing is sent or deleted on a tree that was not built or marked whole.
    // Started after the tree is built, so the logged time covers the transfers and not the
    // comparison.
    QElapsedTimer watch;
    watch.start();
    BindProgress(connection, true);
    FTransferStarted.start();
    // Has to follow the marking, since the total is taken from the marks in the tree.
    FTotalBytes = ChangedBytes(*root);
    FLastLogged.start();
    FLastPercentage = 0;
    if (RunWalk(connection, *root, scope, setDateSkew)) {
        if (!IsOperationAborted())
            LogInfo(Format("Mirror completed in [%d] ms", int(watch.elapsed())));
        return true;
    }
    LogError("FTP Mirror failed. ");
    transferFailed = true;
    return true;
}

} // namespace Quillax
