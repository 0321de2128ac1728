/*
 * Adds the switches that only the plain copy has: what is copied along with each file, which
 * attributes are set or cleared, and the FAT and restartable modes. They follow everything that
 * the inherited command line holds.
 */
#include "PlugIns/FileAndMiscPackage/CopyTools/RobocopyCopyAction.h"

namespace Quillax {

namespace {

QString LettersOf(TRobocopyCFSet flags)
{
    // One letter for each value of TRobocopyCopyFlags, in the order of the ordinals. The default
    // set of data, attributes and timestamps gives "DAT".
    constexpr QStringView Letters = u"DATSOU";
    QString text;
    for (int ordinal = 0; ordinal < Letters.size(); ++ordinal)
        if (flags.Contains(TRobocopyCopyFlags(ordinal)))
            text += Letters[ordinal];
    return text;
}

} // namespace

void TJQRobocopyCopyAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.robocopy.copy").ActionName("Robocopy").Help(3252, "Plugins/RobocopyCopy.html");
    type.Property("CopyFlags", &Self::CopyFlags).TypeName("TRobocopyCFSet");
    type.Property("SetAttribInCopiedFiles", &Self::SetAttribInCopiedFiles).TypeName("TRobocopyAttribSet");
    type.Property("TurnOffAttribInCopiedFiles", &Self::TurnOffAttribInCopiedFiles).TypeName("TRobocopyAttribSet");
    type.Property("FATFileNames", &Self::FATFileNames);
    type.Property("FATFileTimes", &Self::FATFileTimes);
    type.Property("RestartableMode", &Self::RestartableMode);
}

bool TJQRobocopyCopyAction::GetCommandLine(TCommandLine& commandLine)
{
    Inherited::GetCommandLine(commandLine);
    commandLine.AddArgument("/COPY:", LettersOf(CopyFlags));
    // These sets hold only the first six attributes, whose ordinals fit the same letter table.
    // Read-only and hidden are bits 1 + 16 = 17 and give "/A+:R" and "/A+:H".
    AddAttributes(commandLine, "/A+:", SetAttribInCopiedFiles.Bits());
    AddAttributes(commandLine, "/A-:", TurnOffAttribInCopiedFiles.Bits());
    AddSwitches(commandLine, {{"/FFT", FATFileTimes}, {"/FAT", FATFileNames}, {"/Z", RestartableMode}});
    return true;
}

} // namespace Quillax
