/*
 * Declares the image manipulation action, its settings and the steps it takes for each file. The
 * base class chooses the files and prepares their destinations; this class supplies the work on
 * one image, from decoding to saving.
 */
#pragma once

#include "PlugIns/FileAndMiscPackage/Images/ImageFilesAction.h"
#include "PlugIns/FileAndMiscPackage/Images/ImageKit.h"

namespace Quillax {

// The order matters: `ExtensionOf` uses the value as an index.
QUILLAX_ENUM(TOutputFormat, ofNoChange, ofGIF, ofJPG, ofBMP, ofPNG, ofPDF, ofTIF);
QUILLAX_ENUM(TImageResize, NoResize, PixelResize, PercentageResize);
QUILLAX_ENUM(TResizeWhen, ResizeAlways, ResizeWhenTooBig, ResizeWhenTooSmall);
/// The rotations are clockwise.
QUILLAX_ENUM(TRotateType, NoRotate, Rotate90, Rotate180, Rotate270, FreeRotate, AutoRotate);

/// Mirrors, flips, rotates, resizes and converts, in that order.
class TJQImagesAction : public TImageFilesAction {
    QUILLAX_CLASS(TJQImagesAction, TJQAction);

public:
    TJQImagesAction();

    TOutputFormat OutputFormat = TOutputFormat::ofNoChange;
    TImageResize ResizeImage = TImageResize::NoResize;
    TResizeWhen ResizeWhen = TResizeWhen::ResizeAlways; ///< Only for a size in pixels.
    int ResizePixelWidth = 640;                         ///< Either side may be `IImage::Computed`.
    // Gives way to the computed height when `MaintainAspectRatio` is on and a width is set, but
    // `NeedsPixelResize` still compares against it.
    int ResizePixelHeight = 480;
    int ResizePercent = 100;
    TResampleFilter ResizeAlgorithm = TResampleFilter::rfBilinear;
    bool MaintainAspectRatio = true;
    TRotateType RotateImage = TRotateType::NoRotate;
    // Clockwise degrees, used for `FreeRotate`; a negative angle turns the other way.
    int CustomRotate = 0;
    bool MirrorImage = false;
    bool FlipImage = false;
    bool DetailedOutput = false;

    QString GetFormattedDescription() const override;

protected:
    bool ProcessFile(const TPath& file, const TPath& baseFolder) override;
    bool AnnouncesFileSet() const override { return DetailedOutput; }

private:
    // Success without bytes means that the result is already in another file; success with bytes
    // means that the source is still to be replaced.
    struct TSaving {
        bool Succeeded = false;
        std::optional<QByteArray> OverSource; ///< The bytes that go in place of the source.
    };

    void Process(IImage& image);
    void Rotate(IImage& image);
    void SetUpright(IImage& image);
    void Resize(IImage& image);
    bool NeedsPixelResize(QSize size);
    TSaving Save(const IImage& image, const TPath& file, const TPath& baseFolder);
    void LogDetail(const QString& text, TStatusTag tag = TStatusTag::Success);

    int ClockwiseDegrees() const;
    QStringList OperationTexts() const;
};

} // namespace Quillax
