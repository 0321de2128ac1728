/*
 * Turns a status code into its English text by a linear search of a constant table. The table
 * holds literals only, so a lookup needs no setup and shares no changing state. The search does
 * not depend on the order of the rows, but each code should have one row, since the first match
 * ends it.
 */
#include "http/Status.h"

namespace Quillax {
namespace {

// The misspellings stay: people search their logs for these texts.
constexpr std::pair<int, const char*> StatusTexts[] = {
    {100, "Continue"},
    {101, "Switching Protocols"},
    {200, "OK"},
    {201, "Created"},
    {202, "Accepted"},
    {203, "Non-Authoritative Information"},
    {204, "No Content"},
    {205, "Reset Content"},
    {206, "Partial Content"},
    {300, "Multiple Choices"},
    {301, "Moved Permanently"},
    {302, "Moved Temporarily"},
    {303, "See Other"},
    {304, "Not Modified"},
    {305, "Use Proxy"},
    {400, "Bad Request"},
    {401, "Unauthorized"},
    {402, "Payment Required"},
    {403, "Forbidden"},
    {404, "Not Found"},
    {405, "Method Not Allowed"},
    {406, "Not Acceptable"},
    {407, "Proxy Authentication Required"},
    {408, "Request Time-out"},
    {409, "Conflict"},
    {410, "Gone"},
    {411, "Length Required"},
    {412, "Precondition Failed"},
    {413, "Request Entity Too Large"},
    {414, "Request-URI Too Large"},
    {415, "Unsupported Media Type"},
    {416, "Range Not Satisfiaable"},
    {417, "Expectation Failed"},
    {418, "I'm a teapot"},
    {422, "Unprocessable Entity"},
    {425, "Too Early"},
    {426, "Upgrade Required"},
    {429, "Too Many Requests"},
    {431, "Request Header Fields Too Large"},
    {451, "Unavailable for Legal Reasons"},
    {500, "Internal Server Error"},
    {501, "Not Implemented"},
    {502, "Bad Gateway"},
    {503, "Service Unavailable"},
    {504, "Gateway Time-out"},
    {505, "HTTP Version not supported"},
    {506, "Variant Also Negotiates"},
    {507, "Insuffcient Storage"},
    {508, "Loop Detected"},
    {510, "Not Extended"},
    {511, "Network Authentication Required"},
};

} // namespace

QString HttpStatusText(int status)
{
    // 404 is compared row by row until its own row gives "Not Found". The literal becomes a new
    // `QString` on return, so the caller owns its text.
    for (const auto& [code, text] : StatusTexts) {
        if (code == status)
            return text;
    }
    // Reached when no row matched, as for 0 or 299. Callers thus get a text that can be shown for
    // any number, never an empty one.
    return "Unknown error.";
}

} // namespace Quillax
