#pragma once

#include "Platform/Base/Enum.h"

#include <chrono>

namespace Quillax {

QUILLAX_ENUM(TTimeFormat, Default, Full, ShortAbbreviated, ShortColon, ShortColonPadded, FullTimeAbbreviated);

/// Every layout begins with the largest unit that is not zero. In a negative span each number has the sign.
QString TimeSpanText(std::chrono::milliseconds span, TTimeFormat layout);

} // namespace Quillax
