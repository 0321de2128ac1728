/*
 * Sends the lines of MetricsList one by one as metrics. FieldsOf cuts a line into its fields for
 * both the description and the sending. Execute stops at the first line that fails, and the lines
 * before it have been sent by then.
 */
#include "Core/Actions/Misc/SetMetricsAction.h"

#include "Core/ActionBase/ActionService.h"
#include "Core/ActionBase/Metrics.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/Numbers.h"

#include <algorithm>

namespace Quillax {

namespace {

enum class TJQMetricsValueType { vtInteger, vtString };

QStringList FieldsOf(QString line)
{
    // Quotes around the fields keep spaces and commas inside them: Build|Warm up|5|0 becomes
    // "Build","Warm up","5","0", which parses into four fields.
    return TStringList::FromCommaText('"' + line.replace('|', R"(",")") + '"').Lines();
}

} // namespace

void TJQSetMetricsAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.metrics.record").ActionName("Set Metrics");
    type.Property("MetricsList", &Self::MetricsList).Hidden();
}

QString TJQSetMetricsAction::GetFormattedDescription() const
{
    QStringList parts;
    for (const QString& line : MetricsList) {
        const QStringList fields = FieldsOf(line);
        parts.append(Format(MetricsList.Count() > 1 ? "(%s - %s)" : "%s - %s", fields.value(0), fields.value(1)));
    }
    return Format("%s [%s]", GetActionName(), parts.join(','));
}

bool TJQSetMetricsAction::Execute()
{
    if (MetricsList.IsEmpty())
        LogWarning("No Metrics to set!");
    // With an empty list all_of is true, so the action succeeds after the warning.
    return std::ranges::all_of(MetricsList, [this](const QString& line) { return SendMetric(FieldsOf(line)); });
}

bool TJQSetMetricsAction::SendMetric(const QStringList& fields)
{
    const QString category = TJQMetricsRegistry::ToUnderscoredName(fields.value(0));
    const QString metric = TJQMetricsRegistry::ToUnderscoredName(fields.value(1));
    // A line with too few fields yields empty text here, which ExpandRequired then deals with.
    const TExpandedText value = ExpandRequired("Value", fields.value(2));
    // A type that is missing or not a number counts as text.
    const auto type = TJQMetricsValueType(StrToIntDef(fields.value(3), int(TJQMetricsValueType::vtString)));

    if (type == TJQMetricsValueType::vtString)
        SendMetricString(category, metric, value.Masked, false);
    // Text has been sent by now, so only an integer goes on to the conversion below.
    if (type != TJQMetricsValueType::vtInteger)
        return true;
    try {
        SendMetricInt(category, metric, StrToInt(value.Value), false);
        return true;
    } catch (const EConvertError& error) {
        LogError(Format("Error Sending Metric : %s,%s,%s", category, metric, fields.value(2)));
        return Fail(error.Message());
    }
}

void RegisterSetMetricsAction()
{
    ActionService()->RegisterAction<TJQSetMetricsAction>("Misc", "HCOMMENT");
}

} // namespace Quillax
