/*
 * Declares the action that computes a date and time and stores it in a variable, along with the
 * choices for its source and its shift.
 */
#pragma once

#include "Core/ActionBase/Action.h"
#include "Platform/Time/DateTime.h"

namespace Quillax {

// GetFormattedDescription indexes its texts by this order.
QUILLAX_ENUM(TDateSource, UseCurrent, UseSpecified, UseInputVariable, UseUTC);
QUILLAX_ENUM(TManipulationType, Add, Subtract);
// The order must match the Units table, which is indexed by it.
QUILLAX_ENUM(TManipulationUnit, Seconds, Minutes, Hours, Days, Weeks, Months, Years);

class TDateTimeAction : public TJQAction {
    QUILLAX_CLASS(TDateTimeAction, TJQAction);

public:
    QString DateFormat = "ddMMyyyy"; ///< A picture for `FormatDateTime`, or "o" for ISO 8601.
    TDateSource DateSource = TDateSource::UseCurrent;
    // Starts as the time the action object is made, not the time it runs.
    TDateTime TheDate = Now();
    TVariableName JQVariable;
    bool ForceSeparators = false;
    TVariableName InputVariable;
    TManipulationType ManipulationType = TManipulationType::Add;
    TManipulationUnit ManipulationUnit = TManipulationUnit::Seconds;
    // A text because it is expanded at run time; it must then be empty or an integer.
    QString ManipulationValue;

    /// The text that a variable gets for an expanded format.
    static QString DateText(TDateTime value, const QString& format, bool forceSeparators, bool isUtc);

    QString GetFormattedDescription() const override;

protected:
    bool Execute() override;

private:
    template <class TStep>
    auto Attempt(const QString& heading, TStep step, const QString& ending = {});

    TDateTime SourceDate();
    TDateTime Manipulated(TDateTime value);
    QString Store(const QString& variable, TDateTime value, const QString& format);
};

using TCustomDateTimeAction = TDateTimeAction;

} // namespace Quillax
