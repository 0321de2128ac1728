#pragma once

// The texts that the disc actions log for media types, media states, the steps of a write, and result codes.

#include <QString>

namespace Quillax {

namespace DiscCodes {
inline constexpr unsigned NoMedia = 0xC0AA0202;
inline constexpr unsigned MediaUpsideDown = 0xC0AA0204;
inline constexpr unsigned MediaNotSupported = 0xC0AA0206; ///< Also: a disc that cannot be written.
inline constexpr unsigned MediaBusy = 0xC0AA0207;
inline constexpr unsigned WriteProtected = 0xC0AA0209;
inline constexpr unsigned DeviceNotReady = 0xC0AA020D;
inline constexpr unsigned WriteFailed = 0xC0AA020F;
inline constexpr unsigned RequestCancelled = 0xC0AA02FF;
inline constexpr unsigned ReadFailed = 0xC0AA0210;
inline constexpr unsigned StreamReadFailed = 0xC0AA0405;
inline constexpr unsigned MediaNotBlank = 0xC0AA0505;
inline constexpr unsigned NameExists = 0xC0AAB112;
} // namespace DiscCodes

/// The steps of a data write that `FormatDataWriteActionToString` names.
namespace DiscSteps {
enum : int { Validating = 0, Formatting = 1, Initializing = 2, Writing = 4, Finalizing = 5, Verifying = 7 };
} // namespace DiscSteps

/// The media types 0 to 19; "Unknown Media Type" for any other.
QString GetMediaTypeString(int mediaType);
/// The steps 0 to 7 of a data write; empty for any other.
QString FormatDataWriteActionToString(int writeAction);
/// One state by its exact value; "Unknown media state" for any other, combinations too.
QString MediaStateToString(int mediaState);
/// "Unknown Error : 0x" and eight upper-case hexadecimal digits for a code that is not known.
QString GetIMAPIErrorString(unsigned code);

/// The failure of an image's source that is not as it was when the image was built: another size, another
/// modification time, or another file.
QString ChangedSourceText(const QString& source);
/// The failure of the image file that Burn ISO writes, once it is cut short or written to while it is burnt.
QString ChangedImageFileText(const QString& file);

/// The media type of a file that stands in for a disc.
inline constexpr int MediaTypeDisk = 12;

} // namespace Quillax
