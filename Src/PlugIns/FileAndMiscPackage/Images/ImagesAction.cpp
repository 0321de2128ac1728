/*
 * Edits images as the action's settings say and saves the results. For each file, `ProcessFile`
 * decodes the bytes, lets `Process` change the picture in memory, and has `Save` choose the
 * destination and encode. A result for another file is written by `Save` itself, while one that
 * replaces its source is handed back through `TSaving` to the edit that loaded the source. Angles
 * in the settings are clockwise and those of `IImage` counter-clockwise, so they are converted on
 * the way.
 */
#include "PlugIns/FileAndMiscPackage/Images/ImagesAction.h"

#include "Platform/Files/PathText.h"
#include "Platform/Files/SafeReplace.h"
#include "Platform/Text/Format.h"

namespace Quillax {

namespace {

/// Without its dot; empty for `ofNoChange`.
QString ExtensionOf(TOutputFormat format)
{
    // The list follows the order of `TOutputFormat`, whose value is the index.
    return QStringList{"", "gif", "jpg", "bmp", "png", "pdf", "tiff"}.value(int(format));
}

std::int64_t CounterClockwise(int clockwiseDegrees)
{
    // 90 gives 270, and -90 gives 450 and then 90. The sum is done in 64 bits because a very
    // negative angle would overflow an int. An angle of 0 gives 360, a whole turn, which leaves
    // the image unchanged.
    const std::int64_t degrees = std::int64_t(360) - clockwiseDegrees;
    return degrees > 360 ? degrees - 360 : degrees;
}

int Percentage(int side, int percent)
{
    // Rounds down: 50 percent of 333 is 166. The lower bound of 0 keeps a negative percentage from
    // yielding -1, which would be taken for `IImage::Computed`.
    return int(std::clamp<std::int64_t>(std::int64_t(side) * percent / 100, 0, std::numeric_limits<int>::max()));
}

// What makes an image upright, applied in the order of the fields. The angle is counter-clockwise
// but the text names the clockwise one, so -90 goes with "rotate 90".
struct TCorrection {
    bool Mirror;
    bool Flip;
    int CounterClockwise;
    const char* Text;
};

/// Indexed by the EXIF orientation.
constexpr std::array<TCorrection, 9> Corrections{{{false, false, 0, "No rotation necessary"},
                                                  {false, false, 0, "No rotation necessary"},
                                                  {true, false, 0, "Top right side - flip horizontal"},
                                                  {false, false, 180, "Bottom right side - rotate 180"},
                                                  {false, true, 0, "Bottom left side - flip vertical"},
                                                  {true, false, 90, "Top left side - transpose"},
                                                  {false, false, -90, "Top right side - rotate 90"},
                                                  {true, false, -90, "Bottom right side - transverse"},
                                                  {false, false, 90, "Bottom left side - rotate 270"}}};

} // namespace

TJQImagesAction::TJQImagesAction()
{
    // These defaults differ from those of the base class, whose fields cannot be given
    // initializers here.
    OutputLocation = TOutputLocation::ToNewDir;
    OutputPreserveDirs = true;
    FailIfFileExistsInDir = true;
}

void TJQImagesAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.image.manipulate")
        .ActionName("Image Manipulation")
        .Keywords("JPG JPEG BMP TIF PNG GIF Rotate flip mirror resize")
        .Help(6750, "Plugins/ImageManipulate.html");
    type.Property("InputImage", &Self::InputImage);
    type.Property("InputFilename", &Self::InputFilename);
    type.Property("InputFileset", &Self::InputFileset);
    type.Property("OutputLocation", &Self::OutputLocation);
    type.Property("OutputDir", &Self::OutputDir);
    type.Property("OutputFilename", &Self::OutputFilename);
    type.Property("OutputPreserveDirs", &Self::OutputPreserveDirs);
    type.Property("OutputFormat", &Self::OutputFormat);
    type.Property("ResizeImage", &Self::ResizeImage);
    type.Property("ResizeWhen", &Self::ResizeWhen);
    type.Property("ResizePixelWidth", &Self::ResizePixelWidth);
    type.Property("ResizePixelHeight", &Self::ResizePixelHeight);
    type.Property("ResizePercent", &Self::ResizePercent);
    type.Property("ResizeAlgorithm", &Self::ResizeAlgorithm);
    type.Property("MaintainAspectRatio", &Self::MaintainAspectRatio);
    type.Property("RotateImage", &Self::RotateImage);
    type.Property("CustomRotate", &Self::CustomRotate);
    type.Property("MirrorImage", &Self::MirrorImage);
    type.Property("FlipImage", &Self::FlipImage);
    type.Property("DetailedOutput", &Self::DetailedOutput);
    type.Property("FailIfFileExistsInDir", &Self::FailIfFileExistsInDir);
}

