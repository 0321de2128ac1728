#pragma once

#include "Core/Actions/FileSets/FileSetBaseAction.h"

namespace Quillax {

class TPath;

/// Deletes what a file set has found. Of a link it deletes the link, never what it leads to.
class TJQFileSetDeleteAction : public TFileSetBaseAction {
    QUILLAX_CLASS(TJQFileSetDeleteAction, TFileSetBaseAction);

public:
    bool IgnoreDeleteFailures = false;
    bool LogEachFileDelete = false;
    /// Folders in the set go with all that they hold.
    bool PurgeFolders = false;

protected:
    bool DoFileSetOperation(IJQFileSet& fileSet) override;

private:
    /// These raise `EOSError`, and count the files that they have deleted.
    void Delete(const TPath& path, int& count);
    void Purge(const TPath& folder, int& count);
    void LogEach(const QString& text);
};

} // namespace Quillax
