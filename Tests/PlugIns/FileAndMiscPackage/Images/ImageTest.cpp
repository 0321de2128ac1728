// Pillow makes the samples and reads the results, and jpegtran gives a second opinion on the lossless transforms.

#include "PlugIns/FileAndMiscPackage/FileTests.h"
#include "Support/Widgets/PageHost.h"

namespace Quillax::Test {
namespace {

// Gives each test its own folder, since the test framework builds a new fixture object every time.
// The helpers build nodes on files in that folder, and Python both makes the samples and judges
// the results.
class Images : public testing::Test {
protected:
    /// `sample` has a red top left quarter and noise elsewhere; `photo` saves one with an EXIF orientation.
    QString Python(const QString& code) const
    {
        // The code is appended to the prelude and must start at the left margin. The random
        // generator has a fixed seed, so a later sample() equals the one saved earlier and can
        // serve as the expected image. Comparing through pixels() converts both sides to RGBA, so
        // a different colour mode alone is no mismatch.
        return In(FFolder, "/usr/bin/python3 -c " + ShellWord(R"(
from PIL import Image, ImageOps
import random
def sample(w=40, h=20):
    image = Image.frombytes('RGB', (w, h), random.Random(1).randbytes(w * h * 3))
    image.paste('red', (0, 0, w // 2, h // 2))
    return image
def photo(name, orientation, order='>'):
    exif = Image.Exif()
    exif.endian = order
    exif.update({0x112: orientation, 0x10F: 'Maker'})
    sample(50, 37).save(name, exif=exif)
def pixels(image):
    return image.size, image.convert('RGBA').tobytes()
)" + code));
    }

    TNode Manipulate(const QString& input, const QString& output) const
    {
        return Action("action.image.manipulate", {{"InputFilename", FFolder / input},
                                                  {"OutputLocation", "ToNewFilename"},
                                                  {"OutputFilename", FFolder / output}});
    }
    // No output is named, so the input file itself is rewritten; a test that needs the old content
    // must keep a copy.
    TNode Lossless(const QString& input) const
    {
        return Action("action.image.jpegtransform", {{"InputFilename", FFolder / input}});
    }
    // Redirects an action to the file set named "Set", which an earlier action in the same run has
    // to define.
    TNode OfSet(const TNode& action) const
    {
        return action.Set("InputImage", "UseFileSet")
            .Set("InputFileset", "Set")
            .Set("OutputLocation", "ToNewDir")
            .Set("OutputDir", FFolder / "out");
    }

    const TScratchFolder FFolder;
};

// The pages come first: a package that has been loaded for a console host has none.
TEST_F(Images, APresetChoosesAPixelSize)
{
    UseWidgets();
    const auto run = Prepare(Action("action.image.manipulate"));
    TPageHost pages(run.Find());
    EXPECT_TRUE(Choose(pages, "btnPreset", "Widescreen Wallpaper (1440 x 900)"));
    // The choice reaches the action only when the pages are written back, so this has to come
    // before the description is read.
    pages.Write();
    EXPECT_THAT(run.Find().GetDescription(), HasText("resize to 1440x900"));
}

TEST_F(Images, AFileOfSeveralFramesIsNotReplacedByItsFirst)
{
    for (const QString name : {"pages.tif", "frames.gif"}) {
        Python("sample().save('" + name + "', save_all=True, append_images=[ImageOps.flip(sample())])");
        // Writing over the input would lose the second frame, so the action must refuse. Writing
        // the first frame to a new file is allowed, and that file, having one frame, can then be
        // written onto itself.
        const TNode inPlace = Manipulate(name, "unused").Set("OutputLocation", "EditInputImages");
        EXPECT_THAT(RunActions(inPlace), FailsWith("several frames or pages"));
        EXPECT_THAT(RunActions(Manipulate(name, "first" + name), Manipulate("first" + name, "first" + name)),
                    Succeeds());
        EXPECT_EQ(Python("print(Image.open('" + name + "').n_frames, Image.open('first" + name + "').n_frames)"),
                  "2 1");
    }
}

TEST_F(Images, TheEightOrientationsAgreeWithJpegtranAndPillow)
{
    // Odd numbers get big-endian EXIF data and even ones little-endian, so both byte orders are
    // read. The old files keep the untouched photos, because the lossless action overwrites the
    // numbered ones.
    Python("for n in range(1, 9): photo(f'{n}.jpg', n, '<>'[n % 2]); photo(f'old{n}.jpg', n)");
    // The entry at orientation - 1 is the jpegtran switch that turns such a photo upright;
    // orientation 6 uses the sixth, "-rotate 90".
    const QStringList switches{"",           "-flip horizontal", "-rotate 180", "-flip vertical",
                               "-transpose", "-rotate 90",       "-transverse", "-rotate 270"};
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const QString name = QString::number(orientation);
        // Must run before the actions, while the numbered file still has its first content.
        In(FFolder, "jpegtran " + switches[orientation - 1] + " -outfile expected" + name + ".jpg " + name + ".jpg");
        const auto upright = [&](const QString& output) {
            return Manipulate(name + ".jpg", output).Set("RotateImage", "AutoRotate");
        };
        // The lossless action comes last because it rewrites the file that the other two read.
        EXPECT_THAT(RunActions(upright(name + ".png"), upright("auto" + name + ".jpg"), Lossless(name + ".jpg")),
                    Succeeds());
    }
    // The lossless result must equal that of jpegtran pixel for pixel, including the incomplete
    // blocks at the edges of a 50 x 37 image. The PNG can be compared exactly too, but the
    // re-encoded JPEG is checked by its tags alone. Orientation must become 1, or viewers would
    // turn the picture again, and the other tag must survive.
    EXPECT_EQ(Python(R"(
for n in range(1, 9):
    result = Image.open(f'{n}.jpg')
    assert pixels(result) == pixels(Image.open(f'expected{n}.jpg')), n
    assert pixels(Image.open(f'{n}.png')) == pixels(ImageOps.exif_transpose(Image.open(f'old{n}.jpg'))), n
    for exif in result.getexif(), Image.open(f'auto{n}.jpg').getexif():
        assert (exif[0x112], exif[0x10F]) == (1, 'Maker'), n
)"),
              "");
}

TEST_F(Images, AFailureLeavesTheFileAsItWas)
{
    Python("photo('whole.jpg', 6)");
    // Cutting off the last 300 bytes leaves a JPEG with a good header and missing data. The other
    // file is PostScript text under a PNG name, so it is refused only if the content decides.
    In(FFolder, "head -c -300 whole.jpg > cut.jpg && printf '%%!PS\\nshowpage\\n' > script.png");
    const std::string cut = FFolder.Read("cut.jpg"), whole = FFolder.Read("whole.jpg");

    const auto run = RunActions(Lossless("cut.jpg"));
    EXPECT_THAT(run, FailsWith("Premature end"));
    EXPECT_THAT(run.Log(), testing::Not(HasText("Processed image")));
    // Input and output are the same file, so nothing may be written before the input has been read
    // in full.
    EXPECT_THAT(RunActions(Manipulate("cut.jpg", "cut.jpg")), FailsWith("Premature end"));
    EXPECT_THAT(RunActions(Manipulate("script.png", "new.png")), FailsWith("not an image in a known format"));
    EXPECT_THAT(RunActions(Manipulate("whole.jpg", "new.mvg")), FailsWith("Error saving image file: "));
    EXPECT_THAT(
        RunActions(Manipulate("whole.jpg", "whole.jpg").Set("ResizeImage", "PercentageResize").Set("ResizePercent", 0)),
        FailsWith("cannot be resized"));

    const TNode copy = Lossless("whole.jpg").Set("OutputLocation", "ToNewFilename");
    // The link leads back to the source, so a copy through it would write to the very file being
    // read.
    In(FFolder, "ln -s whole.jpg link.jpg");
    EXPECT_THAT(RunActions(copy.Set("OutputFilename", FFolder / "link.jpg")), FailsWith("Error copying file"));
    EXPECT_THAT(RunActions(copy.Set("OutputFilename", FFolder / "cut.jpg").Set("FailIfFileExistsInDir", true)),
                FailsWith("Error copying file"));
    // Byte comparison shows that the inputs are untouched, and the listing shows that no
    // half-written output or temporary file stayed behind.
    EXPECT_EQ(FFolder.Read("cut.jpg"), cut);
    EXPECT_EQ(FFolder.Read("whole.jpg"), whole);
    EXPECT_EQ(Listing(FFolder), "cut.jpg link.jpg script.png whole.jpg");
}

TEST_F(Images, EveryFormatIsWrittenAndRead)
{
    // The right half of the PNG is made transparent to see what formats without transparency do
    // with it. Its name contains brackets and %d, which an image library could take for a frame
    // selection or a number format.
    Python(R"(
image = sample().convert('RGBA')
for extension in 'tga', 'webp', 'jp2', 'j2k': image.save('in.' + extension, lossless=True)
for extension in 'pcx', 'ppm': sample().save('in.' + extension)
image.paste((0, 0, 0, 0), (20, 0, 40, 20))
image.save('a[1]%d.png')
)");
    // The doubled percent sign stands for a single one, since values go through variable
    // expansion.
    const TNode inPlace = Manipulate("a[1]%%d.png", "").Set("OutputLocation", "EditInputImages");
    for (const char* format : {"ofGIF", "ofJPG", "ofBMP", "ofPNG", "ofPDF", "ofTIF"})
        EXPECT_THAT(RunActions(inPlace.Set("OutputFormat", format)), Succeeds());
    for (const QString extension : {"tga", "webp", "jp2", "j2k", "pcx", "ppm"})
        EXPECT_THAT(RunActions(Manipulate("in." + extension, extension + ".png")), Succeeds());

    // Pillow cannot open a PDF, so the picture is extracted first, as page-000.png.
    In(FFolder, "pdfimages -png *.pdf page");
    // The limits for red leave room for JPEG loss. Pixel (36, 10) lies in the transparent half and
    // must come out nearly white, not black. The printed names come from the content, so a wrong
    // format under the right extension would show.
    EXPECT_EQ(Python(R"(
for name in ['a[1]%d.' + e for e in ('gif', 'jpg', 'bmp', 'png', 'tiff')] + ['page-000.png']:
    image = Image.open(name)
    red, green, blue = image.convert('RGB').getpixel((3, 3))
    assert image.size == (40, 20) and red > 230 and green < 25 and blue < 25, name
    print(image.format, end=' ')
assert min(Image.open('a[1]%d.jpg').getpixel((36, 10))) > 240
for extension in 'tga', 'webp', 'jp2', 'j2k', 'pcx', 'ppm':
    assert pixels(Image.open(extension + '.png')) == pixels(sample()), extension
)"),
              "GIF JPEG BMP PNG TIFF PNG");
}

TEST_F(Images, TurnsClockwiseAfterMirroringAndFlipping)
{
    Python("sample().save('in.png')");
    const auto turned = [&](const QString& output, int degrees) {
        return Manipulate("in.png", output).Set("RotateImage", "FreeRotate").Set("CustomRotate", degrees);
    };
    // The order matters: mirroring and then turning by 90 degrees gives a different picture from
    // turning first.
    EXPECT_THAT(RunActions(Manipulate("in.png", "1.png").Set("MirrorImage", true).Set("RotateImage", "Rotate90"),
                           Manipulate("in.png", "2.png").Set("FlipImage", true).Set("RotateImage", "Rotate270"),
                           turned("3.png", -90), turned("4.gif", 45)),
                Succeeds());
    // Pillow counts angles counterclockwise, so a clockwise 90 is -90 here. At 45 degrees a 40 x
    // 20 image needs (40 + 20) x 0.707, about 42.4 pixels each way. The centre of the red quarter
    // moves to about (17.7, 10.6) when turned clockwise, so (17, 11) would not be red after a turn
    // the other way.
    EXPECT_EQ(Python(R"(
for name, image, angle in ('1', ImageOps.mirror(sample()), -90), ('2', ImageOps.flip(sample()), 90), ('3', sample(), 90):
    assert pixels(Image.open(name + '.png')) == pixels(image.rotate(angle, expand=True)), name
image = Image.open('4.gif').convert('RGB')
assert 42 <= min(image.size) and max(image.size) <= 46 and image.getpixel((17, 11))[1] < 25, image.size
)"),
              "");
    // The action is built but not run, so a.png need not exist.
    EXPECT_EQ(
        turned("", 90).Set("InputFilename", "a.png").Set("OutputFormat", "ofTIF").Build<TJQAction>()->GetDescription(),
        "Image Manipulation [ rotate 270 deg : a.png -> tiff ]");
}

TEST_F(Images, ResizesOnlyWhenItShould)
{
    Python("sample().save('in.png')");
    // The source is 40 x 20, and -1 leaves a side without a limit.
    const auto size = [&](const char* when, int width, int height, bool keepRatio = true) {
        const TNode resize = Manipulate("in.png", "out.png").Set("ResizeImage", "PixelResize").Set("ResizeWhen", when);
        EXPECT_THAT(RunActions(resize.Set("ResizePixelWidth", width)
                                   .Set("ResizePixelHeight", height)
                                   .Set("MaintainAspectRatio", keepRatio)),
                    Succeeds());
        return Python("print(*Image.open('out.png').size)");
    };
    EXPECT_EQ(size("ResizeAlways", 10, 30, false), "10 30");
    // Only the width is over its limit: 40 becomes 30, and the ratio brings the height to 15.
    EXPECT_EQ(size("ResizeWhenTooBig", 30, 100), "30 15");
    EXPECT_EQ(size("ResizeWhenTooBig", 100, -1), "40 20");
    EXPECT_EQ(size("ResizeWhenTooBig", -1, 10), "20 10");
    // An image of exactly the given size is not too small and stays as it is.
    EXPECT_EQ(size("ResizeWhenTooSmall", 40, 20), "40 20");
    EXPECT_EQ(size("ResizeWhenTooSmall", -1, 40), "80 40");
}

TEST_F(Images, TheProjectFiltersKeepThinLines)
{
    // The line is one pixel wide, at x = 13 of 40. At 10 percent it falls into the second of four
    // pixels, where plain averaging would leave about 230 of 255, almost white. The filters must
    // keep it at full contrast, black on white for BW and white on black for WB.
    Python("image = Image.new('1', (40, 40), 255); image.paste(0, (13, 0, 14, 40)); image.save('BW.png')\n"
           "ImageOps.invert(image).save('WB.png')");
    for (const QString kind : {"BW", "WB"}) {
        const TNode shrink = Manipulate(kind + ".png", kind + ".png").Set("ResizeImage", "PercentageResize");
        EXPECT_THAT(RunActions(shrink.Set("ResizePercent", 10).Set("ResizeAlgorithm", "rfProject" + kind)), Succeeds());
    }
    EXPECT_EQ(Python("for name in 'BW', 'WB': print(*Image.open(name + '.png').convert('L').tobytes()[-4:])"),
              "255 0 255 255\n0 255 0 0");
}

TEST_F(Images, AFileSetKeepsItsFoldersBelowTheOutputFolder)
{
    // The name "in" occurs again below the base folder, so removing the base by searching for its
    // name could cut in the wrong place.
    In(FFolder, "mkdir -p in/2019/in");
    Python("for name in 'in/a', 'in/2019/in/b': photo(name + '.jpg', 6)");
    // The base is spelled with a detour, which has to be resolved before paths are compared with
    // it.
    const TNode set = FileSet(FFolder / "in/../in", "*.jpg", true);
    const TNode convert = OfSet(Manipulate("", "")).Set("OutputFormat", "ofPNG");

    EXPECT_THAT(RunActions(set, convert, OfSet(Lossless(""))), Succeeds());
    // The converted images keep their subfolders, while the lossless action puts b.jpg directly
    // into the output folder.
    EXPECT_EQ(Listing(FFolder, "out"), "2019 2019/in 2019/in/b.png a.jpg a.png b.jpg");
    EXPECT_THAT(RunActions(set, convert), FailsWith("File already exists: " + FFolder / "out/"));

    // A file from outside the base folder keeps the whole of its folder.
    In(FFolder, "mkdir other && cp in/a.jpg other/c.jpg");
    EXPECT_THAT(RunActions(FileSet(FFolder / "in", "/../other/*.jpg"), convert), Succeeds());
    EXPECT_TRUE(FFolder.Exists("out" + FFolder.Path() + "/other/c.png"));

    EXPECT_THAT(RunActions(convert), FailsWith("File set \"Set\" not found."));
    EXPECT_THAT(RunActions(FileSet(FFolder / "in", "*.gif"), convert), FailsWith("has no files"));
    // No set is defined in this run, so the output location must be checked before the set is
    // looked up.
    EXPECT_THAT(RunActions(convert.Set("OutputLocation", "ToNewFilename")), FailsWith("Cannot output multiple files"));
    EXPECT_THAT(RunActions(set, convert.Set("OutputDir", "C:\\out")), FailsWith("Unable to create output directory: "));
}

} // namespace
} // namespace Quillax::Test
