#pragma once

#include "Core/Logging/Schema.h"
#include "Core/Logging/Stats.h"

namespace Quillax {

/// Which of the finished runs are counted.
struct TStatsFilter {
    std::optional<bool> Result;
    TDateTime FromDate;
    TDateTime ToDate;
};

TBuildSuccessRatio CountResults(TSqlDatabase& database, const TStatsFilter& filter);
TStatsList CountResultsBy(TSqlDatabase& database, TBuildStatsType type, const TStatsFilter& filter);

} // namespace Quillax
