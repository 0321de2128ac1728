#pragma once

#include "Platform/Base/Exception.h"

#include <cstdint>

namespace Quillax {

/// The codes that the client raises. Logs and scripts know them by number.
namespace HttpError {
inline constexpr std::uint32_t Handling = 1; ///< The response could not be taken: the size cap, a full disk.
inline constexpr std::uint32_t InvalidParameter = 87;
inline constexpr std::uint32_t ResponseTooLarge = 122;
inline constexpr std::uint32_t Timeout = 12002;
inline constexpr std::uint32_t Internal = 12004;
inline constexpr std::uint32_t InvalidUrl = 12005;
inline constexpr std::uint32_t UnrecognizedScheme = 12006;
inline constexpr std::uint32_t NameNotResolved = 12007;
inline constexpr std::uint32_t InvalidOption = 12009;
inline constexpr std::uint32_t LoginFailure = 12015;
inline constexpr std::uint32_t Cancelled = 12017;
inline constexpr std::uint32_t CannotConnect = 12029;
inline constexpr std::uint32_t Connection = 12030;
inline constexpr std::uint32_t RevocationUnchecked = 12057;
inline constexpr std::uint32_t InvalidResponse = 12152;
inline constexpr std::uint32_t InvalidHeader = 12153;
inline constexpr std::uint32_t RedirectFailed = 12156;
inline constexpr std::uint32_t SecureChannel = 12157;
inline constexpr std::uint32_t Certificate = 12175;
inline constexpr std::uint32_t HeadersTooLarge = 12182;
} // namespace HttpError

class EHttpClientException : public Exception {
public:
    EHttpClientException(const QString& message, std::uint32_t errorCode) : Exception(message), FError(errorCode) {}

    std::uint32_t ErrorCode() const { return FError; }
    /// The message for behind a prefix of the caller's: without the separator that the text of a code alone begins
    /// with.
    QString Reason() const { return Message().startsWith(u": ") ? Message().mid(2) : Message(); }

private:
    std::uint32_t FError;
};

/// The prefix, ": " and the code's text, also when the prefix is empty.
QString ClientErrorToString(const QString& prefix, std::uint32_t errorCode);

/// Raises `EHttpClientException` with that text.
[[noreturn]] void RaiseHttpError(std::uint32_t errorCode, const QString& prefix = {});

} // namespace Quillax
