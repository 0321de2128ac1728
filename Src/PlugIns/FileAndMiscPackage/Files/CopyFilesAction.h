#pragma once

#include "PlugIns/FileAndMiscPackage/Files/CustomCopyFilesAction.h"

namespace Quillax {

class TCopyFilesAction : public TCustomCopyFilesAction {
    QUILLAX_CLASS(TCopyFilesAction, TCustomCopyFilesAction);

public:
    TCopyFilesAction() : Inherited(TTransfer::Copy) {}

protected:
    void DoCopyMove(const TPath& source, const TPath& target, TExisting existing, TTransferProgress& progress) override;
};

} // namespace Quillax
