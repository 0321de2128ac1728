#pragma once

// Check boxes, radio buttons and drop-down lists. `TFormBuilder` makes them.

#include "Core/Design/Control.h"

class QButtonGroup;
class QComboBox;

namespace Quillax {

/// A check box or a radio button; either serves as a condition.
class TToggleControl : public TFormControl {
public:
    bool IsChecked() const;
    void SetChecked(bool checked = true);
    void SetCaption(const QString& caption) override;

    friend TWhen operator!(const TWhen& condition);
    friend TWhen operator&&(const TWhen& first, const TWhen& second);
    friend TWhen operator||(const TWhen& first, const TWhen& second);

protected:
    using TFormControl::TFormControl;
};

class TCheckControl : public TFormControlOf<TCheckControl, TToggleControl> {
public:
    TCheckControl(TFormBuilder& form, const QString& name, const QString& caption, const TFlagBinding& binding);
    /// With three states: checked sets `on`, clear sets `off`, and grey stands for neither or both.
    TCheckControl(TFormBuilder& form, const QString& name, const QString& caption, const TFlagBinding& on,
                  const TFlagBinding& off);

    // These act on edits; what is read shows as it is stored.

    /// Checking this checks the other, and clearing the other clears this.
    TCheckControl& Implies(TCheckControl& other);
    /// Checking either clears the other.
    TCheckControl& Excludes(TCheckControl& other);
    /// Checked when the other is, and disabled while it is.
    TCheckControl& ForcedOnBy(TCheckControl& other);

private:
    QVariant Value() const override;
    void Show(const QVariant& value) override;
};

class TRadioGroup;

class TRadioControl : public TFormControlOf<TRadioControl, TToggleControl> {
public:
    TRadioControl(TFormBuilder& form, const QString& name, const QString& caption);
};

struct TRadioItem {
    QString Name;
    QString Caption;
    TFormValue Value = {}; ///< By default its position: the ordinal of an enumerator, or false and true.
};

/// Radio buttons and the value they choose. For a stored value that none of them has, none is checked.
class TRadioGroup : public TFormControlOf<TRadioGroup> {
public:
    TRadioGroup(TFormBuilder& form, const TAnyBinding& binding);

    /// Puts a button at the current end of the page, so other controls may stand between the buttons.
    TRadioControl& Add(const QString& name, const QString& caption, const TFormValue& value = {});
    TRadioControl& operator[](int position) const { return *FButtons.at(std::size_t(position)); }
    int Count() const { return int(FButtons.size()); }
    /// Puts the buttons there are on one line, behind a label if one is given.
    TRadioGroup& InRow(const QString& label = {});

    /// -1 when none is checked.
    int Index() const;
    TWhen Is(const TFormValue& value) const;
    void Select(const TFormValue& value) { Show(value.Value); }

private:
    QVariant Value() const override { return FValues.value(Index()); }
    void Show(const QVariant& value) override;

    QButtonGroup* FGroup;
    std::vector<TRadioControl*> FButtons;
    QVariantList FValues;
};

/// A drop-down list or an editable combo box. An item stands for its text where the property is a text, and otherwise
/// for its position. A stored value that the list lacks is shown as an extra entry.
class TComboControl : public TFormControlOf<TComboControl> {
public:
    TComboControl(TFormBuilder& form, const QString& name, const TAnyBinding& binding, const QStringList& items,
                  bool editable);

    /// What the items stand for, in their order.
    TComboControl& Values(const std::vector<TFormValue>& values);
    /// Asked at each reading, when the project's variables change, and by `Refill`.
    TComboControl& ItemsFrom(TItemSource items);
    /// Both keep the choice.
    void Refill();
    void SetItems(const QStringList& items);

    QString Text() const;
    /// Selects the item with that text, as an extra entry if need be.
    void SetText(const QString& text);
    int Index() const;
    void SetIndex(int index);
    /// A text is compared with the item's text, anything else with what it stands for.
    TWhen Is(const TFormValue& value) const;

private:
    QVariant Value() const override;
    void Show(const QVariant& value) override;
    void Reload() override { Refill(); }
    QComboBox* Combo() const;
    QVariant ValueAt(int index) const;
    void Fill(const QVariant& chosen);

    QStringList FItems;
    QVariantList FValues;
    QVariant FExtra;
    TItemSource FSource;
    bool FHoldsText = true;
};

} // namespace Quillax
