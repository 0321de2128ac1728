/*
 * Turns stored values into the state of check boxes, radio buttons and combo boxes, and back. Show
 * puts a value on the widget and Value reads it in the same terms, while the widget's signals lead
 * to Changed, which runs the handlers if the form is listening. Radio groups and combo boxes find
 * a value by its position in a list that runs parallel to their buttons or items, so the order of
 * both must agree.
 */
#include "Core/Design/Choices.h"

#include "Core/Design/FormBuilder.h"
#include "Core/Design/Widgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace Quillax {

namespace {

QAbstractButton* ButtonOf(const TFormControl& control)
{
    return static_cast<QAbstractButton*>(control.Widget());
}

QCheckBox* BoxOf(const TFormControl& control)
{
    return static_cast<QCheckBox*>(control.Widget());
}

/// Two flags as the state of one box.
TFormAccess StateOf(const TFlagBinding& on, const TFlagBinding& off)
{
    // Flags true and false give checked, false and true give unchecked, and two equal flags give
    // grey. Writing grey clears both.
    return {
        [=](TObject& object) {
            const bool isOn = on.Get(object).toBool();
            return int(isOn == off.Get(object).toBool() ? Qt::PartiallyChecked : isOn ? Qt::Checked : Qt::Unchecked);
        },
        [=](TObject& object, const QVariant& state) {
            on.Set(object, state.toInt() == Qt::Checked);
            off.Set(object, state.toInt() == Qt::Unchecked);
        }};
}

bool IsText(const QVariant& value)
{
    return value.typeId() == QMetaType::QString;
}

} // namespace

bool TToggleControl::IsChecked() const
{
    // A grey box counts as not checked here, although `QAbstractButton::isChecked` answers true
    // for it.
    const auto* box = qobject_cast<QCheckBox*>(Widget());
    return box ? box->checkState() == Qt::Checked : ButtonOf(*this)->isChecked();
}

void TToggleControl::SetChecked(bool checked)
{
    if (auto* box = qobject_cast<QCheckBox*>(Widget()))
        box->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    else
        ButtonOf(*this)->setChecked(checked);
}

void TToggleControl::SetCaption(const QString& caption)
{
    ButtonOf(*this)->setText(caption);
}

TCheckControl::TCheckControl(TFormBuilder& form, const QString& name, const QString& caption,
                             const TFlagBinding& binding)
    : TFormControlOf(form, name, new QCheckBox(caption), binding)
{
    // The signal `toggled` would miss the step between checked and grey, as Qt counts both as
    // checked.
    OnSignal(BoxOf(*this), &QCheckBox::stateChanged, [this] { Changed(); });
}

TCheckControl::TCheckControl(TFormBuilder& form, const QString& name, const QString& caption, const TFlagBinding& on,
                             const TFlagBinding& off)
    : TCheckControl(form, name, caption, TFlagBinding(StateOf(on, off)))
{
    BoxOf(*this)->setTristate();
}

QVariant TCheckControl::Value() const
{
    return BoxOf(*this)->isTristate() ? QVariant(int(BoxOf(*this)->checkState())) : QVariant(IsChecked());
}

void TCheckControl::Show(const QVariant& value)
{
    if (BoxOf(*this)->isTristate())
        BoxOf(*this)->setCheckState(Qt::CheckState(value.toInt()));
    else
        SetChecked(value.toBool());
}

TCheckControl& TCheckControl::Implies(TCheckControl& other)
{
    // A SetChecked that changes a box runs that box's handlers in turn, until nothing changes any
    // more. If both are clear and this is checked, it checks the other, whose handler then finds
    // both checked and leaves this alone.
    other.OnChange([this, &other] { SetChecked(IsChecked() && other.IsChecked()); });
    return OnChange([this, &other] { other.SetChecked(IsChecked() || other.IsChecked()); });
}

