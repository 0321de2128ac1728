#include "PlugIns/CDBurner2/Base/DiscTexts.h"
#include "PlugIns/CDBurner2/DiscTests.h"
#include "Platform/System/Backend.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>

namespace Quillax::Test {
namespace {

/// A drive of the back end that runs `change` before it writes.
class TChangingDrive : public IDiscDrive {
public:
    TChangingDrive(std::unique_ptr<IDiscDrive> drive, const std::function<void()>& change)
        : FDrive(std::move(drive)), FChange(change)
    {}

    QString ProductId() const override { return FDrive->ProductId(); }
    bool IsRecorder() const override { return FDrive->IsRecorder(); }
    TMediaInfo Media() override { return FDrive->Media(); }
    void Eject() override { FDrive->Eject(); }
    void Load() override { FDrive->Load(); }
    std::unique_ptr<IDiscImage> NewImage(const TImageOptions& options, bool importSessions) override
    {
        return FDrive->NewImage(options, importSessions);
    }
    bool Burn(IDiscImage& image, const TBurnOptions& options, const TDiscProgressEvent& progress) override
    {
        FChange();
        return FDrive->Burn(image, options, progress);
    }
    bool BurnImageFile(const TPath& file, const TBurnOptions& options, const TDiscProgressEvent& progress) override
    {
        FChange();
        return FDrive->BurnImageFile(file, options, progress);
    }
    void Erase(bool full, const TDiscProgressEvent& progress) override { FDrive->Erase(full, progress); }

private:
    std::unique_ptr<IDiscDrive> FDrive;
    const std::function<void()>& FChange;
};

/// The back end, which runs `Change` between building an image and writing it, while it lives.
class TChangingKit : public IDiscKit {
public:
    TChangingKit() : FKit(LoadBackend<IDiscKit>("Disc")) { UseDiscKit(this); }
    ~TChangingKit() override { UseDiscKit(nullptr); }

    std::vector<TDriveInfo> ScanDrives() override { return FKit.ScanDrives(); }
    std::unique_ptr<IDiscDrive> OpenDrive(const QString& address) override
    {
        return std::make_unique<TChangingDrive>(FKit.OpenDrive(address), Change);
    }
    std::unique_ptr<IDiscImage> NewImage(const TImageOptions& options) override { return FKit.NewImage(options); }
    std::unique_ptr<IImageStream> OpenStream(IDiscImage& image) override
    {
        Change();
        return FKit.OpenStream(image);
    }

