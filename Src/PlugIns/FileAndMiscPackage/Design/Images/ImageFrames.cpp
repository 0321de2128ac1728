#include "Core/Design/Page.h"
#include "Platform/Text/Format.h"
#include "PlugIns/FileAndMiscPackage/Design/Registration.h"
#include "PlugIns/FileAndMiscPackage/Images/ImagesAction.h"
#include "PlugIns/FileAndMiscPackage/Images/JPEGLosslessTransformAction.h"

namespace Quillax {

namespace {

void AddImageSource(TFormBuilder& form, const QString& filter)
{
    using T = TImageFilesAction;
    form.Group("Source image files");
    auto& source = form.RadioGroup(&T::InputImage);
    auto& single = source.Add("rbSingle", "Single image file");
    form.FileEdit("txtFile", &T::InputFilename, "Select File", filter)
        .ButtonHint("Select Image File")
        .Indent()
        .EnabledBy(single);
    auto& bySet = source.Add("rbFileSet", "Use FileSet");
    form.FileSetPicker("cbFileSet", &T::InputFileset).Indent().EnabledBy(bySet);
}

void AddOutputLocation(TFormBuilder& form, const QString& inPlaceCaption, const QString& newFileCaption,
                       const QString& filter)
{
    using T = TImageFilesAction;
    form.Group("Output location");
    auto& location = form.RadioGroup(&T::OutputLocation);
    location.Add("rbEditInput", inPlaceCaption);
    auto& toFolder = location.Add("rbNewDir", "Output to new directory");
    form.Panel().Indent().EnabledBy(toFolder);
    form.FolderEdit("txtOutputDir", &T::OutputDir).ButtonHint("Select Output Directory");
    form.CheckBox("chkPreserveDirs", "Preserve directory structure", &T::OutputPreserveDirs);
    form.CheckBox("chkFailIfExists", "Fail if file already exists", &T::FailIfFileExistsInDir);
    form.EndPanel();
    auto& toFile = location.Add("rbNewFile", newFileCaption);
    form.Edit("txtOutputFile", &T::OutputFilename)
        .Save("Select File", filter)
        .ButtonHint("Select new output file")
        .Indent()
        .EnabledBy(toFile);
}

class TImagesFilesFrame : public TActionPage {
public:
    TImagesFilesFrame() : TActionPage("Source Images")
    {
        AddImageSource(*this, "All Formats|*.gif;*.jpg;*.bmp;*.png|PNG Images (*.png)|*.png|"
                              "Bitmap Images (*.bmp)|*.bmp|Jpeg Images (*.jpg)|*.jpg|GIF Images (*.gif)|*.gif|"
                              "All Files (*.*)|*.*");
        Group("General options");
        CheckBox("chkDetailed", "Detailed log output", &TJQImagesAction::DetailedOutput);
    }
};

class TImagesOutputFrame : public TActionPage {
public:
    TImagesOutputFrame() : TActionPage("Output")
    {
        AddOutputLocation(*this, "Edit input files [extension may change if using a different output format]",
                          "Output to new filename (only if single input file selected, extension may be changed "
                          "automatically if using a different output format)",
                          "All Files|*.*");
        Group("Output format");
        RadioGroup(&TJQImagesAction::OutputFormat, {{"rbSameFormat", "Same as input image file"},
                                                    {"rbGIF", "Graphics Interchange Format (GIF)"},
                                                    {"rbJPG", "Jpeg (JPG)"},
                                                    {"rbBMP", "Bitmap (BMP)"},
                                                    {"rbPNG", "Portable Network Graphics (PNG)"},
                                                    {"rbPDF", "Portable Document Format (PDF)"},
                                                    {"rbTIF", "Tagged Image File Format (TIFF)"}});
    }
};

class TImagesRotateFrame : public TActionPage {
public:
    TImagesRotateFrame() : TActionPage("Rotate, Flip, Mirror")
    {
        using T = TJQImagesAction;
        Group("Rotation");
        auto& rotation = RadioGroup(&T::RotateImage, {{"rbNoRotate", "No rotation"},
                                                      {"rbRotate90", "Rotate 90 deg clockwise"},
                                                      {"rbRotate180", "Rotate 180 deg clockwise"},
                                                      {"rbRotate270", "Rotate 270 deg clockwise"},
                                                      {"rbCustomRotate", "Custom rotation"}});
        SpinEdit("spiCustomRotate", &T::CustomRotate, -360, 360).Beside().Suffix("deg clockwise");
        rotation.Add("rbAutoRotate", "Auto rotate JPG based on EXIF orientation");

        Group("Mirror image");
        RadioGroup(&T::MirrorImage, {{"rbNoMirror", "No mirror"}, {"rbMirror", "Mirror image"}});
        Group("Flip image");
        RadioGroup(&T::FlipImage, {{"rbNoFlip", "No flip"}, {"rbFlip", "Flip image"}});
    }
};

struct TSizePreset {
    const char* Use;
    int Width;
    int Height;
};

constexpr TSizePreset SizePresets[] = {
    {"Thumbnail", 100, 75},
    {"For email or web", 640, 480},
    {"For email or web", 800, 600},
    {"Wallpaper", 1024, 768},
    {"Wallpaper", 1280, 1024},
    {"Widescreen Wallpaper", 1280, 800},
    {"Widescreen Wallpaper", 1440, 900},
    {"Widescreen Wallpaper", 1920, 1200},
};

class TImagesResizeFrame : public TActionPage {
public:
    TImagesResizeFrame() : TActionPage("Resize")
    {
        Group("Resize image");
        auto& how = RadioGroup(&T::ResizeImage, {{"rbNoResize", "No resize"}, {"rbPixels", "Pixel size"}});
        AddPixelSize(how[1]);
        auto& byPercentage = how.Add("rbPercentage", "Percentage");
        SpinEdit("spiPercent", &T::ResizePercent, 0, 10000).Suffix("%").Indent().EnabledBy(byPercentage);

        Group("Options");
        CheckBox("chkAspectRatio", "Maintain aspect ratio", &T::MaintainAspectRatio);
        DropDown("cbResizeWhen", &T::ResizeWhen, {"always", "image is too big", "image is too small"})
            .Label("Only resize when...");
        DropDown("cbAlgorithm", &T::ResizeAlgorithm,
                 {"None (fastest - poorest quality)", "Triangle", "Hermite", "Bell", "BSpline", "Lanczos3", "Mitchell",
                  "Nearest", "Linear", "FastLinear (very fast)", "Bilinear (recommended - very good quality)",
                  "Bicubic (recommended - very good quality)", "ProjectBW (for Black on White)",
                  "ProjectWB (for White on Black)"})
            .Label("Resize algorithm");
    }

private:
    using T = TJQImagesAction;

