/*
 * Removes a whole section from an existing INI file. Execute expands and checks both settings
 * before it touches the file, and reports an error from the erasure itself as a failed write.
 */
#include "PlugIns/FileAndMiscPackage/Ini/EraseIniFileSectionAction.h"

#include "Platform/Files/FileStatus.h"
#include "Platform/Storage/IniFile.h"

namespace Quillax {

void TEraseIniFileSectionAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.ini.erasesection").ActionName("Erase Ini File Section");
}

bool TEraseIniFileSectionAction::Execute()
{
    const TPath file = ExpandIniFile(CannotWriteFile);
    const QString section = ExpandSection(CannotWriteSection);
    // A missing file is a failure here, not a section that is already gone.
    if (!FileExists(file))
        return Fail("File does not Exist!");
    CheckWritable(file);

    LogInfo("Writing to IniFile: " + file.Shown() + " - Erasing Section : " + section);
    try {
        TIniFile(file).EraseSection(section);
    } catch (const std::exception& error) {
        return Fail(CannotWriteFile + file.Shown(), MessageOf(error));
    }
    return true;
}

} // namespace Quillax
