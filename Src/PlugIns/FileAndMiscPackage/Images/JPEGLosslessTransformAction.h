#pragma once

#include "PlugIns/FileAndMiscPackage/Images/ImageFilesAction.h"
#include "PlugIns/FileAndMiscPackage/Images/ImageKit.h"

namespace Quillax {

/// Transforms in memory and then writes once, so a failure leaves every file as it was.
class TJQJPEGLosslessTransformAction : public TImageFilesAction {
    QUILLAX_CLASS(TJQJPEGLosslessTransformAction, TJQAction);

public:
    TJpegTransform Transform = TJpegTransform::jptExifAuto;

    QString GetFormattedDescription() const override;

protected:
    bool ProcessFile(const TPath& file, const TPath& baseFolder) override;

private:
    bool WriteCopy(const TPath& file, const TPath& target, const std::optional<QByteArray>& transformed);
};

} // namespace Quillax
