/*
 * Hands out drives, images and image streams, keeping no state of its own between calls. Images
 * come in two kinds, picked in NewImage by the file systems asked for; OpenStream tells the kind
 * again from the object's type. A scan or a new image that the library refuses raises an error.
 */
#include "PlugIns/CDBurner2/Backend/BurnDrive.h"
#include "PlugIns/CDBurner2/Backend/Hybrid/HybridImage.h"
#include "PlugIns/CDBurner2/Backend/IsoImage.h"
#include "PlugIns/CDBurner2/Backend/IsoStream.h"
#include "PlugIns/CDBurner2/Backend/Libraries.h"
#include "Platform/System/Backend.h"

#include "PlugIns/CDBurner2/Backend/IsoBurn.h"

namespace Quillax {

namespace {

/// The kit on the image and recorder libraries.
class TDiscBackend : public IDiscKit {
public:
    std::vector<TDriveInfo> ScanDrives() override
    {
        StartDiscLibraries();
        burn_drive_info* drives = nullptr;
        unsigned count = 0;
        if (burn_drive_scan(&drives, &count) <= 0)
            RaiseLibraryError("The drives could not be listed");
        std::vector<TDriveInfo> found;
        for (unsigned index = 0; index < count; ++index) {
            char address[BURN_DRIVE_ADR_LEN] = {};
            // A drive that yields no address is left out, so the result can be shorter than
            // `count`.
            if (burn_drive_get_adr(&drives[index], address) <= 0)
                continue;
            const QByteArray product(drives[index].product, qsizetype(strnlen(drives[index].product, 17)));
            found.push_back({QString::fromUtf8(address), QString::fromLatin1(product).trimmed()});
        }
        // Freed only after the loop, which reads from the list; `found` holds its own copies of
        // the texts.
        burn_drive_info_free(drives);
        return found;
    }

    std::unique_ptr<IDiscDrive> OpenDrive(const QString& address) override
    {
        return std::make_unique<TBurnDrive>(address);
    }

    std::unique_ptr<IDiscImage> NewImage(const TImageOptions& options) override
    {
        // UDF decides alone, whatever other file systems are set beside it.
        if (options.FileSystems & fsUDF)
            return std::make_unique<Hybrid::THybridImage>(options);
        StartDiscLibraries();
        IsoImage* image = nullptr;
        const int result = iso_image_new(options.VolumeName.toUtf8().constData(), &image);
        if (result < 0)
            RaiseLibraryError("The image could not be made", result);
        return std::make_unique<TIsoImage>(image, options);
    }

    std::unique_ptr<IImageStream> OpenStream(IDiscImage& image) override
    {
        if (const auto* hybrid = dynamic_cast<Hybrid::THybridImage*>(&image))
            return hybrid->OpenStream();
        // An image of neither kind makes this reference cast throw std::bad_cast, where the
        // pointer cast above gives null.
        return std::make_unique<TIsoStream>(dynamic_cast<TIsoImage&>(image));
    }
};

} // namespace

QUILLAX_EXPORT_COMPANION(IDiscKit, TDiscBackend);

} // namespace Quillax
