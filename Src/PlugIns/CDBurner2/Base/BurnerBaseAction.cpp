#include "PlugIns/CDBurner2/Base/BurnerBaseAction.h"

#include "PlugIns/CDBurner2/Base/BurnerAddress.h"
#include "PlugIns/CDBurner2/Options/CDOptions.h"
#include "Platform/System/Backend.h"
#include "Platform/Base/Exception.h"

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
    struct TRelease {
        TJQCDBurnerBaseAction& Action;
        ~TRelease() { Action.DoneWithBurner(); }
    } release{*this};
    return DoAction();
}

bool TJQCDBurnerBaseAction::InitBurner()
{
    if (!UseDrive())
        return true;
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
    const TBurnerText wanted{address, productId};
    return wanted.Matches(address, drive->ProductId()) ? std::move(drive) : nullptr;
}

void TJQCDBurnerBaseAction::RequireBurner(TJQActionValidationError& errors) const
{
    errors.Require(CDBurner, "CD/DVD Burner", "A CD/DVD Burner has not been selected");
}

} // namespace Quillax
