/*
 * Runs a disc action from alias to verdict: Execute has InitBurner turn the alias into an open
 * drive, hands over to the derived DoAction and releases the drive however that ends. An action
 * that burns passes its write to BurnAndFinish, which hears of progress through WriteProgress and
 * closes with FinishWrite. FAborting links the steps: StopWorking sets it, WriteProgress answers
 * the write with it, and the end of the burn chooses its verdict by it.
 */
#include "PlugIns/CDBurner2/Base/BurnerBaseAction.h"

#include "PlugIns/CDBurner2/Base/BurnerAddress.h"
#include "PlugIns/CDBurner2/Base/DiscTexts.h"
#include "PlugIns/CDBurner2/Options/CDOptions.h"
#include "Platform/System/Backend.h"
#include "Platform/Base/Exception.h"

#include <cmath>

namespace Quillax {

void TJQCDBurnerBaseAction::Describe(TClassBuilder<Self>&) {}

TJQCDBurnerBaseAction::TJQCDBurnerBaseAction()
{
    SetCanTerminate(true);
}

QStringList TJQCDBurnerBaseAction::GetReadOnlyProperties() const
{
    return Inherited::GetReadOnlyProperties() << u"CDBurner"_s;
}

bool TJQCDBurnerBaseAction::Execute()
{
    if (!InitBurner())
        return false;
    // A destructor does the release, so that the drive is let go on a return and on an exception
    // out of DoAction alike.
    struct TRelease {
        TJQCDBurnerBaseAction& Action;
        ~TRelease() { Action.DoneWithBurner(); }
    } release{*this};
    // A stop from an earlier run of the action is forgotten, one that came before this run's work is not.
    FAborting = IsInterrupted();
    return DoAction();
}

bool TJQCDBurnerBaseAction::InitBurner()
{
    if (!UseDrive())
        return true;
    // On failure the answer is itself the error text, so it is tested before it is parsed as
    // address and product.
    FBurnerText = AliasToBurner(CDBurner);
    if (IsBurnerError(FBurnerText))
        return Fail(FBurnerText);
    const auto burner = TBurnerText::Parse(FBurnerText);
    if (!burner)
        return Fail("Error : invalid Burner Alias format - please redefine your alias");
    try {
        FDrive = OpenDrive(burner->Address, burner->ProductId);
    } catch (const EBackendUnavailable& error) {
        LogError(MessageOf(error));
        return Fail("Error creating IMAPI2 objects - check the help for info on IMAP2 support!");
    }
    if (!FDrive)
        return Fail("Unabled to match Burner Alias : [" + CDBurner +
                    "] to a burner on this machine! Check your configured burner aliases in the options.");
    LogInfo("Using burner [" + FBurnerText + "]");
    return true;
}

// Null stands for an address that is not accepted, a drive that does not open and another product
// at the address; InitBurner has one message for all three. Exceptions other than EDiscError pass
// on to it.
std::unique_ptr<IDiscDrive> TJQCDBurnerBaseAction::OpenDrive(const QString& address, const QString& productId)
{
    if (!IsAcceptedDriveAddress(address))
        return nullptr;
    IDiscKit& kit = DiscKit();
    std::unique_ptr<IDiscDrive> drive;
    try {
        drive = kit.OpenDrive(address);
    } catch (const EDiscError& error) {
        LogDebug(MessageOf(error));
        return nullptr;
    }
    // The address is equal by construction, so the product decides: an address that now belongs to
    // another drive is refused, and that drive goes with the local pointer.
    const TBurnerText wanted{address, productId};
    return wanted.Matches(address, drive->ProductId()) ? std::move(drive) : nullptr;
}

void TJQCDBurnerBaseAction::StopWorking()
{
    // exchange returns the old value, so of two stops, even from two threads, one logs.
    if (!FAborting.exchange(true))
        LogInfo("Waiting to abort...");
}

bool TJQCDBurnerBaseAction::ReportMedia()
{
    if (!Drive().IsRecorder())
        return Fail("Selected recorder is not supported by IMAPI2!");
    const TMediaInfo media = Drive().Media();
    if (!media.Present || !media.Supported)
        return Fail("No supported media loaded in drive!");
    LogInfo("Media in drive is : [" + GetMediaTypeString(media.MediaType) + "]");
    return true;
}

TBurnOptions TJQCDBurnerBaseAction::BurnOptions(int verificationLevel) const
{
    TBurnOptions options;
    options.CloseDisc = CloseDisc;
    // Clamped first because the cast checks nothing: 5 becomes 2 and -1 becomes 0.
    options.Verification = TVerification(std::clamp(verificationLevel, 0, 2));
    return options;
}

bool TJQCDBurnerBaseAction::WriteProgress(const TDiscProgress& progress)
{
    if (FAborting) {
        LogWarning("Aborting burn");
        return false;
    }
    // 2 of 3 gives 67; a total of 0 gives 0 instead of a division by zero.
    const int percent = progress.Total > 0 && progress.Done > 0
                            ? int(std::lround(double(progress.Done) / double(progress.Total) * 100))
                            : 0;
    // The step before a write is the verification's too, so that the write's first step is told; the
    // verification's first report is told as well.
    const bool startsVerifying = progress.Action == DiscSteps::Verifying && !FVerifying;
    FVerifying |= startsVerifying;
    const bool changed = progress.Action != FLastWriteAction || startsVerifying;
    const QString step = FormatDataWriteActionToString(progress.Action);
    // Many small writes within one percent and one step send nothing.
    if (percent != FLastPercent || changed)
        SendProgress(step, percent);
    FLastPercent = percent;
    if (changed) {
        LogInfo("STATUS : " + step);
        FLastWriteAction = progress.Action;
    }
    return true;
}

bool TJQCDBurnerBaseAction::BurnAndFinish(int verificationLevel, const TBurnWork& write)
{
    // Reset for each burn: an FVerifying left true by an earlier run would turn a write error into
    // a failed verification.
    FLastWriteAction = StepBeforeWrite;
    FLastPercent = 0;
    FVerifying = false;
    SendProgress("Starting Burn...", 0);
    LogInfo("Starting Burn....");
    if (TestWrite) {
        LogInfo("Test Write mode active.. not actually burning.");
        if (FAborting)
            return Fail("Aborted.");
        return FinishWrite({}, false);
    }
    const TBurnOptions options = BurnOptions(verificationLevel);
    bool verified = false;
    try {
        verified = write(options, [this](const TDiscProgress& progress) { return WriteProgress(progress); });
    } catch (const EDiscError& error) {
        // The session is complete by then, whatever came of the check.
        if (FVerifying)
            return Fail("Verification failed : " + error.Message());
        // A failure during the writing itself. After a stop it is taken as the stop's result: the
        // error is still logged, but the verdict is "Aborted."
        if (!FAborting)
            return Fail("Error burning : " + error.Message());
        LogError("Error burning : " + error.Message());
        LogWarning("The burn was stopped before its session was closed.");
        return Fail("Aborted.");
    }
    return FinishWrite(options, verified);
}

bool TJQCDBurnerBaseAction::FinishWrite(const TBurnOptions& options, bool verified)
{
    if (verified)
        LogInfo("Verification passed.");
    if (FAborting) {
        // The drive wrote all of the session and closed it: it is no failure of the burn's, and the stop has the
        // say as it has after any action.
        LogWarning("The session was completed before the stop.");
        if (options.Verification != TVerification::None && !verified)
            LogWarning("The session was not verified.");
        return true;
    }
    SendProgress("Burn successful.", 100);
    LogSuccess("Burn successful.");
    // Wait comes second, so there is no pause without an eject. When it returns false the disc
    // stays in and the burn still counts as successful.
    if (EjectAfter && Wait(TMilliseconds(2000))) {
        LogInfo("Ejecting media...");
        Drive().Eject();
        LogSuccess("Media Ejected.");
    }
    return true;
}

bool TJQCDBurnerBaseAction::Validate(TJQActionValidationError& errors)
{
    // The base check runs first and `valid` is asked last, so that a failure of either check does
    // not keep the other from reporting its own.
    const bool valid = Inherited::Validate(errors);
    return (!UseDrive() || errors.Require(CDBurner, "CD/DVD Burner", "A CD/DVD Burner has not been selected")) && valid;
}

} // namespace Quillax
