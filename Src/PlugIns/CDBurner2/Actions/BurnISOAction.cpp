/*
 * Writes an existing ISO file to the disc without building an image. DoAction expands the file
 * name, makes sure that the file exists and opens, and only then asks about the disc, so a bad
 * path fails before the media check. The burn itself runs in a callback given to BurnAndFinish.
 */
#include "PlugIns/CDBurner2/Actions/BurnISOAction.h"

#include "Platform/Files/OSError.h"
#include "Platform/Files/Stream.h"

namespace Quillax {

void TJQCDBurnISOAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.burner.burniso").ActionName("Burn ISO Image").Help(2150, "Plugins/BurnISO.html");
    type.Group("Burn ISO");
    DescribeBurner(type, "The alias of the CD/DVD Burner, see the CD Burner options");
    type.Property("CloseDisc", &Self::CloseDisc)
        .Caption("Close Disc")
        .Help("Closes the disc after writing - this prevents further session being added");
    type.Property("TestWrite", &Self::TestWrite)
        .Caption("Test Write")
        .Help("Simulates the write process - the laser is not turned on to burn to the disc.  Useful for testing.");
    type.Property("EjectAfter", &Self::EjectAfter)
        .Caption("Eject After Burn")
        .Help("Ejects the CD after writing has finished");
    type.Property("ISOFile", &Self::ISOFile).Caption("ISO Filename").Help("The filename of the ISO image to burn");
    type.Property("BurnVerificationLevel", &Self::BurnVerificationLevel);
}

QString TJQCDBurnISOAction::GetFormattedDescription() const
{
    return GetActionName() + " [ " + CDBurner + " - " + ISOFile + " ]";
}

bool TJQCDBurnISOAction::Validate(TJQActionValidationError& errors)
{
    const bool valid = Inherited::Validate(errors);
    // Require comes before && so that it runs even when the inherited checks have failed; the
    // other way round, short-circuiting would leave a missing ISO file unreported.
    return errors.Require(ISOFile, "ISO File", "A ISO file has not been selected") && valid;
}

void TJQCDBurnISOAction::StopSignalled()
{
    Inherited::StopSignalled();
    StopWorking();
}

void TJQCDBurnISOAction::TerminateAction()
{
    Inherited::TerminateAction();
    StopWorking();
}

bool TJQCDBurnISOAction::DoAction()
{
    SendProgress({}, 0);
    QString isoFile;
    if (!TryExpandExpression("ISO File", ISOFile, isoFile, false))
        return false;
    const TPath file(isoFile);
    if (!FileExists(file))
        return Fail("ISO file not found: " + isoFile);
    try {
        // A trial whose result is dropped: it turns a file that cannot be opened into a message
        // with the system's reason. The burn opens the path again itself.
        OpenFileWithoutWaiting(file);
    } catch (const EOSError& error) {
        return Fail("Unable to open iso file : " + isoFile + "\r\n" + error.Reason());
    }
    if (!ReportMedia())
        return false;
    return BurnAndFinish(int(BurnVerificationLevel),
                         [&](const TBurnOptions& options, const TDiscProgressEvent& progress) {
                             // Takes the path, not a stream, since a verified burn opens the file
                             // a second time to compare it with the disc.
                             return Drive().BurnImageFile(file, options, progress);
                         });
}

} // namespace Quillax