    void AddPixelSize(TRadioControl& byPixels)
    {
        auto& width = SpinEdit("spiWidth", &T::ResizePixelWidth, IImage::Computed, 100000);
        width.Label("Width").Indent().EnabledBy(byPixels);
        auto& height = SpinEdit("spiHeight", &T::ResizePixelHeight, IImage::Computed, 100000);
        height.Label("Height").Indent().EnabledBy(byPixels);

        std::vector<TFormMenuItem> presets;
        for (const TSizePreset& preset : SizePresets)
            presets.push_back({Format("%s (%d x %d)", preset.Use, preset.Width, preset.Height), [&, preset] {
                                   width.SetNumber(preset.Width);
                                   height.SetNumber(preset.Height);
                                   byPixels.SetChecked();
                               }});
        MenuButton("btnPreset", "Use Preset", std::move(presets)).Beside();
    }
};

class TJPEGLosslessTransformFilesFrame : public TActionPage {
public:
    TJPEGLosslessTransformFilesFrame() : TActionPage("Files")
    {
        AddImageSource(*this, "Jpeg Images (*.jpg)|*.jpg");
        AddOutputLocation(*this, "Edit input files", "Output to new filename (only if single input file selected)",
                          "JPEG Files|*.jpg");
    }
};

class TJPEGLosslessTransformFrame : public TActionPage {
public:
    TJPEGLosslessTransformFrame() : TActionPage("Lossless Transform")
    {
        Group("JPEG Lossless Transform");
        RadioGroup(&TJQJPEGLosslessTransformAction::Transform,
                   {{"rbExifAuto", "Auto rotation based on EXIF information"},
                    {"rbMirror", "Mirror image"},
                    {"rbFlip", "Flip image"},
                    {"rbTranspose", "Transpose image (across UL-to-LR axis)"},
                    {"rbTransverse", "Transverse transpose (across UR-to-LL axis)"},
                    {"rbRotate90", "Rotate 90 deg clockwise"},
                    {"rbRotate180", "Rotate 180 deg clockwise"},
                    {"rbRotate270", "Rotate 270 deg clockwise"}});
    }
};

} // namespace

void RegisterImagesDesign()
{
    RegisterPages<TJQImagesAction, TImagesFilesFrame, TImagesOutputFrame, TImagesRotateFrame, TImagesResizeFrame>();
    RegisterPages<TJQJPEGLosslessTransformAction, TJPEGLosslessTransformFilesFrame, TJPEGLosslessTransformFrame>();
}

} // namespace Quillax
