/*
 * Runs the scripted FTP action against servers on loopback and compares its result and log with
 * the files on both sides and the logins that the server counted. Script builds the action node
 * and Item the steps below it. RunActions runs a project at once, whereas Prepare hands back a run
 * that a test can start, terminate, validate or save. The password enters through the variable
 * Pass, so a run that is to log in has to define it ahead of the action.
 */
#include "FtpPeers.h"

#include "PlugIns/Internet/Ftp/Options/FtpOptions.h"
#include "PlugIns/Internet/Ftp/Script/FtpScriptAction.h"
#include "PlugIns/FileAndMiscPackage/FileTests.h"
#include "Platform/Base/Finally.h"
#include "Support/Shell.h"

#include <QFileInfo>

namespace Quillax::Test {
namespace {

TNode Item(const QString& storedName, TProperties properties = {})
{
    return Action(storedName, properties);
}

/// The scripted action against a server on loopback, which it logs in to as `user`.
TNode Script(int port, const TNodes& items, const QString& user = "anonymous")
{
    // The password is a variable reference, so a literal secret never stands in the node by
    // default. A test replaces single properties with Set, as it does for Port or Host.
    return Action("action.ftp.script",
                  {{"Host", "127.0.0.1"}, {"Port", port}, {"UserID", user}, {"Password", "%Pass%"}, {"Passive", true}},
                  items);
}

// The items depend on their order, since each works on the folder and files that earlier ones
// left. a.bin is uploaded, renamed to b.bin, downloaded and deleted, and x.txt is deleted, so "y
// z.txt" is all that remains on the server.
TEST(FtpScript, RunsEachKindOfItemOverOneLoginAndLogsNoPassword)
{
    const TVsftpd server;
    const TScratchFolder local{{"a.bin", "first file"}, {"x.txt", "ex"}, {"y z.txt", "why"}, {"back.bin", "old"}};
    // A folder whose name matches the "*.txt" upload below. It must not turn up on the server.
    In(local, "mkdir dir.txt");
    const TNodes items{
        Item("ftp.script.makedir", {{"RemoteDir", "pub/work"}}),
        // A password variable in a path is masked wherever the path is logged.
        Item("ftp.script.changedir", {{"RemoteDir", "%Pass%"}, {"IgnoreError", true}}),
        Item("ftp.script.changedir", {{"RemoteDir", "pub/work"}}),
        Item("ftp.script.getcurrentdir", {{"VariableName", "Dir"}}),
        Item("ftp.script.uploadfile", {{"LocalFile", local / "a.bin"}, {"CompareFileSize", true}}),
        // Files only, each under its own name; `RemoteFile` does not count here.
        Item("ftp.script.uploadfile", {{"LocalFile", local / "*.txt"}, {"RemoteFile", "ignored"}}),
        Item("ftp.script.filesize", {{"RemoteFile", "a.bin"}, {"VariableName", "Size"}}),
        Item("ftp.script.renamefile", {{"RemoteFile", "a.bin"}, {"NewName", "b.bin"}}),
        Item("ftp.script.downloadfile", {{"RemoteFile", "b.bin"}, {"LocalFile", local / "back.bin"}}),
        Item("ftp.script.listdir", {{"VariableName", "Listing"}}),
        Item("ftp.script.deletedir", {{"RemoteDir", "never"}, {"Enabled", false}}),
        Item("ftp.script.deltefile", {{"RemoteFile", "missing"}, {"IgnoreError", true}}),
        Item("ftp.script.deltefile", {{"RemoteFile", "b.bin"}}),
        Item("ftp.script.deltefile", {{"RemoteFile", "x.txt"}}),
        Item("ftp.script.changeup"),
        Item("ftp.script.getcurrentdir", {{"VariableName", "Up"}}),
    };
    // Detailed logging brings the commands and replies into the log, which the checks on "Sent"
    // and "Recv" need.
    const auto run = RunActions(Password("Pass", FtpPassword), Variable("Dir"), Variable("Up"), Variable("Size"),
                                Variable("Listing"), Script(server.Port(), items).Set("DetailedLogging", true));
    EXPECT_THAT(run, Succeeds());
    EXPECT_EQ(run["Dir"], "/pub/work");
    EXPECT_EQ(run["Up"], "/pub");
    // "first file" has 10 characters, hence 10 here and in the upload and download lines below.
    EXPECT_EQ(run["Size"], "10");
    // Taken after the rename and before the deletions. The name with a space is quoted, and
    // neither "dir.txt" nor "ignored" appears.
    EXPECT_EQ(run["Listing"], "b.bin,x.txt,\"y z.txt\"");
    // The download replaced the old content, and the bytes made the whole way up, through the
    // rename and back.
    EXPECT_EQ(local.Read("back.bin"), "first file");
    EXPECT_EQ(ShellOutput("ls -A " + ShellWord(server.Files() + "/work")).trimmed(), "y z.txt");
    EXPECT_EQ(ShellOutput("cat " + ShellWord(server.Files() + "/work/y z.txt")).trimmed(), "why");
    for (const char* line : {"Connected!", "File Uploaded : 10 bytes - size ok", "Uploading File : ", "File Renamed!",
                             "File Downloaded : 10 bytes", "Variable : Size set to : 10", "Disconnected!"})
        EXPECT_THAT(run.Log(), HasText(line));
    // The disabled item leaves no trace in the log, not even its folder name.
    EXPECT_FALSE(run.Log().contains("never"));
    // Comes from the items that ignore their errors: the failure is still recorded although the
    // run succeeds.
    EXPECT_THAT(run.Errors(), HasText("550"));
    EXPECT_THAT(run.Log(), HasText("Sent : pass xxx"));
    // Replies that name a password or passive mode hold no password, and are shown as the server sent them.
    EXPECT_THAT(run.Log(), HasText("Recv : 331 Please specify the password."));
    EXPECT_THAT(run.Log(), HasText("Recv : 227 Entering Passive Mode"));
    // The password was sent both at login and as a folder name, so this covers the masking of
    // both.
    EXPECT_FALSE(run.Transcript().contains(FtpPassword));
    // One login for all items shows that they shared a single connection.
    EXPECT_EQ(server.Logins(), 1);
}

// Each handler appends to one variable, so the final text checks the order of the events and that
// each came exactly once. The folder is reported as the item gives it, "pub" and not "/pub", and
// the transfers by the remote name "b" and not the local "a" or "c".
TEST(FtpScript, TellsItsScriptEventsOfTheConnectionFoldersAndTransfers)
{
    const TVsftpd server;
    const TScratchFolder local{{"a", "data"}};
    const TNodes items{
        Item("ftp.script.changedir", {{"RemoteDir", "pub"}}),
        Item("ftp.script.uploadfile", {{"LocalFile", local / "a"}, {"RemoteFile", "b"}}),
        Item("ftp.script.downloadfile", {{"RemoteFile", "b"}, {"LocalFile", local / "c"}}),
    };
    const auto run = RunActions(Password("Pass", FtpPassword), Variable("Seen", ""),
                                Script(server.Port(), items)
                                    .Script("OnConnect", "JQVariables.Seen += 'connect ';")
                                    .Script("OnChangeDir", "JQVariables.Seen += 'dir:' + CurrentDir + ' ';")
                                    .Script("OnUploadCompleted", "JQVariables.Seen += 'up:' + RemoteFile + ' ';")
                                    .Script("OnDownloadCompleted", "JQVariables.Seen += 'down:' + RemoteFile + ' ';")
                                    .Script("OnDisconnect", "JQVariables.Seen += 'disconnect';"));
    EXPECT_THAT(run, Succeeds());
    EXPECT_EQ(run["Seen"], "connect dir:pub up:b down:b disconnect");
    EXPECT_EQ(local.Read("c"), "data");
}

TEST(FtpScript, TerminatedBetweenItemsFailsAfterDisconnecting)
{
    const TVsftpd server;
    const TScratchFolder local{{"a", "data"}};
    // The terminate ends the upload, or the moment that the size check waits after it; the item ignores the error,
    // and the action stops before the next one.
    const TNodes items{
        Item("ftp.script.uploadfile",
             {{"LocalFile", local / "a"}, {"RemoteFile", "pub/a"}, {"CompareFileSize", true}, {"IgnoreError", true}}),
        Item("ftp.script.makedir", {{"RemoteDir", "pub/after"}}),
    };
    auto run = Prepare(Password("Pass", FtpPassword), Script(server.Port(), items));
    // Waiting for this line puts the terminate after the login and into the first item. An earlier
    // one could end the run before there was a connection to close.
    run.Start().AwaitLine("Uploading File : ").Terminate();
    EXPECT_THAT(run, FailsWith("User Aborted Action!"));
    EXPECT_THAT(run.Log(), HasText("Disconnected!"));
    // The log and the server's folder are both checked, so a makedir that was tried and failed
    // would be noticed too.
    EXPECT_FALSE(run.Log().contains("Creating Directory"));
    EXPECT_FALSE(QFileInfo::exists(server.Files() + "/after"));
}

TEST(FtpScript, AFailedItemStopsTheScriptAndLeavesLocalFilesWhole)
{
    // The server hands out 10000 bytes per read and raises an error once 50000 are sent, so a
    // download breaks after five reads. Each opened file starts its own count from zero.
    const TPyFtpd server(CutsEveryDownload);
    // Must be well above the 50000 bytes at which the server breaks off, so that the client has
    // part of the file when the transfer fails.
    ShellOutput("head -c 200000 /dev/urandom > " + ShellWord(server.Files() + "/big"));
    const TScratchFolder local{{"big", "previous"}, {"gone", "kept"}};
    // The makedir after the download is a probe: its folder would exist if the script went on
    // after the failure. The user is "user" because the pyftpdlib server has no anonymous account.
    const auto download = [&](const QString& remote, const QString& target) {
        return RunActions(Password("Pass", FtpPassword),
                          Script(server.Port(),
                                 {Item("ftp.script.downloadfile", {{"RemoteFile", remote}, {"LocalFile", target}}),
                                  Item("ftp.script.makedir", {{"RemoteDir", "after"}})},
                                 "user"));
    };
    // Two stages of failure: "big" breaks in the middle of its data, while "missing" is refused
    // before any data flows. Neither may touch the local file that was there before.
    EXPECT_THAT(download("big", local / "big"), Not(Succeeds()));
    EXPECT_THAT(download("missing", local / "gone"), FailsWith("550"));
    EXPECT_EQ(local.Read("big"), "previous");
    EXPECT_EQ(local.Read("gone"), "kept");
    // With -A hidden files count as well, so a partial or temporary file left beside the targets
    // would show.
    EXPECT_EQ(In(local, "ls -A"), "big\ngone");
    EXPECT_FALSE(QFileInfo::exists(server.Files() + "/after"));
}

TEST(FtpScript, RefusesLineBreaksInWhatItSends)
{
    const TVsftpd server;
    // Sent as it stands, the expanded value would reach the server as two commands, MKD pub and
    // MKD pub/injected. The break appears only once the variable is expanded, so a check of the
    // item's own text would miss it.
    auto run = RunActions(Password("Pass", FtpPassword), Variable("Name", "pub\r\nMKD pub/injected"),
                          Script(server.Port(), {Item("ftp.script.makedir", {{"RemoteDir", "%Name%"}})}));
    EXPECT_THAT(run, FailsWith("line break"));
    // The refusal comes after the login, so the connection still has to be closed in order.
    EXPECT_THAT(run.Log(), HasText("Disconnected!"));
    EXPECT_FALSE(QFileInfo::exists(server.Files() + "/injected"));
}

TEST(FtpScript, ReportsConnectionAndExpansionFailuresWithoutConnecting)
{
    const TVsftpd server;
    // One harmless item, because an action without any is reported as having no FTP actions.
    const TNodes items{Item("ftp.script.changeup")};
    // A port that 16 bits would cut to the server's.
    const auto wide =
        RunActions(Password("Pass", FtpPassword), Script(server.Port(), items).Set("Port", server.Port() + 65536));
    EXPECT_THAT(wide, FailsWith("Error Connecting to : 127.0.0.1"));
    const auto host = RunActions(Password("Pass", FtpPassword), Script(server.Port(), items).Set("Host", "%Missing%"));
    EXPECT_THAT(host, FailsWith("Error Expanding variables in Host"));
    // The percent sign is never closed, so the expansion fails. The literal text before it is part
    // of a password and must not come out with the error.
    const auto password = RunActions(Script(server.Port(), items).Set("Password", "Part-Of-It-61 %Missing"));
    EXPECT_THAT(password, Not(Succeeds()));
    EXPECT_FALSE(password.Transcript().contains("Part-Of-It-61"));
    // Covers all three runs: none of them got as far as a login.
    EXPECT_EQ(server.Logins(), 0);
}

TEST(FtpScript, LogsInThroughAProxyWhosePasswordNeverShows)
{
    const TVsftpd server;
    const TFtpProxyServer proxy;
    // Both runs below use the same script and differ in the proxy password alone.
    const auto script = [&](const QString& proxyPassword) {
        return Script(server.Port(), {Item("ftp.script.getcurrentdir", {{"VariableName", "Dir"}})})
            .Set("UseProxy", true)
            .Set("ProxyServer", "127.0.0.1")
            .Set("ProxyPort", proxy.Port())
            .Set("ProxyType", "UserSite")
            .Set("ProxyCookie", proxyPassword)
            .Set("DetailedLogging", true);
    };
    const auto run = RunActions(Password("Pass", FtpPassword), Variable("Dir"), script("Proxy-Secret-38"));
    EXPECT_THAT(run, Succeeds());
    EXPECT_EQ(run["Dir"], "/");
    // The UserSite type puts the real server behind the user name, with its port, and the proxy
    // connects to that.
    EXPECT_THAT(run.Log(), HasText("USER anonymous@127.0.0.1:" + QString::number(server.Port())));
    // The login is counted by the vsftpd behind the proxy, so the proxy did pass it on.
    EXPECT_EQ(server.Logins(), 1);
    EXPECT_FALSE(run.Transcript().contains("Proxy-Secret-38"));
    // One that does not expand is reported without its text, and nothing connects.
    const auto broken = RunActions(Password("Pass", FtpPassword), Variable("Dir"), script("Proxy-Part-44 %Missing"));
    EXPECT_THAT(broken, FailsWith("Error expanding Proxy Password"));
    EXPECT_FALSE(broken.Transcript().contains("Proxy-Part-44"));
    // Still the one login of the first run.
    EXPECT_EQ(server.Logins(), 1);
}

TEST(FtpScript, HidesAndMasksThePasswordAlsoWhenItIsTheGlobalOne)
{
    const TScratchFolder folder;
    // The first has no items, the second a host of its own but an empty global one.
    auto run =
        Prepare(Script(21, {}).Set("Password", "Own-Secret-17").Set("LogActionProperties", true).IgnoringFailure(),
                Script(21, {Item("ftp.script.changeup")})
                    .Set("Host", "own.invalid")
                    .Set("UseGlobalOptions", true)
                    .Set("LogActionProperties", true));
    const auto options = FTPOptions();
    // The options object outlives this test, so the earlier values are kept and put back below,
    // even if a check throws or returns early.
    const QString server = options->GetFTPServer(), password = options->GetFTPPassword();
    options->SetFTPServer({});
    options->SetFTPPassword("Global-Secret-22");
    const TFinally restore([&] {
        options->SetFTPServer(server);
        options->SetFTPPassword(password);
    });
    // With UseGlobalOptions the host is taken from the global options, so the empty one is
    // reported although the action has "own.invalid".
    EXPECT_THAT(run.Validate(),
                ElementsAre("FTP Script=No FTP actions have been specified", "Host=Host has not been set"));

    auto& action = run.Find<TFTPAction>();
    const QStringList hidden = TFTPAction::StaticClassInfo().InspectorLines(TInspectorList::Hidden, action);
    for (const char* name : {"Password", "EncryptedPassword", "ProxyCookie"})
        EXPECT_TRUE(hidden.contains(name)) << name;
    // The first action fails for want of items, but its failure is ignored, so the second one runs
    // and logs its properties too.
    run.Run();
    // Shows that the properties were really logged; without that, finding no secret in the
    // transcript would prove nothing.
    EXPECT_THAT(run.Log(), HasText("UseGlobalOptions = True"));
    run.SaveAs(folder / "Saved.ovp5");
    for (const char* secret : {"Own-Secret-17", "Global-Secret-22"}) {
        EXPECT_FALSE(run.Transcript().contains(secret)) << secret;
        // Null characters are removed before the search, so a secret stored as UTF-16 is found as
        // well: O, null, w, null, n, null reads as "Own".
        EXPECT_FALSE(QString::fromStdString(folder.Read("Saved.ovp5")).remove(QChar()).contains(secret)) << secret;
    }
}

TEST(FtpScript, KeepsItsItemsAndTransferTypeInASavedProject)
{
    const TScratchFolder folder;
    // Nothing here is run, so port 21 is never contacted and no password variable is needed. The
    // values are distinctive, so that a property lost in saving shows up in the checks.
    auto saved = Prepare(
        Script(21,
               {Item("ftp.script.uploadfile", {{"LocalFile", "*.zip"}, {"RemoteFile", "r"}, {"CompareFileSize", true}}),
                Item("ftp.script.listdir", {{"VariableName", "V"}, {"Spec", "*.zip"}, {"Details", true}}),
                Item("ftp.script.deltefile", {{"RemoteFile", "old"}, {"Enabled", false}})})
            .Set("TransferType", "Ascii"));
    saved.SaveAs(folder / "Saved.ovp5");
    saved = Prepare(); // Lets go of the log.
    const auto loaded = TTestRun::FromFile(folder / "Saved.ovp5");
    auto& action = loaded.Find<TFTPAction>();
    EXPECT_EQ(action.TransferType, TFtpTransferType::Ascii);
    // Must hold before the items are fetched by index below; the indexes also check that their
    // order survived.
    ASSERT_EQ(action.GetItemCount(), 3);
    // Checking a clone of the loaded item tests in one go that its fields survive both the file
    // and Clone.
    const auto upload = Supports<TFTPScriptUploadFile>(action.GetItems(0)->Clone());
    // The upload must come back as its own type and must not pass for a download. The fields below
    // are read through this pointer, so a null one has to end the test here.
    ASSERT_TRUE(upload && !Supports<TFTPScriptDownloadFile>(upload));
    EXPECT_EQ(upload->LocalFile, "*.zip");
    EXPECT_EQ(upload->RemoteFile, "r");
    EXPECT_TRUE(upload->CompareFileSize);
    const auto list = Supports<TFTPScriptListDir>(action.GetItems(1));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Spec, "*.zip");
    EXPECT_TRUE(list->Details);
    EXPECT_FALSE(action.GetItems(2)->Enabled);
}

} // namespace
} // namespace Quillax::Test
