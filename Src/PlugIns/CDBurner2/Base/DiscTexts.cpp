/*
 * Turns the numbers that drives and burns report into English texts, and words two failures of
 * files that changed. The number lookups read constant tables that are built on first use and not
 * altered afterwards, so no order of calls is needed. A number without an entry raises nothing:
 * each lookup has its own fallback, be it a generic text, an empty string or the code itself in
 * hexadecimal. The base action uses the media and step texts for its log and progress.
 */
#include "PlugIns/CDBurner2/Base/DiscTexts.h"

#include "Platform/Text/Text.h"

#include <array>
#include <unordered_map>

namespace Quillax {

// The media type is the index into the table, so the order of the entries gives the numbers their
// meaning: 2 is "CD-R" and 19 the last, "Blu-ray Rewritable media". An entry put in the middle
// would rename every type after it.
QString GetMediaTypeString(int mediaType)
{
    // Change the 20 together with the list: an entry too many does not compile, but one too few
    // leaves a null pointer at the end, which the range check below lets through.
    static const std::array<const char*, 20> texts{"Unknown Media Type",
                                                   "CD-ROM",
                                                   "CD-R",
                                                   "CD-RW",
                                                   "DVD ROM",
                                                   "DVD-RAM",
                                                   "DVD+R",
                                                   "DVD+RW",
                                                   "DVD+R Dual Layer",
                                                   "DVD-R",
                                                   "DVD-RW",
                                                   "DVD-R Dual Layer",
                                                   "Disk",
                                                   "DVD+RW DL",
                                                   "HD DVD-ROM",
                                                   "HD DVD-R",
                                                   "HD DVD-RAM",
                                                   "Blu-ray DVD (BD-ROM)",
                                                   "Blu-ray media",
                                                   "Blu-ray Rewritable media"};
    // Tested while still signed, since -1 cast to std::size_t would be a huge index. Both -1 and
    // 20 get the text of type 0, so the caller cannot tell them from it.
    if (mediaType < 0 || mediaType >= int(texts.size()))
        return texts[0];
    // fromLatin1 makes one character of each byte, so the texts of these tables have to stay plain
    // ASCII; an accented letter in a UTF-8 source would come out as two characters.
    return QString::fromLatin1(texts[std::size_t(mediaType)]);
}

// The step is the index here too: 4 gives "Writing Data" and 7 "Verifying". WriteProgress sends
// the text with the percentage and logs it when the step changes.
QString FormatDataWriteActionToString(int writeAction)
{
    static const std::array<const char*, 8> texts{"Validating Media",  "Formatting Media", "Initializing Hardware",
                                                  "Calibrating Power", "Writing Data",     "Finalization",
                                                  "Completed",         "Verifying"};
    // Unlike an unknown media type, an unknown step has no text: 8 or -1 gives an empty string,
    // and WriteProgress then logs "STATUS : " with nothing after it.
    if (writeAction < 0 || writeAction >= int(texts.size()))
        return {};
    return QString::fromLatin1(texts[std::size_t(writeAction)]);
}

QString MediaStateToString(int mediaState)
{
    // A map, not an array, because the keys run up to 0xFC00 with wide gaps. The two masks are
    // sums of the single bits listed with them: 1 + 2 + 4 + 8 is 15, and 0x400 to 0x8000 add up to
    // 0xFC00.
    static const std::unordered_map<int, const char*> texts{{0, "Unknown"},
                                                            {1, "Randomly Writable"},
                                                            {2, "Blank"},
                                                            {4, "Appendable"},
                                                            {8, "Final Session"},
                                                            {15, "InformationalMask"},
                                                            {0x400, "DAMAGED"},
                                                            {0x800, "Erase Required"},
                                                            {0x1000, "Non Empty_Session"},
                                                            {0x2000, "Write Protected"},
                                                            {0x4000, "Finalized"},
                                                            {0x8000, "Unsupported Media"},
                                                            {0xFC00, "Unsupported Mask"}};
    // The value is looked up whole, not bit by bit: 2 gives "Blank", but 6, which is 2 and 4
    // together, has no entry and gives "Unknown media state". State 0 has its own text, "Unknown".
    const auto found = texts.find(mediaState);
    return QString::fromLatin1(found == texts.end() ? "Unknown media state" : found->second);
}

QString GetIMAPIErrorString(unsigned code)
{
    // The keys are unsigned, as those with the top bit set would not fit a positive int. A key may
    // stand here once only: the map keeps one entry of a repeated key and drops the other
    // silently.
    static const std::unordered_map<unsigned, const char*> texts{
        {0x00AA0004, "The image was smaller than the space reserved for it; the rest was padded."},
        {0x00AA0005, "The speed that was asked for is not supported; the nearest speed was used."},
        {0x00AA0006, "The rotation that was asked for is not supported; the drive uses its own."},
        {0x00AA0200, "The write ended, but some data may not have been written."},
        {0x00AA0302, "The drive reported a condition that it recovered from."},
        {0x00AA0A08, "The image holds no boot image, although one was expected."},
        {0x80AA0900, "The drive is not among the drives that this system knows."},
        {0x80AA0901, "The drive has already been set up."},
        {0x80AA0902, "The drive has not been set up."},
        {0x80AA0903, "The drive was set up for another use."},
        {0x80AA0904, "The value is out of range."},
        {0x80AA0905, "The operation is not supported by this drive."},
        {0x80AA0906, "The drive gave an answer that could not be understood."},
        {0x80AA0907, "The drive could not be reached."},
        {0x80AA0908, "The data of the drive could not be read."},
        {0x80AA0A00, "The option is not supported by this file system."},
        {0x80AA0A01, "The name is not valid in the file system."},
        {0x80AA0A02, "The path is not valid in the file system."},
        {0x80AA0A03, "The path is too long for the file system."},
        {0x80AA0A04, "The image is too large for the file system."},
        {0x80AA0A05, "The file system has no more room for directory entries."},
        {0x80AA0A06, "The volume name is not valid."},
        {0x80AA0A07, "The date is outside the range that the file system can hold."},
        {0x80AA0A09, "The file system of the previous session could not be imported."},
        {0xC0AA0002, "The request was cancelled."},
        {0xC0AA0003, "The request needs the drive to be held exclusively."},
        {0xC0AA0007, "The drive is held by another program."},
        {0xC0AA0201, "The drive is not ready."},
        {0xC0AA0202, "There is no media in the device."},
        {0xC0AA0203, "The media is being loaded."},
        {0xC0AA0204, "The media is inserted upside down."},
        {0xC0AA0205, "The media is not formatted."},
        {0xC0AA0206, "The media in the drive is not supported for this operation."},
        {0xC0AA0207, "The media is in use by another program."},
        {0xC0AA0208, "The media has no room left."},
        {0xC0AA0209, "The media is write protected."},
        {0xC0AA020A, "The media is damaged."},
        {0xC0AA020B, "The drive has no media that can be read."},
        {0xC0AA020C, "The media has been closed and takes no further session."},
        {0xC0AA020D, "The drive did not become ready in time."},
        {0xC0AA020E, "The drive lost its connection."},
        {0xC0AA020F, "The data could not be written to the media."},
        {0xC0AA0210, "The data could not be read back from the media."},
        {0xC0AA0211, "The data read back differs from the data written."},
        {0xC0AA02FF, "The operation was cancelled."},
        {0xC0AA0300, "The drive reported an error."},
        {0xC0AA0301, "The drive did not answer in time."},
        {0xC0AA0400, "The write could not be started."},
        {0xC0AA0401, "The image stream could not be read."},
        {0xC0AA0402, "The image is larger than the free space on the media."},
        {0xC0AA0403, "The write speed could not be set."},
        {0xC0AA0404, "The write mode is not supported by the drive."},
        {0xC0AA0405, "The image stream ended before all its data was read."},
        {0xC0AA0406, "The write was stopped by the drive."},
        {0xC0AA0407, "The media could not be closed."},
        {0xC0AA0408, "The drive's buffer ran empty during the write."},
        {0xC0AA0500, "The media could not be erased."},
        {0xC0AA0501, "The erase could not be started."},
        {0xC0AA0502, "The erase was stopped by the drive."},
        {0xC0AA0503, "The media cannot be erased."},
        {0xC0AA0504, "The erase took longer than expected."},
        {0xC0AA0505, "The media is not blank."},
        {0xC0AA0506, "The media could not be formatted."},
        {0xC0AA0507, "The format could not be started."},
        {0xC0AA0508, "The format was stopped by the drive."},
        {0xC0AA0509, "The media cannot be formatted."},
        {0xC0AA050A, "The format took longer than expected."},
        {0xC0AA050B, "The media needs to be erased first."},
        {0xC0AA050C, "The media's session could not be read."},
        {0xC0AA050D, "The media's track could not be read."},
        {0xC0AA050E, "The media's table of contents could not be read."},
        {0xC0AA050F, "The media's free space could not be found."},
        {0xC0AA0600, "The data could not be verified."},
        {0xC0AA0601, "The verification could not be started."},
        {0xC0AA0602, "The verification was stopped."},
        {0xC0AA0603, "The verification level is not supported."},
        {0xC0AA0604, "The session's checksums could not be read."},
        {0xC0AA0606, "The audio track is too short."},
        {0xC0AA0607, "The audio track is too long."},
        {0xC0AA0609, "The media has no room for another track."},
        {0xC0AA060A, "The track's data is not a whole number of sectors."},
        {0xC0AA060D, "The raw image could not be prepared."},
        {0xC0AA060E, "The raw image's table of contents is not valid."},
        {0xC0AA060F, "The raw image is too large for the media."},
        {0xC0AA0610, "The raw image's subcode could not be made."},
        {0xC0AA0909, "The drive is not a recorder."},
        {0xC0AA090A, "The drive's features could not be read."},
        {0xC0AA090B, "The drive's profile could not be read."}};
    const auto found = texts.find(code);
    if (found != texts.end())
        return QString::fromLatin1(found->second);
    // The code itself is shown, padded to eight digits: 0xC0AA0605 gives "Unknown Error :
    // 0xC0AA0605" and 5 gives "Unknown Error : 0x00000005". toUpper works on the digits before
    // they join the prefix, so the x stays small.
    return u"Unknown Error : 0x"_s + QString::number(code, 16).toUpper().rightJustified(8, u'0');
}

// Has the signature that ReadUnchangedSource takes as `changed`, so it can be passed there as a
// plain function pointer; a second parameter, even with a default, would end that.
QString ChangedSourceText(const QString& source)
{
    return source + " has changed since the image was built";
}

// Shares the signature of ChangedSourceText, but speaks of a finished image file and of the burn,
// not of a source and the time since the build.
QString ChangedImageFileText(const QString& file)
{
    return "The image file " + file + " changed during the burn";
}

} // namespace Quillax
