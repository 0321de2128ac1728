#pragma once

// What the disc actions share: the alias of the drive that they use, which becomes an open drive before the
// action's work and is released after it, and the lock that keeps two of them from running at once.

#include "Core/ActionBase/Action.h"
#include "PlugIns/CDBurner2/Base/DiscTexts.h"
#include "PlugIns/CDBurner2/DiscKit.h"
#include "Platform/Text/StringList.h"

#include <atomic>

namespace Quillax {

class TJQCDBurnerBaseAction : public TJQAction {
    QUILLAX_CLASS(TJQCDBurnerBaseAction, TJQAction);

public:
    TJQCDBurnerBaseAction();

    /// The burner alias. Each action publishes those of these that it uses.
    QString CDBurner;
    /// File-selection lines.
    TStrings FileListStr;
    bool CloseDisc = false;
    bool TestWrite = false;
    bool JolietFS = true;
    bool UDFFS = false;
    bool EjectAfter = false;

    const TStrings& GetFileListStr() const { return FileListStr; }
    void SetFileListStr(const TStrings& lines) { FileListStr = lines; }

    QString GetObjectLockID() const override { return u"DovorCDBurner"_s; }
    QStringList GetReadOnlyProperties() const override;

protected:
    bool Execute() override;
    /// Opens the drive of the alias; false after logging why.
    virtual bool InitBurner();
    /// The image action needs no drive.
    virtual bool UseDrive() const { return true; }
    virtual bool DoAction() = 0;
    void DoneWithBurner() { FDrive.reset(); }

    /// Only between `InitBurner` and `DoneWithBurner`.
    IDiscDrive& Drive() const { return *FDrive; }
    /// Published by the actions that have a burner.
    template <class T>
    static void DescribeBurner(TClassBuilder<T>& type, const QString& help)
    {
        type.Property("CDBurner", &T::CDBurner).Caption("CD/DVD Burner Alias").Help(help);
    }
    static constexpr char BurnerHelp[] = "The alias of the CD/DVD Burner, see the CD/DVD Burner options";

    /// Every action but the image action needs a burner.
    bool Validate(TJQActionValidationError& errors) override;

    /// Set by a stop, and before `DoAction` where the action has been stopped already; the image builder and the
    /// write ask it between their steps.
    std::atomic<bool> FAborting = false;
    /// For the actions that stop their work: sets `FAborting` and says so, the first time only.
    void StopWorking();

    /// Logs what the drive holds; false after logging that it cannot write or holds nothing that can be written.
    bool ReportMedia();
    /// The drive's work of a burn, with the action's options; true when the disc was verified.
    using TBurnWork = std::function<bool(const TBurnOptions&, const TDiscProgressEvent&)>;
    /// Writes through `write` (unless this is a test write) and ends as a burn does: with the verdict, that of its
    /// verification, and the eject that `EjectAfter` asks for.
    bool BurnAndFinish(int verificationLevel, const TBurnWork& write);

private:
    std::unique_ptr<IDiscDrive> OpenDrive(const QString& address, const QString& productId);

    bool WriteProgress(const TDiscProgress& progress);
    TBurnOptions BurnOptions(int verificationLevel) const;
    /// Once the write has been done: what came of its verification, and the verdict.
    bool FinishWrite(const TBurnOptions& options, bool verified);

    /// "Verifying" before a write, so that its first step is reported.
    static constexpr int StepBeforeWrite = DiscSteps::Verifying;

    std::unique_ptr<IDiscDrive> FDrive;
    int FLastWriteAction = StepBeforeWrite;
    int FLastPercent = 0;
    /// Whether the drive has begun to verify what it wrote.
    bool FVerifying = false;
    QString FBurnerText;
};

} // namespace Quillax
