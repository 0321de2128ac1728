#pragma once

#include "Core/Actions/FileSets/FileSetBaseAction.h"

namespace Quillax {

/// Finds the files of a file set anew.
class TJQFileSetRefreshAction : public TFileSetBaseAction {
    QUILLAX_CLASS(TJQFileSetRefreshAction, TFileSetBaseAction);

protected:
    bool DoFileSetOperation(IJQFileSet& fileSet) override;
};

} // namespace Quillax
