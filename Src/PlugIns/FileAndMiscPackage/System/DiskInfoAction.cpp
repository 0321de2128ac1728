#include "PlugIns/FileAndMiscPackage/System/DiskInfoAction.h"

#include "Platform/Files/DiskSpace.h"
#include "Platform/Files/OSError.h"
#include "Platform/Text/Format.h"
#include "PlugIns/FileAndMiscPackage/Common/Secrets.h"

namespace Quillax {

void TDiskInfoAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.disk.freespace").ActionName("Get Disk Free Space").Keywords("Drive");
    type.Help(1570, "Plugins/DiskFreeSpace.html");
    type.Property("Drive", &Self::Drive);
    type.Property("JQVariable", &Self::JQVariable)
        .Help("Name of the Variable to set with the value of the disk free space")
        .Required("Variable", "The Variable to save the disk free space to has not been set");
    type.Group("Drive");
    type.Property("Drive")
        .Caption("Drive Letter")
        .Help("The Drive Letter to query for disk free space (just the letter, without a colon)");
    type.Property("DriveVariable", &Self::DriveVariable).Caption("Drive Variable");
    type.Property("DriveFromVariable", &Self::DriveFromVariable).Caption("Get Drive From Variable");
    type.Group("Variable").Property("JQVariable").Caption("Variable To Set");
}

QString TDiskInfoAction::GetFormattedDescription() const
{
    return DriveFromVariable ? Format("%s [ Drive %%%s%% ]", GetActionName(), DriveVariable)
                             : Format("%s [ Drive %s: ]", GetActionName(), QString(Drive));
}

bool TDiskInfoAction::Validate(TJQActionValidationError& errors)
{
    const bool hasDrive = errors.Check(!Drive.isNull(), "Drive Letter", "The Drive to check has not been set");
    return Inherited::Validate(errors) && hasDrive;
}

bool TDiskInfoAction::Execute()
{
    ExpandRequired("Variable name", JQVariable);
    const QString drive = ChooseDrive();
    const bool isPath = DriveFromVariable && drive.startsWith(u'/');
    LogInfo("Getting free space on drive " + ShownDrive(drive) + ':');
    if (!IsVariableDefined(JQVariable))
        return Fail("Variable :" + JQVariable + " - is not defined!");
    if (!isPath && !SameText(drive, "C"))
        return Fail("Error getting drive info : -1");

    std::int64_t bytes = 0;
    try {
        bytes = DiskSpaceOf(isPath ? drive : u"/"_s).Available;
    } catch (const EOSError& error) {
        return Fail("Error getting drive info : " + error.Reason());
    }
    SetVariable(JQVariable, bytes);
    return Succeed(Format("Set Variable \"%s\" to \"%d\"", JQVariable, bytes));
}

QString TDiskInfoAction::ChooseDrive()
{
    if (!DriveFromVariable)
        return Drive;
    if (!IsVariableDefined(DriveVariable))
        throw EFailAction(Format("Drive variable not found : \"%s\"", DriveVariable));
    LogInfo(Format("Reading drive letter from variable \"%s\"", DriveVariable));
    const QString text = GetVariableAsString(DriveVariable);
    if (text.size() == 1 || text.startsWith(u'/'))
        return text;
    if (text.size() == 2 && text.endsWith(u':'))
        return text.first(1);
    throw EFailAction("Drive letter must be a single character: " + ShownDrive(text));
}

QString TDiskInfoAction::ShownDrive(const QString& drive) const
{
    return DriveFromVariable ? ShownFor(*this, DriveVariable, drive) : drive;
}

} // namespace Quillax
