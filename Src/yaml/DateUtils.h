#pragma once

#include "Platform/Time/DateTime.h"

namespace Quillax {

/// The ISO 8601 texts of timestamps. The empty text and the date 0 stand for each other.
struct TYAMLDateUtils {
    /// A text without a zone is local time. Both raise for a date or time that does not exist.
    static TDateTime ISO8601StrToLocalDateTime(const QString& text);
    static TDateTime ISO8601StrToUTCDateTime(const QString& text);
    static QString LocalDateToISO8601Str(TDateTime value);
    static QString UTCDateToISO8601Str(TDateTime value);
};

} // namespace Quillax
