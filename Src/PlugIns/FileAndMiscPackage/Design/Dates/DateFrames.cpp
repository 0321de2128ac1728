/*
 * Builds the pages of two actions: one that puts a date into a variable and one that measures the
 * time between two dates. The first page is assembled by helper methods that store control
 * pointers in fields, which the live labels, the example and the validation read later. The second
 * keeps no fields; its handlers hold references to the controls they link. On both, the type of
 * the output variable matters: it decides whether a format applies on the first page, and the
 * chosen result type decides which variables are offered on the second.
 */
#include "Core/Design/Page.h"
#include "PlugIns/FileAndMiscPackage/Dates/DateDiffAction.h"
#include "PlugIns/FileAndMiscPackage/Dates/DateTimeAction.h"
#include "PlugIns/FileAndMiscPackage/Design/Registration.h"

namespace Quillax {

namespace {

using enum TVariableType;

class TGetDateTimeFrame : public TActionPage {
public:
    TGetDateTimeFrame() : TActionPage("GetDateTime")
    {
        // The helpers run in screen order and fill the fields as they go. Problems reads FSource,
        // FInput and FOutput, so it may run only after all of them are set.
        AddOutput();
        AddSource();
        AddManipulation();
        Check([this] { return Problems(); });
    }

private:
    using T = TDateTimeAction;

    void AddOutput()
    {
        // A DateTime variable holds the value itself, so a format has a use only for other types.
        // The test reads FOutput when called and therefore follows the current choice.
        const auto takesText = [this] { return Action()->GetVariableType(FOutput->Text()) != btDateTime; };
        Group("Output variable");
        FOutput = &VariablePicker("cbVariables", &T::JQVariable);
        LiveLabel("lblVariableType", [this] { return OutputTypeName(); });
        FFormat = &Edit("edtFormat", &T::DateFormat).LabelAbove("Date/Time format").EnabledBy(takesText);
        FFormat->CaptionFrom([takesText] {
            return takesText() ? "Date/Time format" : "Date/Time format (not available for DateTime Variables)";
        });
        // Example uses the separator box, the source group and the pickers, which are created
        // after this label. Its text must not be requested before the constructor ends.
        LiveLabel("lblDate", [this] { return "Example: " + Example(); }).VisibleWhen([this] {
            return !Expand(FFormat->Text()).isEmpty();
        });
        FForceSeparators = &CheckBox("chkForceSeparators", "Force date separators", &T::ForceSeparators);
    }

    void AddSource()
    {
        using enum TDateSource;
        Group("Date/time");
        FSource = &RadioGroup(&T::DateSource);
        FSource->Add("rbCurrent", "Use current date/time (when action is run)", UseCurrent);
        auto& specific = FSource->Add("rbSpecific", "Use specific date/time", UseSpecified);
        FDate = &DateEdit("dtDate").Indent().EnabledBy(specific);
        FTime = &TimeEdit("dtTime").Beside().EnabledBy(specific);
        auto& byVariable = FSource->Add("rbVariable", "Use DateTime Variable", UseInputVariable);
        FInput = &VariablePicker("cbInputVariable", &T::InputVariable, {.EditableOnly = false})
                      .Indent()
                      .EnabledBy(byVariable);
        FSource->Add("rbUtc", "Use current UTC date/time (when action is run)", UseUTC);

        // For the other sources the pickers open on the present, which is stored once it has been chosen.
        const auto show = [this](TDateTime stored) {
            // Only a specified date shows the stored value. UTC shows the present in UTC, and the
            // current and variable sources show it in local time.
            const TDateSource source = Subject<T>().DateSource;
            const TDateTime shown = source == UseSpecified ? stored : source == UseUTC ? NowUtc() : Now();
            FDate->SetDateTime(shown);
            FTime->SetDateTime(shown);
        };
        // One property feeds two pickers, so it is bound by hand. It is written only while the
        // specific option is selected, which keeps the present shown for other sources from
        // replacing a stored date.
        Bind(&T::TheDate, show, [this] { return Picked(); }).WrittenWhen(specific);
    }

    void AddManipulation()
    {
        Group("Manipulate date/time");
        Note(
            "This allows you to add or subtract a period of time to/from the date before it is output to the variable");
        DropDown("cbxManipulateType", &T::ManipulationType, EnumInfo<TManipulationType>().ValueNames());
        Edit("txtManipulateValue", &T::ManipulationValue).Beside();
        DropDown("cbxManipulateUnits", &T::ManipulationUnit, EnumInfo<TManipulationUnit>().ValueNames()).Beside();
    }

    // Adds the time picker's value to the date in milliseconds: 14:30 adds 52,200,000. The sum is
    // right only if the date picker yields midnight and the time picker yields no day part.
    TDateTime Picked() const { return IncMilliSecond(FDate->DateTime(), DateTimeToMilliSeconds(FTime->DateTime())); }