TCheckControl& TCheckControl::Excludes(TCheckControl& other)
{
    // The box checked last wins: its handler clears the other. Clearing a box leaves the other as
    // it is.
    other.OnChange([this, &other] { SetChecked(IsChecked() && !other.IsChecked()); });
    return OnChange([this, &other] { other.SetChecked(other.IsChecked() && !IsChecked()); });
}

TCheckControl& TCheckControl::ForcedOnBy(TCheckControl& other)
{
    // Works one way: when the other is cleared, this one is no longer disabled by it but stays
    // checked.
    other.OnChange([this, &other] { SetChecked(IsChecked() || other.IsChecked()); });
    return EnabledBy(!other);
}

TRadioControl::TRadioControl(TFormBuilder& form, const QString& name, const QString& caption)
    : TFormControlOf(form, name, new QRadioButton(caption))
{
    OnSignal(ButtonOf(*this), &QAbstractButton::toggled, [this] { Changed(); });
}

TRadioGroup::TRadioGroup(TFormBuilder& form, const TAnyBinding& binding)
    : TFormControlOf(form, {}, new QWidget, binding), FGroup(new QButtonGroup(Widget()))
{
    FExtent = TExtent::None;
    // One switch makes the group signal twice, for the button going off and for the one going on.
    // Only the second counts, so the handlers run once.
    QObject::connect(FGroup, &QButtonGroup::idToggled, FGroup, [this](int, bool checked) {
        if (checked)
            RunGuarded([this] { Changed(); });
    });
}

TRadioControl& TRadioGroup::Add(const QString& name, const QString& caption, const TFormValue& value)
{
    auto& button = FForm.Add<TRadioControl>(name, caption);
    // With the group as parent, its rules reach the button. A button whose open panel differs from
    // the group's keeps that panel as its parent.
    if (button.FParent == FParent)
        button.FParent = this;
    // Ids are positions, taken before the button joins FButtons, so that `checkedId` can index
    // FValues.
    FGroup->addButton(ButtonOf(button), Count());
    FValues << (value.Value.isValid() ? value.Value : QVariant(qlonglong(Count())));
    FButtons.push_back(&button);
    if (Count() == 1)
        button.SetChecked();
    return button;
}

TRadioGroup& TRadioGroup::InRow(const QString& label)
{
    for (TRadioControl* button : FButtons)
        button->Beside();
    return label.isEmpty() ? *this : Label(label);
}

int TRadioGroup::Index() const
{
    return FGroup->checkedId();
}

TWhen TRadioGroup::Is(const TFormValue& value) const
{
    return [this, value] { return Value() == value.Value; };
}

void TRadioGroup::Show(const QVariant& value)
{
    if (QAbstractButton* button = FGroup->button(int(FValues.indexOf(value))))
        return button->setChecked(true);
    // An exclusive group does not let its checked button be cleared, so without this the old
    // choice would stay and pass for the stored value.
    FGroup->setExclusive(false);
    for (TRadioControl* button : FButtons)
        button->SetChecked(false);
    FGroup->setExclusive(true);
}

TComboControl::TComboControl(TFormBuilder& form, const QString& name, const TAnyBinding& binding,
                             const QStringList& items, bool editable)
    : TFormControlOf(form, name, new QComboBox, binding), FItems(items), FHoldsText(editable || items.isEmpty())
{
    Combo()->setEditable(editable);
    Combo()->setInsertPolicy(QComboBox::NoInsert);
    // It would change the case of what is typed.
    if (editable)
        Combo()->setCompleter(nullptr);
    Combo()->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Combo()->addItems(items);
    if (FHoldsText) {
        FExtent = TExtent::Wide;
        Combo()->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        Combo()->setMinimumContentsLength(16);
    }
    // In an editable box the text is the value, and editTextChanged reports typing as well as the
    // choice of an item.
    if (editable)
        OnSignal(Combo(), &QComboBox::editTextChanged, [this] { Changed(); });
    else
        OnSignal(Combo(), &QComboBox::currentIndexChanged, [this] { Changed(); });
}

