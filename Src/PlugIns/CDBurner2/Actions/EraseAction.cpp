/*
 * Erases the disc in the drive and shows progress until the drive is done. The action marks itself
 * as one that cannot be terminated, and its progress callback returns true each time, so it never
 * asks the drive to cancel.
 */
#include "PlugIns/CDBurner2/Actions/EraseAction.h"

#include <cmath>

namespace Quillax {

void TJQCDEraseCDRWAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.cd-dvd.erase").ActionName("Erase CD/DVD RW disc").Help(2170, "Plugins/EraseCDRW.html");
    type.Group("Erase CDRW");
    // Stored, but an erase never ejects.
    type.Property("EjectAfter", &Self::EjectAfter);
    DescribeBurner(type, BurnerHelp);
    type.Property("QuickErase", &Self::QuickErase)
        .Caption("Quick Erase")
        .Help("Quick erase will erase the media quickly i.e., data is still on the media, just the File and Directory "
              "descriptor information is deleted.");
}

TJQCDEraseCDRWAction::TJQCDEraseCDRWAction()
{
    SetCanTerminate(false);
}

QString TJQCDEraseCDRWAction::GetFormattedDescription() const
{
    return GetActionName() + " [ " + CDBurner + " ]";
}

void TJQCDEraseCDRWAction::TerminateAction()
{
    Inherited::TerminateAction();
    LogInfo("Waiting to abort...");
}

bool TJQCDEraseCDRWAction::DoAction()
{
    if (!ReportMedia())
        return false;
    LogInfo("Erasing...");
    // Erase takes a flag for a full erase, the opposite of QuickErase, so the default passes
    // false.
    Drive().Erase(!QuickErase, [this](const TDiscProgress& progress) {
        // A Total of 0 gives 0 percent instead of a division by zero; 1 of 8 is 12.5 and rounds to
        // 13.
        const int percent = progress.Total > 0 && progress.Done > 0
                                ? int(std::lround(double(progress.Done) / double(progress.Total) * 100))
                                : 0;
        SendProgress("Erasing..", percent);
        return true;
    });
    // Reached only when Erase returns; an exception from it is not caught here.
    return Succeed("Erasing done.");
}

} // namespace Quillax
