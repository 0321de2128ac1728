/*
 * Turns numeric error codes into text and raises them as exceptions that carry both. Codes are
 * looked up in one constant table, and a code without a row still gets a text that shows its
 * number, so callers may pass codes that the table does not know.
 */
#include "http/Errors.h"

#include "Platform/Text/Numbers.h"

namespace Quillax {
namespace {

// `Handling`, `InvalidParameter` and `ResponseTooLarge` have no row; Exchange.cpp gives the first
// two texts of its own by building the exception directly. The order of the rows does not matter
// as long as a code appears once, since the first match wins.
constexpr std::pair<std::uint32_t, const char*> ErrorTexts[] = {
    {12001, "Out of handles."},
    {12002, "Timeout."},
    {12004, "Internal error."},
    {12005, "Invalid url."},
    {12006, "Unrecognized scheme."},
    {12007, "Name not resolved."},
    {12009, "Invalid option."},
    {12011, "Option not settable."},
    {12012, "Shutdown."},
    {12015, "Login failure."},
    {12017, "Operation cancelled."},
    {12018, "Incorrect handle type."},
    {12019, "Incorrect handle state."},
    {12029, "Cannot connect."},
    {12030, "Connection error."},
    {12032, "Resend Request."},
    {12037, "A required certificate is not within its validity period."},
    {12038, "A certificate CN name does not match the passed value."},
    {12044, "The server requires SSL client Authentication."},
    {12045, "A certificate chain was processed, but terminated in a root certificate that is not trusted by the "
            "trust provider."},
    {12057, "Certificate revocation cannot be checked because the revocation server was offline."},
    {12100, "Cannot call before open."},
    {12101, "Cannot call before send."},
    {12102, "Cannot call after send."},
    {12103, "Cannot call after open."},
    {12150, "Header not found."},
    {12152, "Invalid server response."},
    {12153, "Invalid header"},
    {12154, "Invalid query request."},
    {12155, "Header already exists"},
    {12156, "Redirect failed."},
    {12157, "An error occurred with a secure channel."},
    {12166, "An error occurred executing the script code in the Proxy Auto-Configuration (PAC) file."},
    {12167, "The PAC file cannot be downloaded."},
    {12169, "Invalid certificate."},
    {12170, "A certificate has been revoked"},
    {12172, "Not Initialized."},
    {12175, "One or more errors were found in the Secure Sockets Layer (SSL) certificate sent by the server."},
    {12178, "A proxy for the specified URL cannot be located."},
    {12179, "A certificate is not valid for the requested usage"},
    {12180, "a proxy for the specified URL cannot be located."},
    {12181, "A larger number of headers were present in a response than WinHTTP could receive."},
    {12182, "The size of headers received exceeds the limit for the request handle"},
    {12183, "An overflow condition is encountered in the course of parsing chunked encoding."},
    {12184, "An incoming response exceeds an internal WinHTTP size limit."},
    {12185, "The context for the SSL client certificate does not have a private key associated with it. The "
            "client certificate may have been imported to the computer without the private key."},
    {12186, "The application does not have the required privileges to access the private key associated with the "
            "client certificate."},
    {0x8000FFFF, "Unexpected value"},
};

} // namespace

// An empty prefix still leaves the separator, so 12002 gives ": Timeout.", which
// `EHttpClientException::Reason` cuts to "Timeout.".
QString ClientErrorToString(const QString& prefix, std::uint32_t errorCode)
{
    for (const auto& [code, text] : ErrorTexts) {
        if (code == errorCode)
            return prefix + ": " + text;
    }
    // Eight digits are the full width of a 32-bit code: 87, which has no row, ends as "Unknown
    // Error 0x00000057".
    return prefix + ": Unknown Error 0x" + IntToHex(errorCode, 8);
}

void RaiseHttpError(std::uint32_t errorCode, const QString& prefix)
{
    // The code travels beside the text, so a handler can compare `ErrorCode()` and need not parse
    // the message.
    throw EHttpClientException(ClientErrorToString(prefix, errorCode), errorCode);
}

} // namespace Quillax
