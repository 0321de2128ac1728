#pragma once

// Writes an image of files to an ISO file; needs no drive.

#include "PlugIns/CDBurner2/Base/ImageAction.h"

namespace Quillax {

class TStream;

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
    /// False after logging why; the file then holds what it held before.
    bool WriteImage(TCreateFileSystemParams& params, const TPath& output);
    /// The blocks copied, until the stream ends or the action is stopped. Raises when a side fails.
    std::int64_t CopyBlocks(IImageStream& stream, TStream& output);
};

} // namespace Quillax
