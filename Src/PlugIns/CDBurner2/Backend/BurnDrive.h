#pragma once

// A drive held through the recorder library: a real recorder, or a file that the library treats as a rewritable
// disc.

#include "PlugIns/CDBurner2/DiscKit.h"

namespace burn {
struct burn_drive;
struct burn_drive_info;
struct burn_disc;
struct burn_write_opts;
struct burn_source;
} // namespace burn

namespace Quillax {

class TBurnDrive : public IDiscDrive {
public:
    /// Raises when the drive cannot be acquired.
    explicit TBurnDrive(const QString& address);
    ~TBurnDrive() override;
    TBurnDrive(const TBurnDrive&) = delete;
    TBurnDrive& operator=(const TBurnDrive&) = delete;

    QString ProductId() const override { return FProductId; }
    bool IsRecorder() const override;
    TMediaInfo Media() override;
    void Eject() override;
    void Load() override;
    std::unique_ptr<IDiscImage> NewImage(const TImageOptions& options, bool importSessions) override;
    bool Burn(IDiscImage& image, const TBurnOptions& options, const TDiscProgressEvent& progress) override;
    bool BurnImageFile(const TPath& file, const TBurnOptions& options, const TDiscProgressEvent& progress) override;
    void Erase(bool full, const TDiscProgressEvent& progress) override;

private:
    burn::burn_drive* Held();
    bool IsFile() const { return FAddress.startsWith(u"stdio:"); }
    /// Writes and waits, raising when the write failed or was cancelled.
    void Write(burn::burn_write_opts* options, burn::burn_disc* disc, bool viaImageLibrary,
               const TDiscProgressEvent& progress);
    /// Starts the library's write, once it has finished with an earlier one; raises when it refuses.
    void StartWrite(burn::burn_write_opts* options, burn::burn_disc* disc, bool viaImageLibrary,
                    const TDiscProgressEvent& progress);
    /// Waits for the library's work; a false from `progress` cancels it, unless it is a write whose data is all on
    /// the drive.
    void WaitWhileBusy(int action, const TDiscProgressEvent& progress);
    /// Reports the state; false once `progress` has stopped the work.
    bool Proceed(const TDiscProgressEvent& progress, const TDiscProgress& report);
    /// Writes a whole image from `source`, which it takes over.
    void BurnSource(burn::burn_source* source, const TBurnOptions& options, const TDiscProgressEvent& progress);
    /// These are true when the disc was verified, and false when there was nothing to verify or a stop came first.
    bool Verify(TVerification level, const TDiscProgressEvent& progress);
    /// Compares the start of the disc with the image that was written, made or read again: its first megabyte for a
    /// quick check, all of it for a full one.
    bool VerifyAgainst(TVerification level, IImageStream& reference, const TDiscProgressEvent& progress);
    void ZeroFile(const TDiscProgressEvent& progress);

    QString FAddress;
    QString FProductId;
    burn::burn_drive_info* FInfo = nullptr;
    bool FHeld = false;
    bool FCancelled = false;
    /// Set once `progress` has stopped the work.
    bool FStopped = false;
};

} // namespace Quillax
