#pragma once

// Writes an image of files to an ISO file; needs no drive.

#include "PlugIns/CDBurner2/Base/ImageAction.h"

namespace Quillax {

class TDescriptor;

class TJQCDCreateISOAction : public TJQCDImageAction {
    QUILLAX_CLASS(TJQCDCreateISOAction, TJQCDImageAction);

public:
    TJQCDCreateISOAction();

    QString ISOFile;
    int MaxImageSize;

    QString GetFormattedDescription() const override;

protected:
    bool Validate(TJQActionValidationError& errors) override;
    bool UseDrive() const override { return false; }
    bool DoAction() override;

private:
    /// False after logging why; the file keeps what was written.
    bool WriteImage(TCreateFileSystemParams& params, const TPath& output);
    bool CopyBlocks(IImageStream& stream, int output, std::int64_t& blocks, QString& failure);
};

} // namespace Quillax
