/*
 * Counts the finished runs of the history by result, either in total or in the buckets of a chart.
 * Both functions read through `FinishedRuns`, so the filter means the same in each. `LabelOf`
 * names the fixed buckets as well as the bucket of each run, which is how a run finds its place.
 */
#include "Core/Logging/StatsQueries.h"

#include <QDate>

namespace Quillax {

namespace {

using enum TBuildStatsType;

/// Hosts pass 0 or 1 for "no limit".
bool IsRealDate(TDateTime date)
{
    return date.Days > 1;
}

/// The start time and the result of each.
TSqlCursor FinishedRuns(TSqlDatabase& database, const TStatsFilter& filter)
{
    const auto after = IsRealDate(filter.FromDate) ? std::optional(filter.FromDate) : std::nullopt;
    // The day after is the exclusive limit, so a `ToDate` of 5 March at midnight still includes
    // the runs of that whole day.
    const auto before = IsRealDate(filter.ToDate) ? std::optional(IncDay(filter.ToDate)) : std::nullopt;
    // A NULL parameter switches its condition off. The order matters to charts by day, whose
    // buckets are created as their first run arrives.
    return database.Query("SELECT StartTime, Result FROM JQBuildHistory WHERE EndTime IS NOT NULL "
                          "AND Result IS NOT NULL AND (?1 IS NULL OR Result = ?1) AND (?2 IS NULL OR StartTime > ?2) "
                          "AND (?3 IS NULL OR StartTime < ?3) ORDER BY StartTime",
                          filter.Result, after, before);
}

// The label is the bucket's key and holds no year for weeks and months, so March of two years is
// counted together. A run at 9:45 goes to "9:00".
QString LabelOf(TBuildStatsType type, TDateTime time)
{
    const TDateTimeParts parts = DecodeDateTime(time);
    switch (type) {
    case bsTimeOfDay:
        return QString::number(parts.Hour) + ":00";
    case bsDayOfWeek:
        return FormatDateTime(u"dddd", time, TFormatSettings::Invariant());
    case bsByDay:
        return DateToStr(time);
    case bsByWeek:
        // Qt counts ISO weeks: 1 January 2021 belongs to week 53.
        return QString::number(QDate(parts.Year, parts.Month, parts.Day).weekNumber());
    case bsByMonth:
        return FormatDateTime(u"mmmm", time, TFormatSettings::Invariant());
    }
    return {};
}

/// The labels that a chart has even without runs.
QStringList FixedLabels(TBuildStatsType type)
{
    const auto series = [type](TDateTime first, int count, TDateTime (*advance)(TDateTime, std::int64_t)) {
        QStringList labels;
        for (int step = 0; step < count; ++step)
            labels.append(LabelOf(type, advance(first, step)));
        return labels;
    };
    // The year 2020 has 53 weeks, and its 6 January is a Monday.
    const TDateTime newYear = EncodeDate(2020, 1, 1);
    switch (type) {
    case bsTimeOfDay:
        return series(newYear, 24, &IncHour);
    case bsDayOfWeek:
        return series(EncodeDate(2020, 1, 6), 7, &IncDay);
    // Step 52 lands on 30 December 2020, which is in week 53.
    case bsByWeek:
        return series(newYear, 53, &IncWeek);
    case bsByMonth:
        return series(newYear, 12, &IncMonth);
    case bsByDay:
        break;
    }
    return {};
}

} // namespace

TBuildSuccessRatio CountResults(TSqlDatabase& database, const TStatsFilter& filter)
{
    TBuildSuccessRatio ratio;
    for (auto run = FinishedRuns(database, filter); run.Next();)
        ++(run.Boolean(1) ? ratio.GoodBuilds : ratio.BadBuilds);
    return ratio;
}

TStatsList CountResultsBy(TSqlDatabase& database, TBuildStatsType type, const TStatsFilter& filter)
{
    TStatsList stats;
    std::unordered_map<QString, int> indexes;
    // Gives a reference into a growing vector, valid only until the next bucket is added. For that
    // reason the map keeps indexes.
    const auto bucketOf = [&](const QString& label) -> TStatsObj& {
        if (!indexes.contains(label))
            indexes[label] = stats.AddStatsObject({label});
        return stats.GetStatObject(indexes[label]);
    };
    // Placed before any run is counted, so these buckets keep calendar order and show zeros where
    // nothing ran.
    for (const QString& label : FixedLabels(type))
        bucketOf(label);
    for (auto run = FinishedRuns(database, filter); run.Next();) {
        TStatsObj& bucket = bucketOf(LabelOf(type, run.DateTime(0)));
        ++(run.Boolean(1) ? bucket.Success : bucket.Fail);
    }
    return stats;
}

} // namespace Quillax
