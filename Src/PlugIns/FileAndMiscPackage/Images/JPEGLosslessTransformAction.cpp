/*
 * Applies a JPEG transform to one image per call, either a fixed one or the one that the image's
 * EXIF orientation calls for. ProcessFile obtains the target, lets Transformed compute the new
 * bytes in memory, and has them written only after that has worked. An in-place edit goes back
 * through EditFile, while WriteCopy creates a separate target, as a plain copy if no transform is
 * needed. The text in TChoice travels along with the result, so that the final message can tell
 * what was chosen.
 */
#include "PlugIns/FileAndMiscPackage/Images/JPEGLosslessTransformAction.h"

#include "Platform/Files/Copy.h"
#include "Platform/Files/OSError.h"
#include "Platform/Files/SafeReplace.h"
#include "PlugIns/FileAndMiscPackage/Images/ExifOrientation.h"

namespace Quillax {

namespace {

using enum TJpegTransform;

struct TChoice {
    std::optional<TJpegTransform> Transform;
    QString Text;
};

TChoice ChoiceForOrientation(int orientation)
{
    // The position in the list is the orientation value, so the order must not change: 1 needs no
    // transform, 6 selects jptRotate90 and 8 selects jptRotate270.
    static const QList<TChoice> corrections{{{}, "unknown (no orientation informaion in jpg file)"},
                                            {{}, "top left side - no rotation necessary"},
                                            {jptHorizFlip, "top right side - flip horizontal"},
                                            {jptRotate180, "bottom right side - rotate 180°"},
                                            {jptVertFlip, "bottom left side - flip vertical"},
                                            {jptTranspose, "top left side - transpose"},
                                            {jptRotate90, "top right side - rotate 90°"},
                                            {jptTransverse, "bottom right side - transverse"},
                                            {jptRotate270, "bottom left side - rotate 270°"}};
    // A value outside 0 to 8 yields a default TChoice, which has no transform and so leaves the
    // image alone.
    const TChoice correction = corrections.value(orientation);
    return {correction.Transform, "Auto EXIF transform: " + correction.Text};
}

TChoice Choose(TJpegTransform transform, const QByteArray& jpeg)
{
    static const QStringList texts{
        "flip horizontal (mirror)", "flip vertical", "transpose", "transverse transpose", "rotate 90 deg",
        "rotate 180 deg",           "rotate 270 deg"};
    if (transform == jptExifAuto)
        return ChoiceForOrientation(ExifOrientation(jpeg));
    // The texts must follow the order of the enumerators from jptHorizFlip on, which has index 0.
    // An index outside the list gives an empty text.
    return {transform, texts.value(int(transform) - int(jptHorizFlip))};
}

struct TTransformed {
    TChoice Choice;
    std::optional<QByteArray> Bytes; ///< None where the image stays as it is.
    bool HasLostOrientation = false;
};

TTransformed Transformed(TJpegTransform transform, const QByteArray& jpeg)
{
    TTransformed result{Choose(transform, jpeg)};
    if (result.Choice.Transform) {
        result.Bytes = ImageKit().TransformJpeg(jpeg, *result.Choice.Transform);
        // Only the automatic mode resets the orientation. The pixels are already turned by then,
        // so a viewer that obeys the old tag would turn them a second time.
        result.HasLostOrientation = transform == jptExifAuto && !ResetExifOrientation(*result.Bytes);
    }
    return result;
}

} // namespace

void TJQJPEGLosslessTransformAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.image.jpegtransform")
        .ActionName("JPEG Lossless Transform")
        .Keywords("JPG Rotate EXIF")
        .Help(6760, "Plugins/JPEGLosslessTransform.html");
    type.Property("InputImage", &Self::InputImage);
    type.Property("InputFilename", &Self::InputFilename);
    type.Property("InputFileset", &Self::InputFileset);
    type.Property("Transform", &Self::Transform);
    type.Property("OutputLocation", &Self::OutputLocation);
    type.Property("OutputDir", &Self::OutputDir);
    type.Property("OutputFilename", &Self::OutputFilename);
    type.Property("OutputPreserveDirs", &Self::OutputPreserveDirs);
    type.Property("FailIfFileExistsInDir", &Self::FailIfFileExistsInDir);
}

QString TJQJPEGLosslessTransformAction::GetFormattedDescription() const
{
    return GetActionName() + " [ " + InputFilename + " ]";
}

bool TJQJPEGLosslessTransformAction::ProcessFile(const TPath& file, const TPath& baseFolder)
{
    const auto target = PrepareOutput(file, baseFolder);
    if (!target)
        return false;

    // Kept outside the callback because the flag and the text are still needed once the edit is
    // over.
    std::optional<TTransformed> result;
    if (OutputLocation == TOutputLocation::EditInputImages) {
        // Under the file's lock, so that no other branch changes the image between reading and writing.
        EditFile(file, [&](const std::optional<QByteArray>& jpeg) {
            result = Transformed(Transform, jpeg ? *jpeg : ReadAllBytes(file)); // Which reports a missing file.
            return result->HasLostOrientation ? std::nullopt : result->Bytes;
        });
    } else {
        result = Transformed(Transform, ReadAllBytes(file));
    }
    // Must come before WriteCopy, so that a failed reset leaves no target behind.
    if (result->HasLostOrientation)
        return Fail("Error updating EXIF information: The transformed image has no orientation.");
    if (OutputLocation != TOutputLocation::EditInputImages && !WriteCopy(file, *target, result->Bytes))
        return false;
    return Succeed("Processed image: " + file.Shown() + ", " + result->Choice.Text);
}

bool TJQJPEGLosslessTransformAction::WriteCopy(const TPath& file, const TPath& target,
                                               const std::optional<QByteArray>& transformed)
{
    const TExisting existing = FailIfFileExistsInDir ? TExisting::Refuse : TExisting::Replace;
    try {
        // Two different paths can lead to the same file. Throwing inside the try block gives this
        // case the same report as a failed write.
        if (IsSameFile(file, target))
            throw EOSError(EBUSY);
        // The mask keeps the permission bits of the source and drops set-user-ID, set-group-ID and
        // sticky: 04755 becomes 0755.
        if (transformed)
            WriteAllBytes(target, *transformed, {.Existing = existing, .NewFileMode = StatusOf(file).Mode & 0777});
        else
            CopyFile(file, target, existing);
        return true;
    } catch (const EOSError& error) {
        return Fail("Error copying file", error.Reason());
    }
}

} // namespace Quillax
