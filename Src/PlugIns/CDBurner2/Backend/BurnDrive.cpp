#include "PlugIns/CDBurner2/Backend/BurnDrive.h"

#include "PlugIns/CDBurner2/Backend/Hybrid/HybridImage.h"
#include "PlugIns/CDBurner2/Backend/ImageFileStream.h"
#include "PlugIns/CDBurner2/Backend/IsoImage.h"
#include "PlugIns/CDBurner2/Backend/Libraries.h"
#include "PlugIns/CDBurner2/Backend/StreamSource.h"
#include "PlugIns/CDBurner2/Base/DiscTexts.h"
#include "Platform/Files/Descriptor.h"
#include "Platform/Files/OSError.h"

#include "PlugIns/CDBurner2/Backend/IsoBurn.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

namespace Quillax {

namespace {

/// The library reports its state only when asked; this is how often.
constexpr auto StatusInterval = std::chrono::milliseconds(100);
/// How long a write waits for the library to finish with an earlier one.
constexpr auto BusyWorkerWait = std::chrono::seconds(30);
/// How long the library's thread may take to start, which it does at once unless it cannot start at all. A stop waits
/// for it as well: leaving before it starts would free the disc that it is about to write.
constexpr auto WorkerStartWait = std::chrono::seconds(5);

int MediaTypeOfProfile(int profile)
{
    switch (profile) {
    case 0x08:
        return 1; // CD-ROM
    case 0x09:
        return 2; // CD-R
    case 0x0a:
        return 3; // CD-RW
    case 0x10:
        return 4; // DVD-ROM
    case 0x12:
        return 5; // DVD-RAM
    case 0x1b:
        return 6; // DVD+R
    case 0x1a:
        return 7; // DVD+RW
    case 0x2b:
        return 8; // DVD+R DL
    case 0x11:
        return 9; // DVD-R
    case 0x13:
    case 0x14:
        return 10; // DVD-RW
    case 0x15:
    case 0x16:
        return 11; // DVD-R DL
    case 0x2a:
        return 13; // DVD+RW DL
    case 0x50:
        return 14;
    case 0x51:
        return 15;
    case 0x52:
        return 16;
    case 0x40:
        return 17; // BD-ROM
    case 0x41:
    case 0x42:
        return 18; // BD-R
    case 0x43:
        return 19; // BD-RE
    default:
        return 0;
    }
}

int StepOfStatus(burn_drive_status status)
{
    switch (status) {
    case BURN_DRIVE_SPAWNING:
    case BURN_DRIVE_GRABBING:
        return DiscSteps::Initializing;
    case BURN_DRIVE_WRITING:
    case BURN_DRIVE_WRITING_LEADIN:
    case BURN_DRIVE_WRITING_PREGAP:
    case BURN_DRIVE_WRITING_LEADOUT:
        return DiscSteps::Writing;
    case BURN_DRIVE_CLOSING_TRACK:
    case BURN_DRIVE_CLOSING_SESSION:
        return DiscSteps::Finalizing;
    case BURN_DRIVE_FORMATTING:
        return DiscSteps::Formatting;
    default:
        return DiscSteps::Validating;
    }
}

/// Whether all the data of a write has reached the drive, which then only closes the track and the session.
bool HasAllData(burn_drive_status status, const burn_progress& state)
{
    switch (status) {
    case BURN_DRIVE_WRITING_LEADOUT:
    case BURN_DRIVE_CLOSING_TRACK:
    case BURN_DRIVE_CLOSING_SESSION:
        return true;
    case BURN_DRIVE_WRITING:
    case BURN_DRIVE_WRITING_SYNC:
        // A session of this system's has one track.
        return state.sectors > 0 && state.sector >= state.sectors;
    default:
        return false;
    }
}

QByteArray Latin(const char* text, std::size_t size)
{
    return QByteArray(text, qsizetype(strnlen(text, size)));
}

} // namespace

TBurnDrive::TBurnDrive(const QString& address) : FAddress(address)
{
    StartDiscLibraries();
    TakeLibraryMessages();
    const QByteArray native = address.toUtf8();
    const int flags = IsFile() ? 0 : 1;
    if (isoburn_drive_aquire(&FInfo, const_cast<char*>(native.constData()), flags) <= 0) {
        FInfo = nullptr;
        RaiseLibraryError("The drive " + address + " could not be opened", 0, DiscCodes::DeviceNotReady);
    }
    FHeld = true;
    FProductId = QString::fromLatin1(Latin(FInfo[0].product, sizeof FInfo[0].product)).trimmed();
}

TBurnDrive::~TBurnDrive()
{
    if (FHeld)
        isoburn_drive_release(FInfo[0].drive, 0);
    if (FInfo)
        burn_drive_info_free(FInfo);
    TakeLibraryMessages();
}

burn_drive* TBurnDrive::Held()
{
    if (!FHeld) {
        if (isoburn_drive_grab(FInfo[0].drive, 0) <= 0)
            RaiseLibraryError("The drive " + FAddress + " could not be opened", 0, DiscCodes::DeviceNotReady);
        FHeld = true;
    }
    return FInfo[0].drive;
}

bool TBurnDrive::IsRecorder() const
{
    const burn_drive_info& info = FInfo[0];
    return IsFile() || info.write_dvdram || info.write_dvdr || info.write_cdr || info.write_cdrw;
}

TMediaInfo TBurnDrive::Media()
{
    burn_drive* drive = Held();
    TMediaInfo media;
    const burn_disc_status status = isoburn_disc_get_status(drive);
    media.Present = status != BURN_DISC_EMPTY && status != BURN_DISC_UNREADY;
    media.Blank = status == BURN_DISC_BLANK;
    media.Appendable = status == BURN_DISC_APPENDABLE;
    media.Supported = media.Blank || media.Appendable || status == BURN_DISC_FULL;
    media.Erasable = isoburn_disc_erasable(drive) > 0;
    int profile = 0;
    char name[80] = {};
    burn_disc_get_profile(drive, &profile, name);
    media.MediaType = IsFile() && media.Present ? MediaTypeDisk : MediaTypeOfProfile(profile);
    return media;
}

void TBurnDrive::Eject()
{
    if (FHeld)
        isoburn_drive_release(FInfo[0].drive, 1);
    FHeld = false;
}

void TBurnDrive::Load()
{
    if (FHeld)
        isoburn_drive_release(FInfo[0].drive, 0);
    FHeld = false;
    if (isoburn_drive_grab(FInfo[0].drive, 1) <= 0)
        RaiseLibraryError("The drive " + FAddress + " could not load its tray", 0, DiscCodes::DeviceNotReady);
    FHeld = true;
}

std::unique_ptr<IDiscImage> TBurnDrive::NewImage(const TImageOptions& options, bool importSessions)
{
    burn_drive* drive = Held();
    if (options.FileSystems & fsUDF) {
        // Written by this system as a whole image, which needs a blank disc or one that is overwritten.
        if (importSessions)
            throw EDiscError("A UDF file system cannot be added to the sessions of this disc",
                             DiscCodes::MediaNotSupported);
        if (isoburn_disc_get_status(drive) != BURN_DISC_BLANK && isoburn_needs_emulation(drive) <= 0)
            throw EDiscError("A UDF file system can only be written to a blank or rewritable disc",
                             DiscCodes::MediaNotBlank);
        return std::make_unique<Hybrid::THybridImage>(options);
    }
    isoburn_read_opts* readOptions = nullptr;
    if (isoburn_ropt_new(&readOptions, 0) <= 0)
        RaiseLibraryError("The image options could not be made");
    int extensions = isoburn_ropt_noiso1999 | isoburn_ropt_noaaip | isoburn_ropt_noacl | isoburn_ropt_noea;
    if (!importSessions)
        extensions |= isoburn_ropt_pretend_blank;
    isoburn_ropt_set_extensions(readOptions, extensions);
    IsoImage* image = nullptr;
    const int result = isoburn_read_image(drive, readOptions, &image);
    isoburn_ropt_destroy(&readOptions, 0);
    if (result <= 0)
        RaiseLibraryError("The last session of the disc could not be read", 0, 0x80AA0A09);
    auto made = std::make_unique<TIsoImage>(image, options);
    off_t start = 0;
    if (importSessions && isoburn_get_min_start_byte(drive, &start, 0) > 0)
        made->AppendAt(start / 2048);
    return made;
}

void TBurnDrive::WaitWhileBusy(int action, const TDiscProgressEvent& progress)
{
    burn_drive* drive = FInfo[0].drive;
    const auto startBy = std::chrono::steady_clock::now() + WorkerStartWait;
    bool cancelling = false;
    for (;;) {
        burn_progress state{};
        const burn_drive_status status = burn_drive_get_status(drive, &state);
        if (status == BURN_DRIVE_IDLE)
            return;
        const bool starting = status == BURN_DRIVE_SPAWNING;
        if (starting && std::chrono::steady_clock::now() > startBy)
            throw EDiscError("The recorder library did not start its work within " +
                                 QString::number(WorkerStartWait.count()) + " seconds",
                             DiscCodes::DeviceNotReady);
        const TDiscProgress report{action < 0 ? StepOfStatus(status) : action, state.sector, state.sectors};
        // A cancel would now only spoil the session that the drive is closing, and on a recorder that takes up to a
        // minute.
        if (!FStopped && !Proceed(progress, report)) {
            FCancelled = !HasAllData(status, state);
            cancelling = FCancelled;
        }
        // The library forgets a cancel that comes before its thread has started, and its thread may still be
        // taking over: it is told until it has given up.
        if (cancelling && !starting && !HasAllData(status, state))
            burn_drive_cancel(drive);
        std::this_thread::sleep_for(StatusInterval);
    }
}

bool TBurnDrive::Proceed(const TDiscProgressEvent& progress, const TDiscProgress& report)
{
    if (!FStopped && progress && !progress(report))
        FStopped = true;
    return !FStopped;
}

void TBurnDrive::StartWrite(burn_write_opts* options, burn_disc* disc, bool viaImageLibrary,
                            const TDiscProgressEvent& progress)
{
    burn_drive* drive = FInfo[0].drive;
    const auto deadline = std::chrono::steady_clock::now() + BusyWorkerWait;
    for (;;) {
        // What the recorder library said before is not this write's refusal: a cancelled write of another drive
        // says that its run failed only as its thread ends, a while after the drive has become idle. The image
        // library's words and the sources' stay, since the image may be read from before the write starts.
        DropRecorderMessages();
        if (viaImageLibrary)
            isoburn_disc_write(options, disc);
        else
            burn_disc_write(options, disc);
        // A write that the library refuses never leaves the idle state and is told only by a message: it would
        // otherwise look like one that went well.
        if (burn_drive_get_status(drive, nullptr) != BURN_DRIVE_IDLE)
            return;
        const QString refusal = TakeLibraryMessages();
        if (refusal.isEmpty())
            return; // done already
        // The library goes on with a write that was cancelled for a moment after it has said that it is idle,
        // and refuses the next until then; the end of that write may be told in the same moment.
        const bool stillEnding = refusal.contains(u"still going on") || refusal == u"Burn run failed";
        // Any other word is this write's own: a write that fails at once (a drive file that cannot be opened, a
        // full disk) may have ended before the status is asked, and is told as the same failure as a slower one.
        if (!stillEnding)
            throw EDiscError("The write failed: " + refusal, DiscCodes::WriteFailed);
        if (std::chrono::steady_clock::now() > deadline || !Proceed(progress, {DiscSteps::Initializing, 0, 0}))
            throw EDiscError("The write could not start: " + refusal, DiscCodes::MediaBusy);
        std::this_thread::sleep_for(StatusInterval);
    }
}

void TBurnDrive::Write(burn_write_opts* options, burn_disc* disc, bool viaImageLibrary,
                       const TDiscProgressEvent& progress)
{
    burn_drive* drive = FInfo[0].drive;
    char reasons[BURN_REASONS_LEN] = {};
    if (burn_write_opts_auto_write_type(options, disc, reasons, 0) == BURN_WRITE_NONE)
        throw EDiscError("The disc cannot take this session: " + QString::fromUtf8(reasons).trimmed(),
                         DiscCodes::MediaNotSupported);
    FCancelled = false;
    FStopped = false;
    StartWrite(options, disc, viaImageLibrary, progress);
    WaitWhileBusy(-1, progress);
    if (FCancelled)
        throw EDiscError(GetIMAPIErrorString(DiscCodes::RequestCancelled), DiscCodes::RequestCancelled);
    if (isoburn_drive_wrote_well(drive) <= 0)
        RaiseLibraryError("The write failed", 0, DiscCodes::WriteFailed);
}

bool TBurnDrive::Burn(IDiscImage& image, const TBurnOptions& options, const TDiscProgressEvent& progress)
{
    if (const auto* hybrid = dynamic_cast<Hybrid::THybridImage*>(&image)) {
        BurnSource(NewStreamSource(hybrid->OpenStream()), options, progress);
        if (options.Simulate || options.Verification == TVerification::None || FStopped)
            return false;
        // The image is made again from its sources, and compared with what the disc holds.
        return VerifyAgainst(options.Verification, *hybrid->OpenStream(), progress);
    }
    auto& isoImage = dynamic_cast<TIsoImage&>(image);
    burn_drive* drive = Held();
    isoImage.Prepare();
    isoburn_imgen_opts* imageOptions = nullptr;
    if (isoburn_igopt_new(&imageOptions, 0) <= 0)
        RaiseLibraryError("The image options could not be made");
    isoburn_igopt_set_level(imageOptions, 2);
    // As in an image file: long Joliet names, without version numbers and without a dot that the name lacks,
    // and, where times are preserved, with each entry's own time in the records of both trees.
    const int recordTimes =
        isoImage.PreservesTimes() ? isoburn_igopt_dir_rec_mtime | isoburn_igopt_joliet_rec_mtime : 0;
    isoburn_igopt_set_relaxed(imageOptions, isoburn_igopt_only_iso_versions | isoburn_igopt_joliet_long_names |
                                                isoburn_igopt_no_j_force_dots | recordTimes);
    // The session's checksum tags are found through extension records, which only a verified burn needs.
    const int checksums = options.Verification == TVerification::None
                              ? 0
                              : isoburn_igopt_rockridge | isoburn_igopt_aaip | isoburn_igopt_session_md5;
    isoburn_igopt_set_extensions(imageOptions, (isoImage.HasJoliet() ? isoburn_igopt_joliet : 0) | checksums);
    burn_disc* disc = nullptr;
    const int prepared = isoburn_prepare_disc(drive, &disc, imageOptions);
    isoburn_igopt_destroy(&imageOptions, 0);
    if (prepared <= 0)
        RaiseLibraryError("The session could not be prepared", 0, DiscCodes::MediaNotSupported);
    burn_write_opts* writeOptions = burn_write_opts_new(drive);
    burn_write_opts_set_perform_opc(writeOptions, 0);
    // Where sessions are emulated, as on a file, the disc itself takes only one.
    burn_write_opts_set_multi(writeOptions, options.CloseDisc || isoburn_needs_emulation(drive) > 0 ? 0 : 1);
    burn_write_opts_set_simulate(writeOptions, options.Simulate ? 1 : 0);
    burn_write_opts_set_underrun_proof(writeOptions, 1);
    try {
        Write(writeOptions, disc, true, progress);
    } catch (...) {
        burn_write_opts_free(writeOptions);
        isoburn_cancel_prepared_write(drive, nullptr, 0);
        burn_disc_free(disc);
        throw;
    }
    burn_write_opts_free(writeOptions);
    const int activated = options.Simulate ? 1 : isoburn_activate_session(drive);
    isoburn_sync_after_write(drive, nullptr, 0);
    burn_disc_free(disc);
    if (activated <= 0)
        RaiseLibraryError("The new session could not be made the disc's last", 0, DiscCodes::WriteFailed);
    return !options.Simulate && Verify(options.Verification, progress);
}

bool TBurnDrive::BurnImageFile(const TPath& file, const TBurnOptions& options, const TDiscProgressEvent& progress)
{
    BurnSource(NewStreamSource(OpenImageFile(file)), options, progress);
    if (options.Simulate || options.Verification == TVerification::None || FStopped)
        return false;
    return VerifyAgainst(options.Verification, *OpenImageFile(file), progress);
}

void TBurnDrive::BurnSource(burn::burn_source* source, const TBurnOptions& options, const TDiscProgressEvent& progress)
{
    burn_drive* drive = Held();
    burn_track* track = burn_track_create();
    burn_track_define_data(track, 0, 0, 1, BURN_MODE1);
    burn_track_set_source(track, source);
    burn_source_free(source);
    burn_session* session = burn_session_create();
    burn_session_add_track(session, track, BURN_POS_END);
    burn_track_free(track);
    burn_disc* disc = burn_disc_create();
    burn_disc_add_session(disc, session, BURN_POS_END);
    burn_session_free(session);

    burn_write_opts* writeOptions = burn_write_opts_new(drive);
    burn_write_opts_set_perform_opc(writeOptions, 0);
    // Where sessions are emulated, as on a file, the disc itself takes only one.
    burn_write_opts_set_multi(writeOptions, options.CloseDisc || isoburn_needs_emulation(drive) > 0 ? 0 : 1);
    burn_write_opts_set_simulate(writeOptions, options.Simulate ? 1 : 0);
    burn_write_opts_set_underrun_proof(writeOptions, 1);
    // A whole image brings its own volume descriptors, so on a disc that can be overwritten it goes to the start.
    if (isoburn_needs_emulation(drive) > 0)
        burn_write_opts_set_start_byte(writeOptions, 0);
    try {
        Write(writeOptions, disc, false, progress);
    } catch (...) {
        burn_write_opts_free(writeOptions);
        burn_disc_free(disc);
        throw;
    }
    burn_write_opts_free(writeOptions);
    burn_disc_free(disc);
}

void TBurnDrive::ZeroFile(const TDiscProgressEvent& progress)
{
    const QByteArray path = FAddress.mid(6).toUtf8();
    const int descriptor = ::open(path.constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        throw EDiscError(SysErrorMessage(errno), 0xC0AA0500);
    const TDescriptor file(descriptor);
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        throw EDiscError("The drive's file is no regular file", 0xC0AA0500);
    const std::vector<char> zeros(1 << 20);
    for (off_t done = 0; done < status.st_size;) {
        const auto size = std::min<off_t>(off_t(zeros.size()), status.st_size - done);
        const ssize_t written = ::pwrite(descriptor, zeros.data(), std::size_t(size), done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw EDiscError(SysErrorMessage(errno), 0xC0AA0500);
        }
        done += written;
        if (progress)
            progress({DiscSteps::Writing, done, status.st_size});
    }
    if (::fsync(descriptor) != 0)
        throw EDiscError(SysErrorMessage(errno), 0xC0AA0500);
}

void TBurnDrive::Erase(bool full, const TDiscProgressEvent& progress)
{
    burn_drive* drive = Held();
    if (IsFile() && full) {
        // The library would only spoil the image's header here.
        ZeroFile(progress);
        isoburn_drive_release(drive, 0);
        FHeld = false;
        return;
    }
    isoburn_disc_erase(drive, full ? 0 : 1);
    WaitWhileBusy(DiscSteps::Formatting, progress);
    const QString messages = TakeLibraryMessages();
    if (!messages.isEmpty() && isoburn_disc_get_status(drive) != BURN_DISC_BLANK)
        throw EDiscError("The disc could not be erased: " + messages, 0xC0AA0500);
}

} // namespace Quillax
