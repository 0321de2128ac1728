#pragma once

// Texts, numbers, dates, buttons and captions. `TFormBuilder` makes them.

#include "Core/Design/Control.h"

class QLineEdit;
class QToolButton;

namespace Quillax {

/// Gives a new text for the current one; nothing when the user cancels.
using TTextPrompt = std::function<std::optional<QString>(const QString& current)>;

inline const char* const AllFilesFilter = "All Files (*.*)|*.*";

/// A line of text. Each of `Open` to `Button` adds a button, named after the edit: "txtFileButton", "txtFileButton2".
/// The pickers start where the expanded text points.
class TEditControl : public TFormControlOf<TEditControl> {
public:
    TEditControl(TFormBuilder& form, const QString& name, const TTextBinding& binding);

    QString Text() const;
    void SetText(const QString& text);

    TEditControl& Open(const QString& title, const QString& filter = AllFilesFilter, const QString& defaultExt = {});
    TEditControl& Save(const QString& title, const QString& filter = AllFilesFilter, const QString& defaultExt = {});
    TEditControl& OpenSeveral(const QString& title, const QString& filter, const QString& separator);
    TEditControl& Folder(const QString& title = "Select Directory");
    TEditControl& Menu(std::vector<TFormMenuItem> items);
    TEditControl& Button(TTextPrompt prompt, const QString& caption = "...");
    /// Of the button that was added last.
    TEditControl& ButtonHint(const QString& hint);

    /// Its hint is its text expanded through the form's expander; when that fails, the error, on a light red ground.
    TEditControl& ExpansionHint();

    TEditControl& Masked();
    TEditControl& ReadOnly();
    TEditControl& MaxLength(int length);
    /// Takes only a whole number.
    TEditControl& Numeric();

private:
    QVariant Value() const override { return Text(); }
    void Show(const QVariant& value) override { SetText(Detail::TextOfValue(value)); }
    QLineEdit* Line() const;
    QToolButton* AddButton(const QString& caption);

    std::vector<QToolButton*> FButtons;
};

/// Several lines, without word wrap. Its text has CR LF.
class TMemoControl : public TFormControlOf<TMemoControl> {
public:
    TMemoControl(TFormBuilder& form, const QString& name, const TTextBinding& binding);

    QString Text() const;
    void SetText(const QString& text);
    QStringList Lines() const { return Detail::LinesOfValue(Text()); }
    void SetLines(const QStringList& lines) { Show(lines); }

    TMemoControl& WordWrap();
    /// The Tab key types a tab.
    TMemoControl& WantTabs();
    TMemoControl& ReadOnly();

private:
    QVariant Value() const override { return Text(); }
    void Show(const QVariant& value) override { SetText(Detail::TextOfValue(value)); }
};

/// A whole number. A stored one outside the range is shown as it is.
class TSpinControl : public TFormControlOf<TSpinControl> {
public:
    TSpinControl(TFormBuilder& form, const QString& name, const TNumberBinding& binding, std::int64_t least,
                 std::int64_t most);

    std::int64_t Number() const;
    void SetNumber(std::int64_t number);
    TSpinControl& SuffixFrom(TTextSource suffix);

private:
    QVariant Value() const override { return qlonglong(Number()); }
    void Show(const QVariant& value) override;
    void Commit() override;

    std::int64_t FLeast;
    std::int64_t FMost;
};

/// The day or the time of day of a property; the other part is left alone, so two controls can share one property.
class TDateControl : public TFormControlOf<TDateControl> {
public:
    enum class TStyle { Date, Calendar, Time };
    TDateControl(TFormBuilder& form, const QString& name, const TDateBinding& binding, TStyle style);

    /// Only its own part: `date.DateTime() + time.DateTime()` is the whole.
    TDateTime DateTime() const;
    void SetDateTime(TDateTime value);

private:
    QVariant Value() const override { return DateTime().Days; }
    void Show(const QVariant& value) override { SetDateTime(TDateTime(value.toDouble())); }

    TStyle FStyle;
};

class TButtonControl : public TFormControlOf<TButtonControl> {
public:
    TButtonControl(TFormBuilder& form, const QString& name, const QString& caption, TFormHandler run);
    TButtonControl(TFormBuilder& form, const QString& name, const QString& caption, std::vector<TFormMenuItem> menu);

    void SetCaption(const QString& caption) override;
};

/// Plain text, which wraps.
class TLabelControl : public TFormControlOf<TLabelControl> {
public:
    TLabelControl(TFormBuilder& form, const QString& name, const QString& text);

    QString Text() const;
    void SetCaption(const QString& caption) override;
};

/// A group with its heading, or a panel, which shows nothing. Its rules, `OnlyFor` and `Indent` reach all that it
/// holds.
class TPanelControl : public TFormControlOf<TPanelControl> {
public:
    TPanelControl(TFormBuilder& form, const QString& name, const std::optional<QString>& heading);

    void SetCaption(const QString& caption) override;
};

/// A widget of the page's own.
class TWidgetControl : public TFormControlOf<TWidgetControl> {
public:
    TWidgetControl(TFormBuilder& form, const QString& name, QWidget* widget);
};

/// A binding that the page works out itself; see `TFormBuilder::Bind`.
class TComputedControl : public TFormControlOf<TComputedControl> {
public:
    TComputedControl(TFormBuilder& form, const TFormAccess& access, std::function<void(const QVariant&)> show,
                     std::function<QVariant()> value);

private:
    QVariant Value() const override { return FValue(); }
    void Show(const QVariant& value) override { FShow(value); }

    std::function<void(const QVariant&)> FShow;
    std::function<QVariant()> FValue;
};

} // namespace Quillax
