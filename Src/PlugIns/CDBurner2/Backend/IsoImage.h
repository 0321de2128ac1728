#pragma once

// An image tree kept by the image library. Files are named by their paths and read only when the image is
// written.

#include "PlugIns/CDBurner2/DiscKit.h"

#include <libisofs/libisofs.h>

namespace Quillax {

class TIsoImage : public IDiscImage {
public:
    /// Takes over one reference of `image`.
    TIsoImage(IsoImage* image, const TImageOptions& options);
    ~TIsoImage() override;
    TIsoImage(const TIsoImage&) = delete;
    TIsoImage& operator=(const TIsoImage&) = delete;

    TAddOutcome AddFolder(const QStringList& path, QString& error) override;
    TAddOutcome AddFile(const QStringList& folder, const QString& name, const TPath& source, bool preserveTimes,
                        QString& error) override;
    void SetBootImage(const TPath& source) override;
    std::int64_t MeasureBlocks() override;
    /// For a session that follows others on a disc: the block where it starts.
    void AppendAt(std::int64_t block) { FAppendBlock = block; }

    IsoImage* Image() const { return FImage; }
    /// Puts the boot image in; once, before the image is written.
    void Prepare();
    /// The options of a file image, with `Prepare` done. Freed with `iso_write_opts_free`.
    IsoWriteOpts* NewWriteOptions();
    bool HasJoliet() const { return FOptions.FileSystems & fsJoliet; }

private:
    /// Null when a folder on the way is missing or is no folder.
    IsoDir* FindFolder(const QStringList& path) const;
    /// A name that nothing in the root has.
    QByteArray FreeRootName(const char* stem) const;

    IsoImage* FImage;
    TImageOptions FOptions;
    TPath FBootImage;
    bool FPrepared = false;
    std::int64_t FAppendBlock = 0;
};

} // namespace Quillax
