#include "PlugIns/FileAndMiscPackage/Design/Registration.h"

#include "Core/Application/PackageEntry.h"

QUILLAX_PACKAGE_DESIGN(context)
{
    using namespace Quillax;

    // Files and folders
    RegisterDirectoriesDesign();
    RegisterFileContentDesign();
    RegisterFileIteratorsDesign();
    RegisterFileStatusDesign();
    RegisterFileTransferDesign();

    // Programs, copy tools, the system and the registry
    RegisterProgramsDesign();
    RegisterRegistryDesign();
    RegisterRobocopyDesign();
    RegisterSystemDesign();
    RegisterXCopyDesign();

    // Text, INI files and variables
    RegisterIniDesign();
    RegisterListIteratorDesign();
    RegisterTextFileDesign();
    RegisterTextSearchDesign();
    RegisterVariablesDesign();

    // Images, checksums, dates and the rest
    RegisterChecksumsDesign();
    RegisterDatesDesign();
    RegisterImagesDesign();
    RegisterMiscDesign();
}