    std::function<void()> Change = [] {};

private:
    IDiscKit& FKit;
};

TEST(DiscActions, SayWhatBecameOfTheirSourcesAndOfTheVerification)
{
    const TScratchFolder folder{{"src/a.txt", "four"}, {"outside/b.txt", "b"}};
    In(folder, "ln -s ../outside src/linked && touch -d @1000000000 src/a.txt");
    const QString source = folder / "src/a.txt";
    UseAliases({{"disc", FileDrive(folder / "disc.iso")}});
    const QStringList files{Selection(folder / "src", "\\", true, "*.*", true)};
    const TNode create = CreateISO(files, folder / "made.iso");
    const TNode burn = Action("action.burner.burn", {{"FileListStr", files.join(u'\n')}, {"CDBurner", "disc"}});
    const QString cut = "truncate -s 2 src/a.txt";
    const QString rewritten = "printf five > src/a.txt && touch -d @1000000001 src/a.txt";
    const QString replaced = "printf fore > new.txt && touch -d @1000000000 new.txt && mv new.txt src/a.txt";
    const QString changed = ChangedSourceText(source);
    const QString linked = "Failed to add File: " + folder / "src/linked" + " to : \\\r\nIt is a link to a folder";
    const struct {
        const char* Name;
        TNode Action;
        QString Change; ///< Between the build and the write
        QString Said;
        bool Fails;
    } cases[] = {
        {"a file cut short while a burn reads it", burn, cut, changed, true},
        {"the same with UDF", burn.Set("UDFFS", true), cut, changed, true},
        {"a file rewritten at its size during Create ISO", create, rewritten, changed, true},
        {"the same with UDF", create.Set("UDFFS", true), rewritten, changed, true},
        {"the same during a burn", burn, rewritten, changed, true},
        {"a file replaced by one of its size and time", create, replaced, changed, true},
        {"the same with UDF", create.Set("UDFFS", true), replaced, changed, true},
        {"a link to a folder", create, {}, linked, false},
        {"a quick verification", burn.Set("BurnVerificationLevel", "Quick"), {}, "Verification passed.", false},
        {"a full one with UDF",
         burn.Set("BurnVerificationLevel", "Full").Set("UDFFS", true),
         {},
         "STATUS : Verifying",
         false},
    };
    TChangingKit kit;
    for (const auto& test : cases) {
        folder.Write("src/a.txt", "four");
        In(folder, "touch -d @1000000000 src/a.txt && rm -f disc.iso");
        kit.Change = [&] {
            if (!test.Change.isEmpty())
                In(folder, test.Change);
        };
        const auto run = RunActions(test.Action);
        if (test.Fails) {
            EXPECT_THAT(run, FailsWith(test.Said)) << test.Name;
            EXPECT_THAT(run.Log(), Not(HasText("UNKNOWN SOURCE"))) << test.Name;
        } else {
            EXPECT_THAT(run, Succeeds()) << test.Name;
            EXPECT_THAT(run.Log(), HasText(test.Said)) << test.Name;
        }
    }
    // A verification says how it ended, once it has said that it verifies.
    const auto verified = RunActions(burn.Set("BurnVerificationLevel", "Full"));
    EXPECT_THAT(verified.Log(), HasText("STATUS : Verifying\nVerification passed.\nBurn successful."));
}

TEST(DiscActions, FailOnAFileThatIsWrittenToOrCutShortWhileItIsRead)
{
    const TScratchFolder folder{{"src/a.txt", "four"}};
    const QString source = folder / "src/a.txt";
    const QString image = folder / "made.iso";
    const QStringList files{Selection(folder / "src", "\\", true, "*.*", true)};
    ASSERT_THAT(RunActions(CreateISO(files, folder / "kept.iso")), Succeeds());
    UseAliases({{"disc", FileDrive(folder / "disc.iso")}});
    const TNode create = CreateISO(files, folder / "new.iso");
    const TNode burn = Action("action.burner.burn", {{"FileListStr", files.join(u'\n')}, {"CDBurner", "disc"}});
    const TNode burnISO = Action("action.burner.burniso", {{"CDBurner", "disc"}, {"ISOFile", image}});
    // In place: the file keeps its inode and its size.
    const auto rewrite = [](const QString& file) {
        const int descriptor = ::open(file.toUtf8().constData(), O_WRONLY | O_CLOEXEC);
        const bool written = descriptor >= 0 && ::pwrite(descriptor, "X", 1, 0) == 1;
        return ::close(descriptor) == 0 && written;
    };
    const auto cut = [](const QString& file) { return ::truncate(file.toUtf8().constData(), 32768) == 0; };
    // A source was built into the image before it changed; Burn ISO's own image file changes while it is burnt.
    const QString sourceChanged = ChangedSourceText(source);
    const QString imageChanged = "The image file " + image + " changed during the burn";
    const struct {
        const char* Name;
        TNode Action;
        QString File;
        std::function<bool(const QString&)> Change; ///< At the first read of the file
        QString Said;
    } cases[] = {
        {"Create ISO", create, source, rewrite, sourceChanged},
        {"the same with UDF", create.Set("UDFFS", true), source, rewrite, sourceChanged},
        {"Burn CD/DVD", burn, source, rewrite, sourceChanged},
        {"the same with UDF", burn.Set("UDFFS", true), source, rewrite, sourceChanged},
        {"Burn ISO", burnISO, image, rewrite, imageChanged},
        {"Burn ISO with its image cut short", burnISO, image, cut, imageChanged},
    };
    for (const auto& test : cases) {
        folder.Write("src/a.txt", "four");
        In(folder, "cp kept.iso made.iso && rm -f disc.iso new.iso");
        std::atomic<bool> changed = false;
        const THeldCall hold(test.File, THeldCall::Read, [&] { changed = test.Change(test.File); });
        const auto run = RunActions(test.Action);
        ASSERT_TRUE(changed) << test.Name;
        EXPECT_THAT(run, FailsWith(test.Said)) << test.Name;
        EXPECT_THAT(run.Log(), Not(HasText("Missing:"))) << test.Name;
        EXPECT_FALSE(folder.Exists("new.iso")) << test.Name;
    }
}

} // namespace
} // namespace Quillax::Test
