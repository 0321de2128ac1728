#include "Core/Design/Controls.h"
#include "Core/Design/Widgets.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>

namespace Quillax {

namespace {

/// Its doubles hold every 32-bit number, signed or not, which the integer spin box does not.
QDoubleSpinBox* SpinOf(const TFormControl& control)
{
    return static_cast<QDoubleSpinBox*>(control.Widget());
}

using TStyle = TDateControl::TStyle;

const QDate DayZero(1899, 12, 30);

/// Before day zero the time of day counts away from zero too.
TDateTime Combine(TDateTime date, TDateTime time)
{
    return TDateTime(date.Days < 0 ? date.Days - std::abs(time.Days) : date.Days + std::abs(time.Days));
}

TFormAccess PartOf(const TDateBinding& whole, TStyle style)
{
    if (!whole.Get)
        return {};
    const auto stored = [whole](TObject& object) { return TDateTime(whole.Get(object).toDouble()); };
    const bool isTime = style == TStyle::Time;
    return {
        [=](TObject& object) { return isTime ? std::abs(TimeOf(stored(object)).Days) : DateOf(stored(object)).Days; },
        [=](TObject& object, const QVariant& value) {
            const TDateTime part(value.toDouble()), old = stored(object);
            whole.Set(object, (isTime ? Combine(DateOf(old), part) : Combine(part, TimeOf(old))).Days);
        }};
}

QWidget* NewDateWidget(TStyle style)
{
    if (style == TStyle::Calendar) {
        auto* calendar = new QCalendarWidget;
        calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        return calendar;
    }
    auto* edit = new QDateTimeEdit;
    // No hour is missing from UTC.
    edit->setTimeSpec(Qt::UTC);
    edit->setMinimumDate(QDate(100, 1, 1));
    edit->setDisplayFormat(style == TStyle::Time ? "HH:mm:ss" : "yyyy-MM-dd");
    edit->setCalendarPopup(style == TStyle::Date);
    return edit;
}

} // namespace

TSpinControl::TSpinControl(TFormBuilder& form, const QString& name, const TNumberBinding& binding, std::int64_t least,
                           std::int64_t most)
    : TFormControlOf(form, name, new QDoubleSpinBox, binding), FLeast(least), FMost(most)
{
    SpinOf(*this)->setDecimals(0);
    SpinOf(*this)->setRange(double(least), double(most));
    SpinOf(*this)->setMinimumWidth(SpinOf(*this)->fontMetrics().horizontalAdvance("0000000000000"));
    OnSignal(SpinOf(*this), &QDoubleSpinBox::valueChanged, [this] { Changed(); });
}

std::int64_t TSpinControl::Number() const
{
    constexpr double limit = 9e18;
    return std::int64_t(std::clamp(SpinOf(*this)->value(), -limit, limit));
}

void TSpinControl::SetNumber(std::int64_t number)
{
    SpinOf(*this)->setValue(double(number));
}

TSpinControl& TSpinControl::SuffixFrom(TTextSource suffix)
{
    SetSuffix({});
    AddRule([this, suffix] { SetSuffix(suffix()); });
    return *this;
}

void TSpinControl::Show(const QVariant& value)
{
    const std::int64_t number = value.toLongLong();
    SpinOf(*this)->setRange(double(std::min(FLeast, number)), double(std::max(FMost, number)));
    SetNumber(number);
}

void TSpinControl::Commit()
{
    SpinOf(*this)->interpretText();
}

TDateControl::TDateControl(TFormBuilder& form, const QString& name, const TDateBinding& binding, TStyle style)
    : TFormControlOf(form, name, NewDateWidget(style), PartOf(binding, style)), FStyle(style)
{
    SetDateTime(Now());
    if (style == TStyle::Calendar)
        OnSignal(static_cast<QCalendarWidget*>(Widget()), &QCalendarWidget::selectionChanged, [this] { Changed(); });
    else
        OnSignal(static_cast<QDateTimeEdit*>(Widget()), &QDateTimeEdit::dateTimeChanged, [this] { Changed(); });
}

TDateTime TDateControl::DateTime() const
{
    if (FStyle == TStyle::Calendar)
        return TDateTime(double(DayZero.daysTo(static_cast<QCalendarWidget*>(Widget())->selectedDate())));
    const auto* edit = static_cast<QDateTimeEdit*>(Widget());
    return TDateTime(FStyle == TStyle::Date ? double(DayZero.daysTo(edit->date()))
                                            : double(edit->time().msecsSinceStartOfDay()) / MSecsPerDay);
}

void TDateControl::SetDateTime(TDateTime value)
{
    const TDateTimeParts parts = DecodeDateTime(std::clamp(value, MinDateTime, MaxDateTime));
    const QDate date(parts.Year, parts.Month, parts.Day);
    if (FStyle == TStyle::Calendar)
        static_cast<QCalendarWidget*>(Widget())->setSelectedDate(date);
    else if (FStyle == TStyle::Date)
        static_cast<QDateTimeEdit*>(Widget())->setDate(date);
    else
        static_cast<QDateTimeEdit*>(Widget())->setTime(QTime(parts.Hour, parts.Minute, parts.Second));
}

} // namespace Quillax