QString TJQImagesAction::GetFormattedDescription() const
{
    const QStringList operations = OperationTexts();
    const QString extension = ExtensionOf(OutputFormat);
    // Mirroring and turning a.png by 90 degrees with PNG as the format shows "[ mirror, rotate 90
    // deg : a.png -> png ]" after the name.
    return Format("%s [ %s %s%s ]", GetActionName(), operations.isEmpty() ? "" : operations.join(", ") + " :",
                  InputImage == TInputImage::SingleImage ? InputFilename : InputFileset,
                  extension.isEmpty() ? "" : " -> " + extension);
}

// The texts stand in the order in which `Process` works. Auto rotation has no angle here, since
// that depends on the EXIF data of each image.
QStringList TJQImagesAction::OperationTexts() const
{
    QStringList texts;
    if (MirrorImage)
        texts << "mirror";
    if (FlipImage)
        texts << "flip";
    if (RotateImage == TRotateType::AutoRotate)
        texts << "auto rotate";
    else if (RotateImage == TRotateType::FreeRotate)
        texts << Format("rotate %d deg", CounterClockwise(CustomRotate));
    else if (RotateImage != TRotateType::NoRotate)
        texts << Format("rotate %d deg", ClockwiseDegrees());
    if (ResizeImage == TImageResize::PixelResize)
        texts << Format("resize to %dx%d", ResizePixelWidth, ResizePixelHeight);
    else if (ResizeImage == TImageResize::PercentageResize)
        texts << Format("resize to %d%%", ResizePercent);
    return texts;
}

int TJQImagesAction::ClockwiseDegrees() const
{
    // The first values of `TRotateType` count quarter turns, so `Rotate270`, which is 3, gives
    // 270. `AutoRotate` has no angle of its own, and callers must handle it before they ask.
    return RotateImage == TRotateType::FreeRotate ? CustomRotate : 90 * int(RotateImage);
}

bool TJQImagesAction::ProcessFile(const TPath& file, const TPath& baseFolder)
{
    LogInfo("Processing image: " + file.Shown());
    // An image saved over itself is an edit that calls out, to the log, so it goes by the rules for that.
    TSaving saving;
    // Returns the bytes that replace the source, or nothing when the result went to another file
    // or could not be saved.
    EditFileCallingOut(file, [&](const QByteArray& loaded) -> std::optional<QByteArray> {
        const auto image = ImageKit().Decode(loaded, ExtractFileExt(file.Name()));
        Process(*image);
        // Failures to save get their own message here. Those of decoding and processing are not
        // caught in this method and are reported by `ProcessIfPresent`.
        try {
            saving = Save(*image, file, baseFolder);
        } catch (const std::exception& error) {
            // Replaces the whole of `saving`, so no bytes are left that could go over the source.
            saving = {Fail("Error saving image file: " + file.Shown(), MessageOf(error))};
        }
        return saving.OverSource;
    });
    // Logged after the edit has returned, not when the bytes were merely encoded. `Save` logs the
    // other destinations.
    if (saving.OverSource)
        LogDetail("Saved to " + file.Shown());
    return saving.Succeeded;
}

void TJQImagesAction::Process(IImage& image)
{
    if (MirrorImage) {
        image.Mirror();
        LogDetail("Mirrored image");
    }
    if (FlipImage) {
        image.Flip();
        LogDetail("Flipped image");
    }
    if (RotateImage == TRotateType::AutoRotate)
        SetUpright(image);
    else if (RotateImage != TRotateType::NoRotate)
        Rotate(image);
    // Comes last, so that the size is compared and computed for the turned picture: 800 x 600
    // turned by 90 degrees counts as 600 x 800.
    if (ResizeImage != TImageResize::NoResize)
        Resize(image);
}

void TJQImagesAction::Rotate(IImage& image)
{
    image.Rotate(double(CounterClockwise(ClockwiseDegrees())));
    LogDetail(Format("Rotate image %d degrees", ClockwiseDegrees()));
}

