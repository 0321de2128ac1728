/*
 * Runs the burning, erasing and drive-checking actions against files that stand in for discs. A
 * test defines an alias for such a drive, runs an action that names the alias, and then looks at
 * the log, the warnings and the image file, which outside programs read back. Tests of stops and
 * verification hold a chosen system call on the disc's file, so that the stop or the damage comes
 * at a known point of the burn. Tests that change mounts, permissions or file attributes do so in
 * a sandbox or without privileges.
 */
#include "PlugIns/CDBurner2/DiscTests.h"
#include "Platform/Threads/ManualClock.h"

#include <QFile>

#include <atomic>

namespace Quillax::Test {
namespace {

// Gives an action that burns to the alias "disc", which a test has to define with UseAliases
// before it runs the action. The selections travel as one string, one to a line.
TNode Burn(const QStringList& selections)
{
    return Action("action.burner.burn", {{"FileListStr", selections.join(u'\n')}, {"CDBurner", "disc"}});
}

TEST(BurnCD, AddsASessionAndKeepsTheLastOneWhenImporting)
{
    const TScratchFolder folder{{"one.txt", "one"}, {"two.txt", "two"}};
    UseAliases({{"disc", FileDrive(folder / "disc.iso")}});
    const auto first = RunActions(Burn({Selection(folder / "one.txt")}).Set("VolumeLabel", "FIRST"));
    ASSERT_THAT(first, Succeeds());
    EXPECT_THAT(first.Log(), HasText("Using burner [stdio:" + folder / "disc.iso"));
    EXPECT_THAT(first.Log(), HasText("Media in drive is : [Disk]"));
    EXPECT_THAT(first.Log(), HasText("Burn successful."));
    // ImportSession makes the new session take over the tree of the earlier one. Without "one.txt"
    // in the listing below, the first session would still be on the disc but no longer be seen.
    const auto second = RunActions(Burn({Selection(folder / "two.txt", "\\later")}).Set("ImportSession", true));
    ASSERT_THAT(second, Succeeds());
    EXPECT_THAT(second.Log(), HasText("Importing previous sessions...done"));
    const QString toc = Toc(folder / "disc.iso");
    EXPECT_THAT(toc, HasText("Media summary: 2 sessions")) << toc;
    EXPECT_EQ(JolietListing(folder, "disc.iso"), "later later/two.txt one.txt");
    EXPECT_EQ(JolietFile(folder, "disc.iso", "/one.txt"), "one");
    EXPECT_EQ(JolietFile(folder, "disc.iso", "/later/two.txt"), "two");
}

TEST(BurnCD, WritesUdfBesideIso9660AndRefusesToAddItToASession)
{
    const TScratchFolder folder{{"one.txt", "one"}};
    UseAliases({{"disc", FileDrive(folder / "disc.iso")}});
    const TNode burn =
        Burn({Selection(folder / "one.txt", "\\in")}).Set("UDFFS", true).Set("BurnVerificationLevel", "Full");
    ASSERT_THAT(RunActions(burn.Set("ImportSession", true)), Succeeds()); // a blank disc has no session to import
    // Lists the UDF tree alone: the last column is the name, and the fixed locale keeps the sort
    // order the same on each machine.
    EXPECT_EQ(In(folder, "7zz l -ba -tudf disc.iso | awk '{print $NF}' | LC_ALL=C sort | tr '\\n' ' '"),
              "in in/one.txt");
    EXPECT_EQ(JolietListing(folder, "disc.iso"), "in in/one.txt");
    // The same action succeeded above while the disc was blank; now there is a session to import,
    // and that is what refuses the UDF tree.
    EXPECT_THAT(RunActions(burn.Set("ImportSession", true)),
                FailsWith("A UDF file system cannot be added to the sessions of this disc"));
}

TEST(BurnCD, VerifiesWhatItWrote)
{
    const TScratchFolder folder{{"one.txt", "one"}};
    UseAliases({{"disc", FileDrive(folder / "disc.iso")}});
    // The second level burns to the disc that the first has already written, without importing its
    // session.
    for (const QString level : {"Quick", "Full"}) {
        const auto run = RunActions(Burn({Selection(folder / "one.txt")}).Set("BurnVerificationLevel", level));
        EXPECT_THAT(run, Succeeds()) << level;
        // The lines are matched as one block, so the verification has to come right before the
        // success message, with nothing logged in between.
        EXPECT_THAT(run.Log(), HasText("STATUS : Verifying\nVerification passed.\nBurn successful.")) << level;
    }
}

TEST(Burns, AVerificationFailsWhereTheDiscDiffersFromWhatWasWritten)
{
    // The content doubles as a mark by which the held call below finds the file's data within the
    // image.
    const TScratchFolder folder{{"one.txt", "MARK-one"}};
    ASSERT_THAT(RunActions(CreateISO({Selection(folder / "one.txt")}, folder / "made.iso")), Succeeds());
    UseAliases({{"disc", FileDrive(folder / "disc.iso")}});
    const struct {
        const char* Name;
        TNode Action;
    } cases[] = {
        {"Burn CD/DVD", Burn({Selection(folder / "one.txt")})},
        {"the same with UDF", Burn({Selection(folder / "one.txt")}).Set("UDFFS", true)},
        {"Burn ISO", Action("action.burner.burniso", {{"CDBurner", "disc"}, {"ISOFile", folder / "made.iso"}})},
    };
    for (const auto& test : cases) {
        // Each case needs a disc of its own: the search for the mark takes the first match, which
        // could otherwise lie in the session of the case before.
        In(folder, "rm -f disc.iso");
        // Set within the held call and read after the run; being atomic, it may be written on
        // another thread.
        std::atomic<bool> spoilt = false;
        // Once the session's data is written, and before it is read back.
        const THeldCall hold(folder / "disc.iso", THeldCall::Sync, [&] {
            QFile disc(folder / "disc.iso");
            if (!disc.open(QIODevice::ReadWrite))
                return;
            const qsizetype mark = disc.readAll().indexOf("MARK-one");
            // True just when the mark was found and all 6 bytes were accepted. "MARK-one" becomes
            // "SPOILTne", of the same length, so nothing but the content differs.
            spoilt = mark >= 0 && disc.seek(mark) && disc.write("SPOILT") == 6;
        });
        const auto run = RunActions(test.Action.Set("BurnVerificationLevel", "Full"));
        // Without this check the test could not tell a verification that missed the damage from a
        // burn in which no damage was done.
        ASSERT_TRUE(spoilt) << test.Name;
        EXPECT_THAT(run, FailsWith("Verification failed : The data read back differs from the data written."))
            << test.Name;
        EXPECT_THAT(run.Log(), Not(HasText("Verification passed."))) << test.Name;
    }
}

TEST(BurnCD, TestWriteBuildsTheImageAndWritesNothing)
{
    const TScratchFolder folder{{"one.txt", "one"}};
    UseAliases({{"disc", FileDrive(folder / "disc.iso")}});
    ASSERT_THAT(RunActions(Burn({Selection(folder / "one.txt")})), Succeeds());
    // The disc already holds a session, so the checksum shows whether the test write touched it.
    const QString before = In(folder, "md5sum disc.iso");
    // The missing file is skipped, not fatal, so the run gets as far as the point where it would
    // burn. The success message is logged in this mode too.
    const auto run =
        RunActions(Burn({Selection(folder / "missing.txt")}).Set("TestWrite", true).Set("FailIfFilesMissing", false));
    EXPECT_THAT(run, Succeeds());
    EXPECT_THAT(run.Log(), HasText("Test Write mode active.. not actually burning."));
    EXPECT_THAT(run.Log(), HasText("Burn successful."));
    EXPECT_EQ(In(folder, "md5sum disc.iso"), before);
}

TEST(BurnISO, WritesAnImageFileAsItStands)
{
    const TScratchFolder folder{{"a.txt", "a"}};
    ASSERT_THAT(RunActions(CreateISO({Selection(folder / "a.txt", "\\in")}, folder / "made.iso")), Succeeds());
    UseAliases({{"disc", FileDrive(folder / "disc.iso")}});
    const auto run =
        RunActions(Action("action.burner.burniso",
                          {{"CDBurner", "disc"}, {"ISOFile", folder / "made.iso"}, {"BurnVerificationLevel", "Full"}}));
    EXPECT_THAT(run, Succeeds());
    // The folder "in" was given when the image was made, not in this action: the tree comes from
    // the image file unchanged.
    EXPECT_EQ(JolietListing(folder, "disc.iso"), "in in/a.txt");
    EXPECT_THAT(RunActions(Action("action.burner.burniso", {{"CDBurner", "disc"}, {"ISOFile", folder / "no.iso"}})),
                FailsWith("ISO file not found: " + folder / "no.iso"));
}

TEST(BurnCD, AStopOrATerminateEndsTheBurnAndKeepsTheEarlierSession)
{
    const TScratchFolder folder{{"one.txt", "one"}};
    // Many files, so that the session is still being written when the held write lets the library go on.
    In(folder, "python3 -c \"import os\nfor d in range(100):\n os.makedirs(f'many/{d}')\n for f in range(200):"
               "\n  open(f'many/{d}/{f}.txt','w').write(str(f))\"");
    UseAliases({{"disc", FileDrive(folder / "disc.iso")}});
    // This is the session that has to survive. Both passes below add to the same disc, so the
    // second also shows that the first abort left it usable.
    ASSERT_THAT(RunActions(Burn({Selection(folder / "one.txt")})), Succeeds());
    for (const bool terminate : {false, true}) {
        auto run = Prepare(Burn({Selection(folder / "many", "\\", true, "*.*", true)}).Set("ImportSession", true));
        // Holds a write of the recorder to the disc's file and asks for the stop or the terminate
        // while the write waits.
        THeldStop hold(run, folder / "disc.iso", THeldStop::RecorderWrite,
                       terminate ? THeldStop::Terminate : THeldStop::Stop);
        // The order matters: the write is let go only after the action has logged that it noticed
        // the stop. Released earlier, the session could be finished before the stop was seen.
        run.Start().AwaitLine("Aborting burn");
        hold.Release();
        run.Finish();
        EXPECT_THAT(run, FailsWith("Aborted.")) << terminate;
        // The warning tells an unfinished session from a completed one, for which the stop gives
        // other words.
        EXPECT_THAT(run.Warnings(), HasText("The burn was stopped before its session was closed.")) << terminate;
        EXPECT_THAT(run.Log(), Not(HasText("Burn successful."))) << terminate;
        EXPECT_EQ(JolietListing(folder, "disc.iso"), "one.txt") << terminate;
    }
}

TEST(Burns, ALibraryThatNeverStartsItsWorkFailsTheBurnInTimeAndAStopWhileItStartsAborts)
{
    const TScratchFolder folder{{"one.txt", "one"}};
    UseAliases({{"disc", FileDrive(folder / "disc.iso")}});
    // Lives to the end of the test, so the library gets no threads in either pass.
    const TLibraryThreadsRefused refused;
    for (const bool stop : {false, true}) {
        auto run = Prepare(Burn({Selection(folder / "one.txt")}));
        run.Start().AwaitLine("STATUS : Initializing Hardware");
        // Without a stop the run has to end by itself, through the limit of 5 seconds; with one it
        // has to end as aborted and not wait for the limit's message.
        stop ? run.Stop() : run.Finish();
        EXPECT_THAT(run, FailsWith(stop ? "Aborted." : "The recorder library did not start its work within 5 seconds"));
        EXPECT_THAT(run.Log(), Not(HasText("Burn successful."))) << stop;
    }
}

TEST(Burns, AStopOnceTheSessionIsCompleteSaysSoAndKeepsIt)
{
    const TScratchFolder folder{{"one.txt", "one"}, {"two.txt", "two"}};
    ASSERT_THAT(RunActions(CreateISO({Selection(folder / "one.txt")}, folder / "made.iso")), Succeeds());
    UseAliases({{"disc", FileDrive(folder / "disc.iso")}});
    const struct {
        const char* Name;
        TNode Action;
        const char* Listing;
    } cases[] = {
        {"Burn CD/DVD", Burn({Selection(folder / "one.txt")}), "one.txt"},
        {"Burn CD/DVD onto a session", Burn({Selection(folder / "two.txt")}).Set("ImportSession", true),
         "one.txt two.txt"},
        {"Burn ISO", Action("action.burner.burniso", {{"CDBurner", "disc"}, {"ISOFile", folder / "made.iso"}}),
         "one.txt"},
    };
    for (const auto& test : cases) {
        // Verification is asked for so that its absence can be seen: after the stop the session
        // stays but is not read back, and the second warning says so.
        auto run = Prepare(test.Action.Set("BurnVerificationLevel", "Full"));
        THeldStop hold(run, folder / "disc.iso");
        run.Start().AwaitLine("Aborting burn");
        hold.Release();
        run.Finish();
        // This text differs from the "Aborted." of a burn that was cut short, because here the
        // disc was written in full.
        EXPECT_THAT(run, FailsWith("Stop signalled.")) << test.Name;
        EXPECT_THAT(run.Warnings(),
                    HasText("The session was completed before the stop.\nThe session was not verified."))
            << test.Name;
        EXPECT_THAT(run.Log(), Not(HasText("Aborted."))) << test.Name;
        EXPECT_EQ(JolietListing(folder, "disc.iso"), test.Listing) << test.Name;
        EXPECT_EQ(JolietFile(folder, "disc.iso", "/one.txt"), "one") << test.Name;
    }
}

TEST(BurnISO, FailsOnAnImageFileThatCannotBeRead)
{
    const TScratchFolder folder{{"shut.iso", "x"}};
    // Mode 0 does not keep a privileged user from reading, so the test has to run without
    // privileges.
    RunUnprivileged(folder, [&] {
        In(folder, "chmod 0 shut.iso");
        UseAliases({{"disc", FileDrive(folder / "disc.iso")}});
        EXPECT_THAT(
            RunActions(Action("action.burner.burniso", {{"CDBurner", "disc"}, {"ISOFile", folder / "shut.iso"}})),
            FailsWith("Unable to open iso file : " + folder / "shut.iso" + "\r\nPermission denied"));
    });
}

TEST(BurnISO, AStopEndsTheBurn)
{
    const TScratchFolder folder{{"one.txt", "one"}};
    // The file is sparse: it takes hardly any room, yet is long enough for the stop to arrive
    // while data is being written.
    In(folder, "truncate -s 12G huge.iso");
    // The burn after the stop goes to another drive, so what it may have to wait for is the
    // library and not the disc.
    UseAliases({{"disc", FileDrive(folder / "disc.iso")}, {"other", FileDrive(folder / "other.iso")}});
    auto run = Prepare(Action("action.burner.burniso", {{"CDBurner", "disc"}, {"ISOFile", folder / "huge.iso"}}));
    run.Start().AwaitLine("STATUS : Writing Data").Stop();
    EXPECT_THAT(run, FailsWith("Aborted."));
    EXPECT_THAT(run.Warnings(), HasText("The burn was stopped before its session was closed."));
    EXPECT_THAT(run.Log(), Not(HasText("Burn successful.")));
    // The recorder library finishes with a cancelled write a while after it has said so, and refuses another until
    // then: a burn at once after the stop waits for it, and writes all of its session.
    const auto next = RunActions(Burn({Selection(folder / "one.txt")}).Set("CDBurner", "other"));
    EXPECT_THAT(next, Succeeds());
    EXPECT_EQ(JolietFile(folder, "other.iso", "/one.txt"), "one");
}

TEST(Burns, SayThatADiscOnAFullDiskHasNoRoomLeft)
{
    const TScratchFolder folder;
    RunSandboxed(folder, [&] {
        // The disk is much smaller than the 1,000,000 random bytes to be burned, so the write runs
        // out of room part of the way through.
        MountSmallDisk(folder / "small", 256 * 1024);
        In(folder, "head -c 1000000 /dev/urandom > big");
        ASSERT_THAT(RunActions(CreateISO({Selection(folder / "big")}, folder / "made.iso")), Succeeds());
        UseAliases({{"disc", FileDrive(folder / "small/disc.iso")}});
        const struct {
            const char* Name;
            TNode Action;
        } cases[] = {
            {"Burn CD/DVD", Burn({Selection(folder / "big")})},
            {"the same with UDF", Burn({Selection(folder / "big")}).Set("UDFFS", true)},
            {"Burn ISO", Action("action.burner.burniso", {{"CDBurner", "disc"}, {"ISOFile", folder / "made.iso"}})},
        };
        for (const auto& test : cases) {
            // Gives the room back that the failed burn took, and lets the next case start with a
            // blank disc.
            In(folder, "rm -f small/disc.iso");
            const auto run = RunActions(test.Action);
            EXPECT_THAT(run, FailsWith("The write failed: No space left on device")) << test.Name;
            // The recorder's own text names the failed call; the action reports the system's
            // reason in its place.
            EXPECT_THAT(run.Log(), Not(HasText("write(2)"))) << test.Name;
            EXPECT_THAT(run.Log(), Not(HasText("Burn successful."))) << test.Name;
        }
    });
}

// Only a message that tells of a failed call of the system's gives way to the system's reason; one that names what
// failed keeps its words.
TEST(Burns, KeepTheRecorderTextOfAFailureThatNamesWhatFailed)
{
    const TScratchFolder folder{{"one.txt", "one"}};
    RunSandboxed(folder, [&] {
        UseAliases({{"disc", FileDrive(folder / "disc.iso")}});
        // An immutable file cannot be opened for writing, not even by root, so the burn fails at
        // the opening of the drive and not at a write.
        In(folder, "touch disc.iso && chattr +i disc.iso");
        const auto run = RunActions(Burn({Selection(folder / "one.txt")}));
        // Comes before the check, whatever the outcome: while the attribute is set, the file
        // cannot be deleted either.
        In(folder, "chattr -i disc.iso");
        EXPECT_THAT(run, FailsWith("The write failed: Failed to open device (a pseudo-drive)"));
    });
}

TEST(JolietNames, KeepANameWithoutAnExtensionAsItIs)
{
    const TScratchFolder folder{{"src/Makefile", "m"}, {"src/README", "r"}, {"src/sub/LICENSE", "l"}};
    // Two drives, so that the burn with UDF starts on a blank disc of its own.
    UseAliases({{"disc", FileDrive(folder / "burned.iso")}, {"udf", FileDrive(folder / "burned-udf.iso")}});
    // One selection serves the four ways to an image: made or burned, with UDF or without. Names
    // without an extension must not gain a dot at the end in any of them.
    const QStringList files{Selection(folder / "src", "\\", true, "*.*", true)};
    const struct {
        const char* Image;
        TNode Action;
    } cases[] = {
        {"made.iso", CreateISO(files, folder / "made.iso")},
        {"made-udf.iso", CreateISO(files, folder / "made-udf.iso").Set("UDFFS", true)},
        {"burned.iso", Burn(files)},
        {"burned-udf.iso", Burn(files).Set("CDBurner", "udf").Set("UDFFS", true)},
    };
    for (const auto& test : cases) {
        ASSERT_THAT(RunActions(test.Action), Succeeds()) << test.Image;
        EXPECT_EQ(JolietListing(folder, test.Image), "Makefile README sub sub/LICENSE") << test.Image;
        EXPECT_EQ(JolietFile(folder, test.Image, "/sub/LICENSE"), "l") << test.Image;
    }
}

TEST(EraseDisc, LeavesTheDiscBlankQuicklyOrInFull)
{
    const TScratchFolder folder{{"a.txt", "a"}};
    // An erase overwrites a file: were the drive's address taken wrongly, it would be another one.
    RunSandboxed(folder, [&] {
        UseAliases({{"disc", FileDrive(folder / "disc.iso")}});
        // The full erase has to be the last pass, since the count of bytes after the loop looks at
        // what it left.
        for (const bool quick : {true, false}) {
            ASSERT_THAT(RunActions(Burn({Selection(folder / "a.txt")})), Succeeds());
            // Makes sure that the disc held something, or "is blank" after the erase would prove
            // nothing.
            EXPECT_THAT(Toc(folder / "disc.iso"), Not(HasText("is blank")));
            const auto run = RunActions(
                Action("action.cd-dvd.erase", {{"CDBurner", "disc"}, {"QuickErase", quick}, {"EjectAfter", true}}));
            EXPECT_THAT(run, Succeeds());
            EXPECT_THAT(run.Log(), HasText("Erasing done."));
            EXPECT_THAT(Toc(folder / "disc.iso"), HasText("is blank")) << quick;
        }
        // A full erase leaves no byte of the old image.
        EXPECT_EQ(In(folder, "tr -d '\\000' < disc.iso | wc -c"), "0");
        // The burned source must be untouched: the erase is meant for the drive's file alone.
        EXPECT_EQ(folder.Read("a.txt"), "a");
    });
}

TEST(CheckReady, PollsTenTimesForADriveWithoutADisc)
{
    // An empty path gives a drive that is there but holds no disc.
    UseAliases({{"empty", FileDrive("")}});
    // Waits move this clock on without taking real time, so the elapsed time counts them: ten
    // polls with a pause of 1,000 ms each make 10,000.
    const TManualClock clock(TManualClock::TMode::SkipWaits);
    const auto run =
        RunActions(Action("action.burner.checkready",
                          {{"CDBurner", "empty"}, {"Action1", "cdatCheckDiscReady_Fail"}, {"Action2", "cdatEject"}}));
    EXPECT_THAT(run, FailsWith("Disc not ready"));
    EXPECT_EQ(clock.Elapsed(), TMilliseconds(10000));
    // The failed check ends the action, so the eject in second place is not reached.
    EXPECT_THAT(run.Log(), Not(HasText("Disc ejected")));
}

TEST(CheckReady, EndsAtADiscThatIsReady)
{
    const TScratchFolder folder;
    UseAliases({{"disc", FileDrive(folder / "disc.iso")}});
    const TManualClock clock(TManualClock::TMode::SkipWaits);
    const auto run = RunActions(Action("action.burner.checkready", {{"CDBurner", "disc"},
                                                                    {"Action1", "cdatWait5sec"},
                                                                    {"Action2", "cdatCheckDiscReady_NoFail"},
                                                                    {"Action3", "cdatCheckDiscReady_Fail"}}));
    EXPECT_THAT(run, Succeeds());
    EXPECT_THAT(run.Log(), HasText("Waiting 5 seconds..."));
    EXPECT_THAT(run.Log(), HasText("Media in drive is : [Disk]"));
    // The one check that finds the disc is followed by its pause.
    EXPECT_EQ(clock.Elapsed(), TMilliseconds(6000));
}

TEST(BurnerAlias, FailsWithoutADriveThatMatches)
{
    const TScratchFolder folder{{"a.txt", "a"}};
    const QString drive = FileDrive(folder / "disc.iso");
    // None of these matches a drive: the first is in another form, the second is one character too
    // long, so the start of a name is not enough, and the third names a device in place of the
    // disc's file.
    UseAliases({{"letter", "E:\\ SOME DRIVE"}, {"other", drive + "X"}, {"device", "stdio:/dev/null x"}});
    const struct {
        const char* Alias;
        QString Error;
    } cases[] = {
        {"letter", "Unabled to match Burner Alias : [letter] to a burner on this machine!"},
        {"other", "Unabled to match Burner Alias : [other]"},
        {"device", "Unabled to match Burner Alias : [device]"},
        {"nowhere", "ERROR! CD Burner not found for alias: nowhere\r\nPlease make sure the alias is defined"},
        {"", "ERROR! No CD Burner alias selected"},
    };
    // The file to burn exists, so the alias is left as the reason for the failure. "nowhere" and
    // the empty alias are not defined above and fail with messages of their own, before a drive is
    // looked for.
    for (const auto& test : cases)
        EXPECT_THAT(RunActions(Burn({Selection(folder / "a.txt")}).Set("CDBurner", test.Alias)), FailsWith(test.Error))
            << test.Alias;
}

} // namespace
} // namespace Quillax::Test