    QString OutputTypeName() const
    {
        // An undefined name gives an empty label instead of a type.
        const QString name = FOutput->Text();
        return Action()->IsVariableDefined(name) ? TVariableTypeHelper::Name(Action()->GetVariableType(name)) : "";
    }

    QString Example() const
    {
        // Now is read afresh for the current source; the other sources format what the pickers
        // show. The UTC flag is passed on separately.
        const TDateTime value = FSource->Is(TDateSource::UseCurrent)() ? Now() : Picked();
        const bool isUtc = FSource->Is(TDateSource::UseUTC)();
        return T::DateText(value, Expand(FFormat->Text()), FForceSeparators->IsChecked(), isUtc);
    }

    QString Problems() const
    {
        QString problems;
        // The input variable is required only when it is the source. Its message ends with a line
        // break, so a second message starts on its own line; an empty result means no problem.
        if (FSource->Is(TDateSource::UseInputVariable)() && FInput->Text().isEmpty())
            problems += "No Input variable selected" + CRLF;
        if (FOutput->Text().isEmpty())
            problems += "No Output variable selected";
        return problems;
    }

    TComboControl* FOutput = nullptr;
    TEditControl* FFormat = nullptr;
    TCheckControl* FForceSeparators = nullptr;
    TRadioGroup* FSource = nullptr;
    TDateControl* FDate = nullptr;
    TDateControl* FTime = nullptr;
    TComboControl* FInput = nullptr;
};

class TDateDiffActionFrame : public TActionPage {
public:
    TDateDiffActionFrame() : TActionPage("Date Diff")
    {
        // Shared by both pickers: only DateTime variables are listed, including those that cannot
        // be edited.
        const TVariableChoice dates{.EditableOnly = false, .Types = {btDateTime}};
        Group("Start date/time");
        VariablePicker("cbStartVariable", &T::StartDateVariableName, dates);

        Group("End date/time");
        // end[1] below is the "Variable" button, so the order of this list matters. Choosing "Now"
        // disables the end variable and clears it.
        auto& end = RadioGroup(&T::EndDateSource, {{"rbNow", "Now"}, {"rbVariable", "Variable"}});
        VariablePicker("cbEndVariable", &T::EndDateVariableName, dates)
            .Indent()
            .EnabledBy(end[1])
            .ClearedUnless(end[1]);

        AddOutput();
    }

private:
    using T = TDateDiffAction;

    void AddOutput()
    {
        // Runs parallel to the format captions below: index 2, "Short Abbreviated", shows "1m 5s".
        // It is static because the label reads it after this method has returned. With no
        // selection, value() gives an empty text.
        static const QStringList examples{
            "1 minute 5 seconds", "2 hours 1 minute 5 seconds", "1m 5s", "1:5.23", "1:05:023", "2h 1m 5s 23ms"};
        Group("Output");
        auto& result = DropDown("cbOutputFormat", &T::ResultType, EnumInfo<TResultType>().ValueNames());
        result.Label("Output format");
        const TWhen formatted = result.Is(TResultType::Formatted);
        auto& layout = DropDown("cbFormatType", &T::TimeFormat,
                                {"Default", "Full", "Short Abbreviated", "Short Colon Separated",
                                 "Short Colon Separated Zero Padded", "Full Time Abbreviated"});
        layout.Label("Format type").EnabledBy(formatted);
        LiveLabel("lblFormatExample", [&] { return examples.value(layout.Index()); })
            .Label("Example")
            .EnabledBy(formatted);

        // Variants always fit; strings are added for formatted output and integers for any other.
        // The copied condition is evaluated on each call, so the list follows the result type.
        const auto fitting = [this, formatted] {
            using enum TVariableScope;
            return VariableNames({.Scopes = {vtLocal, vtParameters, vtProject},
                                  .Types = {btVariant, formatted() ? btString : btInteger}});
        };
        auto& variable = DropDown("cbOutputVariable", &T::ResultVariableName).Label("Output variable");
        // The leading empty item lets the user choose no variable.
        variable.ItemsFrom([fitting] { return QStringList{""} + fitting(); });
        // Drops a variable that no longer fits, then rebuilds the list. Going from a number to
        // formatted text clears an integer variable but keeps a variant.
        result.OnChange([&variable, fitting] {
            if (!fitting().contains(variable.Text(), Qt::CaseInsensitive))
                variable.SetText({});
            variable.Refill();
        });
    }
};

} // namespace

void RegisterDatesDesign()
{
    RegisterPages<TDateTimeAction, TGetDateTimeFrame>();
    RegisterPages<TDateDiffAction, TDateDiffActionFrame>();
}

} // namespace Quillax
