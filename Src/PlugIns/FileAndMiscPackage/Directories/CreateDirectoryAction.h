#pragma once

#include "Platform/Files/Path.h"
#include "PlugIns/FileAndMiscPackage/Directories/FileOrDirectoryAction.h"

namespace Quillax {

class TCreateDirectoryAction : public TFileOrDirectoryAction {
    QUILLAX_CLASS(TCreateDirectoryAction, TFileOrDirectoryAction);

protected:
    bool Execute() override;

private:
    bool CreateFolder(const TPath& folder);
};

} // namespace Quillax
