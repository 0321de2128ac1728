#pragma once

// Each family of actions registers its own pages and property editors.

#include "Core/ActionBase/ActionService.h"
#include "Core/Design/RegisterPages.h"

namespace Quillax {

template <class TAction, class TEditor>
void RegisterEditor(const QString& propertyName)
{
    ActionService()->RegisterPropertyEditor<TAction, TEditor>(propertyName);
}

// Files and folders
void RegisterDirectoriesDesign();
void RegisterFileContentDesign();
void RegisterFileIteratorsDesign();
void RegisterFileStatusDesign();
void RegisterFileTransferDesign();

// Programs, copy tools, the system and the registry
void RegisterProgramsDesign();
void RegisterRegistryDesign();
void RegisterRobocopyDesign();
void RegisterSystemDesign();
void RegisterXCopyDesign();

// Text, INI files and variables
void RegisterIniDesign();
void RegisterListIteratorDesign();
void RegisterTextFileDesign();
void RegisterTextSearchDesign();
void RegisterVariablesDesign();

// Images, checksums, dates and the rest
void RegisterChecksumsDesign();
void RegisterDatesDesign();
void RegisterImagesDesign();
void RegisterMiscDesign();

} // namespace Quillax
