/*
 * Declares the action that stores the difference of two dates, with the settings that choose its
 * end date and the form of its result.
 */
#pragma once

#include "Core/ActionBase/Action.h"
#include "PlugIns/FileAndMiscPackage/Dates/TimeSpanText.h"

namespace Quillax {

QUILLAX_ENUM(TEndDateSource, dsNow, dsVariable);
// From Years on, the order is that of the lengths in WholeUnits, which it indexes.
QUILLAX_ENUM(TResultType, Formatted, Years, Months, Days, Hours, Minutes, Seconds, MilliSeconds);

class TDateDiffAction : public TJQAction {
    QUILLAX_CLASS(TDateDiffAction, TJQAction);

public:
    TVariableName StartDateVariableName;
    TVariableName EndDateVariableName;
    TEndDateSource EndDateSource = TEndDateSource::dsNow;
    TVariableName ResultVariableName;
    TResultType ResultType = TResultType::Formatted;
    // Counts for a Formatted result; the whole numbers ignore it.
    TTimeFormat TimeFormat = TTimeFormat::Default;

    QString GetFormattedResult(std::chrono::milliseconds span) const { return TimeSpanText(span, TimeFormat); }

protected:
    bool Execute() override;

private:
    TDateTime EndDate();
    bool Store(const QString& variable, TVariableType type, const TVariant& value);
};

} // namespace Quillax
