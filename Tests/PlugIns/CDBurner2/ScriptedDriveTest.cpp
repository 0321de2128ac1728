// Drives that no test machine has: recorders with other media, trays, and faults, played by a kit that follows a
// script.

#include "PlugIns/CDBurner2/Base/DiscTexts.h"
#include "PlugIns/CDBurner2/DiscTests.h"
#include "Core/Stepping/ProjectRunner.h"
#include "Platform/System/Backend.h"
#include "Platform/Threads/ManualClock.h"

#include <atomic>
#include <deque>

namespace Quillax::Test {
namespace {

struct TScript {
    /// What each look at the drive finds; the last stays.
    std::deque<TMediaInfo> Media{{true, true, true, false, true, 9}};
    std::optional<EDiscError> MediaFault;
    std::optional<EDiscError> EjectFault;
    /// A burn goes on until it is cancelled.
    bool BurnsForever = false;
    bool IsRecorder = true;
    std::atomic<int> Ejects = 0;
    std::atomic<int> Loads = 0;
    std::atomic<int> MediaChecks = 0;
};

class TScriptedDrive : public IDiscDrive {
public:
    TScriptedDrive(TScript& script, IDiscKit& images) : FScript(script), FImages(images) {}

    QString ProductId() const override { return "SCRIPTED "; }
    bool IsRecorder() const override { return FScript.IsRecorder; }
    TMediaInfo Media() override
    {
        ++FScript.MediaChecks;
        if (FScript.MediaFault)
            throw *FScript.MediaFault;
        const TMediaInfo media = FScript.Media.front();
        if (FScript.Media.size() > 1)
            FScript.Media.pop_front();
        return media;
    }
    void Eject() override
    {
        if (FScript.EjectFault)
            throw *FScript.EjectFault;
        ++FScript.Ejects;
    }
    void Load() override { ++FScript.Loads; }
    std::unique_ptr<IDiscImage> NewImage(const TImageOptions& options, bool) override
    {
        return FImages.NewImage(options);
    }
    bool Burn(IDiscImage&, const TBurnOptions&, const TDiscProgressEvent& progress) override
    {
        for (int done = 0; FScript.BurnsForever || done < 100; ++done) {
            if (!progress({4, done % 100, 100}))
                throw EDiscError(GetIMAPIErrorString(DiscCodes::RequestCancelled), DiscCodes::RequestCancelled);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    bool BurnImageFile(const TPath&, const TBurnOptions&, const TDiscProgressEvent&) override { return false; }
    void Erase(bool, const TDiscProgressEvent&) override {}

private:
    TScript& FScript;
    IDiscKit& FImages;
};

/// Stands in for the back end while it lives; the alias "rec" names its drive.
class TScriptedKit : public IDiscKit {
public:
    TScriptedKit() : FImages(LoadBackend<IDiscKit>("Disc"))
    {
        UseAliases({{"rec", "/dev/sr9 scripted"}});
        UseDiscKit(this);
    }
    ~TScriptedKit() override { UseDiscKit(nullptr); }

    std::vector<TDriveInfo> ScanDrives() override { return {{"/dev/sr9", "SCRIPTED"}}; }
    std::unique_ptr<IDiscDrive> OpenDrive(const QString& address) override
    {
        if (address != "/dev/sr9")
            throw EDiscError("No such drive");
        return std::make_unique<TScriptedDrive>(Script, FImages);
    }
    std::unique_ptr<IDiscImage> NewImage(const TImageOptions& options) override { return FImages.NewImage(options); }
    std::unique_ptr<IImageStream> OpenStream(IDiscImage& image) override { return FImages.OpenStream(image); }

    TScript Script;

private:
    IDiscKit& FImages;
};

TNode CheckReady(std::initializer_list<const char*> steps)
{
    TNode check = Action("action.burner.checkready", {{"CDBurner", "rec"}});
    int number = 1;
    for (const char* step : steps)
        check = check.Set("Action" + QString::number(number++), step);
    return check;
}

constexpr TMediaInfo NoDisc{};
constexpr TMediaInfo BlankDvd{true, true, true, false, true, 9};

TEST(ScriptedDrive, EjectsLoadsAndWaitsOnlyAsLongAsItMust)
{
    TScriptedKit kit;
    kit.Script.Media = {NoDisc};
    const TManualClock clock(TManualClock::TMode::SkipWaits);
    auto run = RunActions(CheckReady({"cdatEject", "cdatLoad", "cdatCheckDiscReady_NoFail", "cdatEject"}));
    EXPECT_THAT(run, Succeeds());
    EXPECT_EQ(kit.Script.Ejects, 2);
    EXPECT_EQ(kit.Script.Loads, 1);
    EXPECT_EQ(kit.Script.MediaChecks, 10);
    EXPECT_EQ(clock.Elapsed(), TMilliseconds(10000));
    EXPECT_THAT(run.Errors(), HasText("Disc not ready"));

    // A disc that comes at the third look ends the steps there.
    kit.Script.Media = {NoDisc, NoDisc, BlankDvd};
    kit.Script.Ejects = 0;
    run = RunActions(CheckReady({"cdatCheckDiscReady_NoFail", "cdatEject"}));
    EXPECT_THAT(run, Succeeds());
    EXPECT_THAT(run.Log(), HasText("Media in drive is : [DVD-R]"));
    EXPECT_EQ(kit.Script.Ejects, 0);
    EXPECT_EQ(clock.Elapsed(), TMilliseconds(13000));

    // Nothing but "Nothing" touches no drive.
    kit.Script.MediaChecks = 0;
    EXPECT_THAT(RunActions(CheckReady({})), Succeeds());
    EXPECT_EQ(kit.Script.MediaChecks, 0);
}

TEST(ScriptedDrive, AStopEndsTheWaitForADiscAndFails)
{
    TScriptedKit kit;
    kit.Script.Media = {NoDisc};
    auto run = Prepare(CheckReady({"cdatCheckDiscReady_NoFail", "cdatEject"}));
    run.Start().AwaitLine("Waiting for media..").Terminate();
    EXPECT_TRUE(run.Failed());
    EXPECT_LT(kit.Script.MediaChecks, 10);
    EXPECT_EQ(kit.Script.Ejects, 0);
}

TEST(ScriptedDrive, ReportsFaultsWithTheirTexts)
{
    TScriptedKit kit;
    kit.Script.EjectFault = EDiscError("tray jammed");
    EXPECT_THAT(RunActions(CheckReady({"cdatEject", "cdatLoad"})), FailsWith("Disc eject failed : tray jammed"));
    EXPECT_EQ(kit.Script.Loads, 0);

    kit.Script.MediaFault = EDiscError("gone", DiscCodes::NoMedia);
    const TManualClock clock(TManualClock::TMode::SkipWaits);
    EXPECT_THAT(RunActions(CheckReady({"cdatCheckDiscReady_Fail"})),
                FailsWith("Error checking disc status : gone\r\nThere is no media in the device."));

    const TScratchFolder folder{{"a.txt", "a"}};
    kit.Script.MediaFault.reset();
    kit.Script.Media = {{true, false, false, false, false, 1}};
    EXPECT_THAT(
        RunActions(Action("action.burner.burn", {{"CDBurner", "rec"}, {"FileListStr", Selection(folder / "a.txt")}})),
        FailsWith("No supported media loaded in drive!"));
    kit.Script.IsRecorder = false;
    EXPECT_THAT(RunActions(Action("action.cd-dvd.erase", {{"CDBurner", "rec"}})),
                FailsWith("Selected recorder is not supported by IMAPI2!"));
}

TEST(ScriptedDrive, EjectsAfterABurnWhenAsked)
{
    TScriptedKit kit;
    const TScratchFolder folder{{"a.txt", "a"}};
    const TManualClock clock(TManualClock::TMode::SkipWaits);
    const auto run =
        RunActions(Action("action.burner.burn",
                          {{"CDBurner", "rec"}, {"FileListStr", Selection(folder / "a.txt")}, {"EjectAfter", true}}));
    EXPECT_THAT(run, Succeeds());
    EXPECT_THAT(run.Log(), HasText("STATUS : Writing Data"));
    EXPECT_THAT(run.Log(), HasText("Burn successful.\nEjecting media...\nMedia Ejected."));
    EXPECT_EQ(kit.Script.Ejects, 1);
    EXPECT_EQ(clock.Elapsed(), TMilliseconds(2000));
}

TEST(ScriptedDrive, AStopInThePauseAfterABurnSkipsTheEjectWithoutAFailure)
{
    TScriptedKit kit;
    const TScratchFolder folder{{"a.txt", "a"}};
    const TManualClock clock;
    auto run =
        Prepare(Action("action.burner.burn",
                       {{"CDBurner", "rec"}, {"FileListStr", Selection(folder / "a.txt")}, {"EjectAfter", true}}));
    run.Start().AwaitLine("Burn successful.").Stop();
    EXPECT_THAT(run.Log(), Not(HasText("Ejecting media...")));
    EXPECT_EQ(run.Errors(), "Stop signalled.");
    EXPECT_EQ(kit.Script.Ejects, 0);
    EXPECT_LT(clock.Elapsed(), TMilliseconds(2000));
}

TEST(ScriptedDrive, CancelsABurnThatIsStoppedAndSaysSoOnce)
{
    TScriptedKit kit;
    kit.Script.BurnsForever = true;
    const TScratchFolder folder{{"a.txt", "a"}};
    auto run =
        Prepare(Action("action.burner.burn", {{"CDBurner", "rec"}, {"FileListStr", Selection(folder / "a.txt")}}));
    run.Start().AwaitLine("STATUS : Writing Data");
    run.Runner().TerminateAction();
    run.Runner().TerminateAction();
    run.Finish();
    EXPECT_THAT(run, FailsWith("Error burning : " + GetIMAPIErrorString(DiscCodes::RequestCancelled)));
    EXPECT_EQ(run.Log().count("Waiting to abort..."), 1);
    EXPECT_THAT(run.Warnings(), HasText("Aborting burn"));
}

} // namespace
} // namespace Quillax::Test
