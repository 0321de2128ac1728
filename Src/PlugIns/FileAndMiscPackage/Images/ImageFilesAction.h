#pragma once

#include "Core/ActionBase/Action.h"
#include "Platform/Files/Path.h"

namespace Quillax {

QUILLAX_ENUM(TInputImage, SingleImage, UseFileSet);
QUILLAX_ENUM(TOutputLocation, EditInputImages, ToNewDir, ToNewFilename);

/// Goes through one image or those of a file set, and says where each result belongs.
class TImageFilesAction : public TJQAction {
public:
    TInputImage InputImage = TInputImage::SingleImage;
    QString InputFilename;
    QString InputFileset;
    TOutputLocation OutputLocation = TOutputLocation::EditInputImages;
    QString OutputDir;
    QString OutputFilename;
    bool OutputPreserveDirs = false;
    bool FailIfFileExistsInDir = false;

protected:
    bool Execute() override;
    /// For a file that exists. False, after logging why, ends the action.
    virtual bool ProcessFile(const TPath& file, const TPath& baseFolder) = 0;
    virtual bool AnnouncesFileSet() const { return true; }

    /// Creates what is missing of an output folder. Nothing, after logging it, when that fails.
    std::optional<TPath> PrepareOutput(const TPath& file, const TPath& baseFolder);

private:
    bool ProcessFileSet();
    bool ProcessIfPresent(const TPath& file, const TPath& baseFolder);

    TPath FOutput; ///< The expanded folder or file name.
};

} // namespace Quillax