void TJQImagesAction::SetUpright(IImage& image)
{
    // A negative number becomes a huge one as `std::size_t`, so one comparison rejects both ends
    // of the range. Such a value gets no correction but is still reset.
    if (const auto orientation = std::size_t(image.Orientation()); orientation < Corrections.size()) {
        const TCorrection& correction = Corrections[orientation];
        if (correction.Mirror)
            image.Mirror();
        if (correction.Flip)
            image.Flip();
        image.Rotate(correction.CounterClockwise);
        LogDetail(Format("Autorotate - %s", correction.Text));
    }
    // Without this, a viewer that heeds the orientation would turn the upright picture once more.
    image.ResetOrientation();
}

void TJQImagesAction::Resize(IImage& image)
{
    const QSize old = image.Size();
    QSize size(ResizePixelWidth, ResizePixelHeight);
    if (ResizeImage == TImageResize::PercentageResize)
        size = {Percentage(old.width(), ResizePercent), Percentage(old.height(), ResizePercent)};
    else if (!NeedsPixelResize(old))
        return;

    // When both sides are known, the width wins and the height follows from it, even if it exceeds
    // the one that was set. A 600 x 800 image resized to 640 x 480 becomes 640 x 853.
    if (MaintainAspectRatio && size.width() != IImage::Computed && size.height() != IImage::Computed) {
        size.setHeight(IImage::Computed);
        LogDetail("Maintain aspect ratio, new height will be calculated automatically", TStatusTag::Information);
    }
    LogDetail(Format("Resize image: New Width: %d, New Height: %d", size.width(), size.height()));
    image.Resample(size, ResizeAlgorithm);
}

bool TJQImagesAction::NeedsPixelResize(QSize size)
{
    // One side is enough: 800 x 300 is too big for 640 x 480. A computed side is left out of the
    // comparison, and an equal side counts as neither too big nor too small.
    const auto eitherSide = [&](auto compare) {
        return (ResizePixelWidth != IImage::Computed && compare(size.width(), ResizePixelWidth)) ||
               (ResizePixelHeight != IImage::Computed && compare(size.height(), ResizePixelHeight));
    };
    if (ResizeWhen == TResizeWhen::ResizeWhenTooBig && !eitherSide(std::greater()))
        LogInfo("Image not resized because it's already small enough");
    else if (ResizeWhen == TResizeWhen::ResizeWhenTooSmall && !eitherSide(std::less()))
        LogInfo("Image not resized because it's already big enough");
    else
        return true;
    return false;
}

/// An image that goes over its source comes back, to be written under the source's lock.
TJQImagesAction::TSaving TJQImagesAction::Save(const IImage& image, const TPath& file, const TPath& baseFolder)
{
    auto output = PrepareOutput(file, baseFolder);
    // `PrepareOutput` has already logged the reason.
    if (!output)
        return {false};
    // The folder stays the same, so the one just prepared still serves. When input images are
    // edited, a converted one is a new file beside its source: a.bmp stays and a.png is added.
    if (OutputFormat != TOutputFormat::ofNoChange)
        output = output->Parent() / ChangeFileExt(output->Name(), '.' + ExtensionOf(OutputFormat));
    const bool mustBeNew = FailIfFileExistsInDir && OutputLocation == TOutputLocation::ToNewDir;
    // Spares the encoding when the file is already there. The write below is told to refuse as
    // well, for a file that turns up in the meantime.
    if (mustBeNew && FileExists(*output))
        return {Fail("File already exists: " + output->Shown())};
    // Asked of the files rather than of `OutputLocation`, since a new folder or file name can also
    // lead back to the source.
    const bool isOverSource = IsSameFile(file, *output);
    // Saving elsewhere is allowed, because the source then keeps its other pictures. The exception
    // is logged by `ProcessFile` as a failure to save.
    if (image.IsFirstOfSeveral() && isOverSource)
        throw Exception("The file has several frames or pages, and saving over it would keep only the first.");

    // The format follows the extension of the output, so a new file name can convert an image even
    // with `ofNoChange`.
    QByteArray bytes = image.Encode(ExtractFileExt(output->Name()));
    if (isOverSource)
        return {true, std::move(bytes)};
    WriteAllBytes(*output, bytes, {.Existing = mustBeNew ? TExisting::Refuse : TExisting::Replace});
    LogDetail("Saved to " + output->Shown());
    return {true};
}

void TJQImagesAction::LogDetail(const QString& text, TStatusTag tag)
{
    // Details are dropped unless asked for. Failures go through `Fail` instead and do not depend
    // on this setting.
    if (DetailedOutput)
        SendMessage(text, tag);
}

} // namespace Quillax
