/*
 * Builds a disc image from the action's files and burns it in one run. DoAction fills one
 * parameter set from the properties, checks the disc, builds the image for that drive and hands
 * BurnAndFinish a callback that does the writing. A step that fails ends the run with false, so no
 * burn starts unless the image has been built.
 */
#include "PlugIns/CDBurner2/Actions/BurnCDAction.h"

#include "PlugIns/CDBurner2/Options/CDOptions.h"

namespace Quillax {

void TJQCDBurnCDAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.burner.burn").ActionName("Burn CD/DVD").Help(2130, "Plugins/BurnCD.html");
    type.Group("Burn CD/DVD");
    DescribeFileList(type);
    DescribeBurner(type, BurnerHelp);
    type.Property("CloseDisc", &Self::CloseDisc)
        .Caption("Close Disc")
        .Help("Closes the disc after writing - this prevents further session being added");
    type.Property("TestWrite", &Self::TestWrite)
        .Caption("Test Write")
        .Help("Simulates the write process - the laser is not turned on to burn to the disc.  Useful for testing.");
    DescribeJoliet(type);
    type.Property("UDFFS", &Self::UDFFS);
    type.Property("EjectAfter", &Self::EjectAfter)
        .Caption("Eject After Burn")
        .Help("Ejects the CD after writing has finished");
    DescribeVolumeLabel(type);
    type.Property("ImportSession", &Self::ImportSession)
        .Caption("Import Session")
        .Help("Import the previous session on the disc if it exists");
    DescribeImageOptions(type, &Self::MaxImageSize);
    type.Property("BurnVerificationLevel", &Self::BurnVerificationLevel);
    type.Property("PreserveFileDateTime", &Self::PreserveFileDateTime);
}

TJQCDBurnCDAction::TJQCDBurnCDAction() : MaxImageSize(DefaultMaxImageSize()) {}

QString TJQCDBurnCDAction::GetFormattedDescription() const
{
    const QString fileSet = UseFileSet ? " - ( FileSet : " + FileSetName + " )" : QString();
    return GetActionName() + " [ " + CDBurner + fileSet + " ]";
}

bool TJQCDBurnCDAction::DoAction()
{
    SendProgress({}, 0);
    TCreateFileSystemParams params;
    if (!FillParams(params, MaxImageSize))
        return false;
    if (!ReportMedia())
        return false;
    // Read only once ReportMedia has passed. A blank disc has no session to import, so with
    // ImportSession on it still gives true && !true = false, and the burn goes on as a first
    // session.
    const bool blank = Drive().Media().Blank;
    params.Drive = &Drive();
    params.ImportSessions = ImportSession && !blank;
    // ISO 9660 stays in beside UDF here; JolietFS alone gives fsISO9660 | fsJoliet.
    params.FileSystems = fsISO9660 | (JolietFS ? fsJoliet : 0) | (UDFFS ? fsUDF : 0);
    if (!BuildImage(params))
        return false;
    // Reached through params, which must outlive the callback below, since that holds only a
    // reference.
    IDiscImage& image = *params.Image;
    return BurnAndFinish(int(BurnVerificationLevel),
                         [&](const TBurnOptions& options, const TDiscProgressEvent& progress) {
                             return Drive().Burn(image, options, progress);
                         });
}

} // namespace Quillax
