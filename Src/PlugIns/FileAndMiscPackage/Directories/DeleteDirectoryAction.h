#pragma once

#include "Platform/Files/FileOperations.h"
#include "PlugIns/FileAndMiscPackage/Directories/FileOrDirectoryAction.h"

namespace Quillax {

class TDeleteDirectoryAction : public TFileOrDirectoryAction {
    QUILLAX_CLASS(TDeleteDirectoryAction, TFileOrDirectoryAction);

public:
    bool DeleteTree = false;
    bool DeleteReadOnly = false;
    bool DeleteHidden = false; ///< Being hidden protects no folder, so this changes nothing.
    bool LogDeletedFiles = false;
    bool EnableDelay = false;
    bool FailIfNoDirectory = false;

    QString GetFormattedDescription() const override;

protected:
    bool Execute() override;

private:
    TReadOnly ReadOnlyRule() const { return DeleteReadOnly ? TReadOnly::Ignore : TReadOnly::Refuse; }
    void DelTree(const TPath& folder);
    void RemoveFolder(const TPath& folder);
};

} // namespace Quillax
