#pragma once

#include <QString>

namespace Quillax {

/// The status codes on which the client acts.
namespace HttpStatus {
inline constexpr int NoContent = 204;
inline constexpr int MovedPermanently = 301;
inline constexpr int Found = 302;
inline constexpr int SeeOther = 303;
inline constexpr int NotModified = 304;
inline constexpr int TemporaryRedirect = 307;
inline constexpr int PermanentRedirect = 308;
inline constexpr int BadRequest = 400;
inline constexpr int Unauthorized = 401;
inline constexpr int ProxyAuthenticationRequired = 407;
} // namespace HttpStatus

/// "Not Found" for 404; "Unknown error." for a status that has no text.
QString HttpStatusText(int status);

} // namespace Quillax