QComboBox* TComboControl::Combo() const
{
    return static_cast<QComboBox*>(Widget());
}

TComboControl& TComboControl::Values(const std::vector<TFormValue>& values)
{
    FValues.clear();
    for (const TFormValue& value : values)
        FValues << value.Value;
    return *this;
}

TComboControl& TComboControl::ItemsFrom(TItemSource items)
{
    FSource = std::move(items);
    return *this;
}

void TComboControl::Refill()
{
    if (FSource)
        SetItems(FSource());
}

void TComboControl::SetItems(const QStringList& items)
{
    // Taken before FItems changes, because ValueAt depends on it. If "b" was chosen from the texts
    // a and b, and the new items are a and c, Fill keeps "b" as an extra entry.
    const QVariant chosen = Value();
    FItems = items;
    Fill(chosen);
}

QString TComboControl::Text() const
{
    return Combo()->currentText();
}

void TComboControl::SetText(const QString& text)
{
    const int index = int(FItems.indexOf(text));
    if (text == Text())
        return;
    Fill(index >= 0 ? ValueAt(index) : text);
    // Fill blocks the signals of the box, so the change has to be reported by hand.
    Changed();
}

int TComboControl::Index() const
{
    return Combo()->currentIndex();
}

void TComboControl::SetIndex(int index)
{
    Combo()->setCurrentIndex(index);
}

TWhen TComboControl::Is(const TFormValue& value) const
{
    return [this, value] {
        if (IsText(value.Value))
            return Text() == value.Value || Value() == value.Value;
        // Where items stand for their own texts, a number or enumerator is compared with the
        // position: Is(1) holds for the second item.
        return FHoldsText && FValues.isEmpty() ? value.Value == Index() : value.Value == Value();
    };
}

QVariant TComboControl::ValueAt(int index) const
{
    // The extra entry stands right behind the items. Index -1 gives an invalid value, or an empty
    // text where the items are texts.
    if (index >= FItems.size())
        return FExtra;
    if (!FValues.isEmpty())
        return FValues.value(index);
    if (FHoldsText)
        return FItems.value(index);
    return index < 0 ? QVariant() : QVariant(qlonglong(index));
}

QVariant TComboControl::Value() const
{
    return Combo()->isEditable() ? Text() : ValueAt(Index());
}

void TComboControl::Show(const QVariant& value)
{
    FHoldsText = IsText(value);
    FExtra = {};
    Fill(value);
}

// In a list of three items that stand for their positions, a stored 7 has no match. It becomes
// FExtra and is shown as "7" at index 3, for which ValueAt gives 7 back, so the stored value
// survives.
void TComboControl::Fill(const QVariant& chosen)
{
    const auto find = [&](const QVariant& value) {
        for (int index = 0; index < FItems.size(); ++index)
            if (ValueAt(index) == value)
                return index;
        return -1;
    };
    // The extra entry stays on offer after the user has chosen another, so that the choice can be taken back.
    if (find(chosen) < 0 && !Detail::TextOfValue(chosen).isEmpty() && !Combo()->isEditable())
        FExtra = chosen;
    else if (find(FExtra) >= 0)
        FExtra = {};
    {
        // Clearing and refilling pass through other selections, which would otherwise be reported
        // as edits.
        const QSignalBlocker quiet(Combo());
        Combo()->clear();
        Combo()->addItems(FItems);
        if (FExtra.isValid())
            Combo()->addItem(FExtra.toString());
        Combo()->setCurrentIndex(FExtra.isValid() && FExtra == chosen ? int(FItems.size()) : find(chosen));
        // Comes after the index is set, since that replaces the text.
        if (Combo()->isEditable())
            Combo()->setEditText(chosen.toString());
    }
}

} // namespace Quillax
