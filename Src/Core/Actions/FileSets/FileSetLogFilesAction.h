#pragma once

#include "Core/Actions/FileSets/FileSetBaseAction.h"

namespace Quillax {

class TJQFileSetLogFilesAction : public TFileSetBaseAction {
    QUILLAX_CLASS(TJQFileSetLogFilesAction, TFileSetBaseAction);

protected:
    bool DoFileSetOperation(IJQFileSet& fileSet) override;
};

} // namespace Quillax
