#pragma once

// What the two actions that build an image share: their file list, from a file set or from selections, and the
// options that go into the image.

#include "PlugIns/CDBurner2/Base/BurnerBaseAction.h"
#include "PlugIns/CDBurner2/Image/ImageBuilder.h"

namespace Quillax {

class TJQCDImageAction : public TJQCDBurnerBaseAction {
    QUILLAX_CLASS(TJQCDImageAction, TJQCDBurnerBaseAction);

public:
    QString VolumeLabel;
    bool FailIfFilesMissing = true;
    bool ReportFilesAdded = false;
    bool FailIfBigImage = false;
    bool UseFileSet = false;
    QString FileSetName;
    bool IncludeHiddenFiles = true;
    QString BootImage;
    bool PreserveFileDateTime = false;

protected:
    bool Validate(TJQActionValidationError& errors) override;
    /// A stop ends the work as a terminate does: an image or a burn is no step to finish after.
    void StopSignalled() override;
    void TerminateAction() override;

    /// The list and, for a file set, its base folder; false after logging why.
    bool GatherFileList(TStrings& files, QString& baseFolder);
    /// Fills what the two actions fill alike; false when the label or the boot image cannot be expanded.
    bool FillParams(TCreateFileSystemParams& params, std::int64_t maxImageSize);
    /// False after logging why.
    bool BuildImage(TCreateFileSystemParams& params);

    /// The properties that both publish alike, from "FailIfFilesMissing" to "BootImage", with `MaxImageSize`.
    template <class T, class TSize>
    static void DescribeImageOptions(TClassBuilder<T>& type, TSize T::*maxImageSize)
    {
        type.Property("FailIfFilesMissing", &T::FailIfFilesMissing)
            .Caption("Fail if files missing")
            .Help("Fail the action if any files in the file list are missing");
        type.Property("ReportFilesAdded", &T::ReportFilesAdded)
            .Caption("Report Files Added")
            .Help("Reports each file or folder which is added to the image/cd");
        type.Property("FailIfBigImage", &T::FailIfBigImage)
            .Caption("Fail if Image too Large")
            .Help("Fail the build if the image is greater than a certain size.  See Max Image Size");
        type.Property("MaxImageSize", maxImageSize)
            .Caption("Max Image Size")
            .Help("Specifies the maximum size of the image in MegaBytes (MB)");
        type.Property("UseFileSet", &T::UseFileSet);
        type.Property("FileSetName", &T::FileSetName);
        type.Property("IncludeHiddenFiles", &T::IncludeHiddenFiles);
        type.Property("BootImage", &T::BootImage);
    }
    template <class T>
    static void DescribeFileList(TClassBuilder<T>& type)
    {
        type.Property("FileListStr", &T::FileListStr).Hidden();
    }
    template <class T>
    static void DescribeVolumeLabel(TClassBuilder<T>& type)
    {
        type.Property("VolumeLabel", &T::VolumeLabel).Caption("Volume Label").Help("Volume label of the disc.");
    }
    template <class T>
    static void DescribeJoliet(TClassBuilder<T>& type)
    {
        type.Property("JolietFS", &T::JolietFS)
            .Caption("Joliet Filesystem")
            .Help("Joliet Filesystem enables long file names. Joliet filenames can be up to 64 characters long "
                  "including the extension.  If Joliet is off then ISO9660 filenames and volume label will be used.");
    }
};

} // namespace Quillax
