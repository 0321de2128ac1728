/*
 * Checks the global FTP options on their own and through a connect action. The first test takes
 * them through a store and back: defaults, changes, save, then a load into a second object. The
 * second sets the options that FTPOptions() returns and shows that a connect action uses them in
 * place of its own login.
 */
#include "FtpPeers.h"

#include "Core/Options/OptionsService.h"
#include "PlugIns/Internet/Ftp/Options/FtpOptions.h"

namespace Quillax::Test {
namespace {

TEST(FtpOptions, StartEmptyOnPort21AndKeepThePasswordEncryptedInTheStore)
{
    const auto store = NewOptionsWriter(TJQOptionType::ktMachine);
    store->SetKey("FTP", true);
    const auto fresh = Create<TJQFTPOptions>();
    fresh->LoadOptions(*store);
    EXPECT_EQ(fresh->GetFTPServer(), "");
    EXPECT_EQ(fresh->GetFTPPort(), 21);
    EXPECT_EQ(fresh->GetFTPPassword(), "");

    // Setting the value it already has must not mark the options as modified.
    fresh->SetFTPPort(21);
    EXPECT_FALSE(fresh->IsModified());
    fresh->SetFTPServer("files.example");
    fresh->SetFTPPort(2121);
    fresh->SetFTPUser("me");
    fresh->SetFTPPassword(FtpPassword);
    EXPECT_TRUE(fresh->IsModified());
    fresh->SaveOptions(*store);
    // The stored text must be neither the plain password nor empty; the load into a new object
    // below proves that it can be turned back.
    EXPECT_NE(store->ReadString("FTPPassword"), FtpPassword);
    EXPECT_FALSE(store->ReadString("FTPPassword").isEmpty());

    const auto loaded = Create<TJQFTPOptions>();
    loaded->LoadOptions(*store);
    EXPECT_EQ(loaded->GetFTPServer(), "files.example");
    EXPECT_EQ(loaded->GetFTPPort(), 2121);
    EXPECT_EQ(loaded->GetFTPUser(), "me");
    EXPECT_EQ(loaded->GetFTPPassword(), FtpPassword);
}

TEST(FtpOptions, AConnectActionWithTheSwitchOnUsesTheGlobalLoginAndKeepsItsOwn)
{
    const TVsftpd server;
    const auto options = FTPOptions();
    options->SetFTPServer("127.0.0.1");
    options->SetFTPPort(server.Port());
    options->SetFTPUser("anonymous");
    options->SetFTPPassword(FtpPassword);
    // The action's own host and port cannot lead to a server, as names under ".invalid" do not
    // resolve. A successful run therefore proves that the global login was used.
    const TNode connect = Action("action.ftp.connect", {{"FTPConnectionName", "ftp"},
                                                        {"UseGlobalOpt", true},
                                                        {"FTPHost", "own.invalid"},
                                                        {"FTPPort", 1},
                                                        {"Passive", true}});
    auto run = Prepare(connect, FtpAction("action.ftp.noop"));
    run.Run();
    EXPECT_THAT(run, Succeeds());
    EXPECT_THAT(run.Log(), HasText("Connection to host : 127.0.0.1"));
    EXPECT_EQ(run.Property("FTPPort"), QString::number(server.Port()));
    const TScratchFolder folder;
    run.SaveAs(folder / "Saved.ovp5");
    // Dropping the null characters lets a file saved as UTF-16 be searched as plain text.
    const QString saved = QString::fromStdString(folder.Read("Saved.ovp5")).remove(QChar());
    EXPECT_THAT(saved, HasText("own.invalid"));
    // The global password must not slip into the saved project together with the action's own
    // settings.
    EXPECT_FALSE(saved.contains(FtpPassword));
}

} // namespace
} // namespace Quillax::Test
