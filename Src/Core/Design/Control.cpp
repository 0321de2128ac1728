/*
 * Keeps the state that controls have in common and derives from it whether each is shown, enabled
 * and written. The conditions are asked anew each time, together with those of enclosing controls
 * reached through FParent. Read shows an object's value, RememberShown must follow it to record
 * what the control made of that value, and IsTouched later compares with the record. Edits enter
 * through Changed, which runs the handlers and then refreshes the form.
 */
#include "Core/Design/Control.h"

#include "Core/Design/FormBuilder.h"
#include "Core/Design/Widgets.h"
#include "Platform/Reflection/ClassInfo.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QTextDocument>

namespace Quillax {

namespace {

bool AllHold(const std::vector<TWhen>& conditions)
{
    // True when there are no conditions, so a control without rules is enabled and visible.
    return std::ranges::all_of(conditions, [](const TWhen& condition) { return condition(); });
}

} // namespace

// Holds a reference, so the toggle must outlive the condition.
TWhen::TWhen(const TToggleControl& toggle) : FHolds([&toggle] { return toggle.IsChecked(); }) {}

TWhen operator!(const TWhen& condition)
{
    return [=] { return !condition(); };
}

TWhen operator&&(const TWhen& first, const TWhen& second)
{
    return [=] { return first() && second(); };
}

TWhen operator||(const TWhen& first, const TWhen& second)
{
    return [=] { return first() || second(); };
}

TFormControl::TFormControl(TFormBuilder& form, const QString& name, QWidget* widget, TFormAccess access)
    : FForm(form), FName(name), FWidget(widget), FParent(form.FOpenPanel), FAccess(std::move(access))
{
    widget->setObjectName(name);
    widget->setParent(form.FHost);
}

TFormControl::~TFormControl()
{
    // The widgets outlive their controls by a moment, in which a loss of focus still makes them speak.
    FWidget->blockSignals(true);
    for (QObject* part : FWidget->findChildren<QObject*>())
        part->blockSignals(true);
}

bool TFormControl::IsEnabled() const
{
    return AllHold(FEnabledWhen) && (!FParent || FParent->IsEnabled());
}

bool TFormControl::IsVisible() const
{
    return Applies() && AllHold(FVisibleWhen) && (!FParent || FParent->IsVisible());
}

bool TFormControl::IsBound() const
{
    // Only the direct parent's write conditions count, whereas IsEnabled and IsVisible go up the
    // whole chain.
    return HasBinding() && AllHold(FWrittenWhen) && (!FParent || AllHold(FParent->FWrittenWhen));
}

bool TFormControl::Applies() const
{
    if (FOnlyFor && !(FForm.FSubject && FForm.FSubject->ClassInfo().InheritsFrom(*FOnlyFor)))
        return false;
    return !FParent || FParent->Applies();
}

void TFormControl::SetCaption(const QString& caption)
{
    SetLabel(caption);
}

void TFormControl::SetFocus()
{
    FWidget->setFocus();
}

void TFormControl::Changed()
{
    // Handlers that ran while the page is being read would let linked controls alter what was
    // stored.
    if (!FForm.FListening)
        return;
    for (const TFormHandler& handler : FOnChange)
        handler();
    FForm.Refresh();
}

QWidget* TFormControl::Box()
{
    if (!FBox) {
        FBox = new QWidget(FForm.FHost);
        auto* layout = new QHBoxLayout(FBox);
        layout->setContentsMargins({});
        layout->addWidget(FWidget, 1);
    }
    return FBox;
}

void TFormControl::SetLabel(const QString& text)
{
    if (!FLabel) {
        FLabel = NewLabel({}, FForm.FHost);
        FLabel->setBuddy(FWidget);
    }
    FLabel->setText(text);
}

void TFormControl::SetSuffix(const QString& text)
{
    if (!FSuffix)
        FSuffix = NewLabel({}, FForm.FHost);
    FSuffix->setText(text);
}

void TFormControl::SetHint(TTextSource hint)
{
    FilterEvents(FWidget, [widget = FWidget, hint](QEvent& event) {
        // The text is set just before Qt shows it, and answering false lets the event go on to the
        // widget. Text that looks like markup is converted so that it appears literally.
        if (event.type() == QEvent::ToolTip) {
            const QString text = hint();
            widget->setToolTip(Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text) : text);
        }
        return false;
    });
}

void TFormControl::AddRule(TFormHandler rule)
{
    FForm.Rule([this, rule] {
        if (Applies())
            rule();
    });
}

void TFormControl::PlaceBefore(const TFormControl& other)
{
    // Erased first, so that the control stands in the order once. It also takes over the other's
    // parent, and with it that parent's rules.
    auto& order = FForm.FLayoutOrder;
    std::erase(order, this);
    order.insert(std::ranges::find(order, &other), this);
    FParent = other.FParent;
}

void TFormControl::ApplyState()
{
    const bool visible = IsVisible();
    const bool enabled = Applies() && IsEnabled();
    QWidget* field = FBox ? FBox : FWidget;
    for (QWidget* part : std::initializer_list<QWidget*>{field, FLabel, FSuffix}) {
        if (!part)
            continue;
        part->setEnabled(enabled);
        part->setVisible(visible && (part != field || FExtent != TExtent::None));
    }
}

QVariant TFormControl::ValueToWrite() const
{
    // A variant with the stored type but no value reads as false, 0 or empty text. The type is
    // known only after Read.
    return AllHold(FClearedUnless) ? Value() : QVariant(FStored.metaType());
}

void TFormControl::Read(TObject& subject)
{
    if (!HasBinding())
        return;
    FStored = FAccess.Get(subject);
    Show(FStored);
}

void TFormControl::RememberShown()
{
    // Kept apart from FStored because a control may be unable to show what was read. A radio group
    // without a match gives an invalid value now and later, so it does not count as touched.
    FShown = IsBound() ? ValueToWrite() : QVariant();
}

bool TFormControl::IsTouched() const
{
    return ValueToWrite() != FShown;
}

} // namespace Quillax
