#pragma once

#include "PlugIns/FileAndMiscPackage/Files/CustomCopyFilesAction.h"

namespace Quillax {

/// It never recurses, and once begun it cannot be terminated.
class TMoveFilesAction : public TCustomCopyFilesAction {
    QUILLAX_CLASS(TMoveFilesAction, TCustomCopyFilesAction);

public:
    TMoveFilesAction() : Inherited(TTransfer::Move) {}

protected:
    void DoCopyMove(const TPath& source, const TPath& target, TExisting existing, TTransferProgress& progress) override;
};

} // namespace Quillax
