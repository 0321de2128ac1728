#pragma once

// What all the controls of a page have in common.

#include "Core/Design/Binding.h"

#include <vector>

class QLabel;
class QWidget;

namespace Quillax {

class TFormBuilder;
class TToggleControl;

using TFormHandler = std::function<void()>;
using TTextSource = std::function<QString()>;
using TItemSource = std::function<QStringList()>;

/// A condition that a page watches: a check box or radio button (while it is checked), `choice.Is(value)` or a lambda,
/// joined with `!`, `&&` and `||`.
class TWhen {
public:
    TWhen(const TToggleControl& toggle);
    template <class TFunction>
    requires(!std::is_same_v<TFunction, TWhen> && std::is_invocable_r_v<bool, TFunction>) TWhen(TFunction function)
        : FHolds(std::move(function))
    {}

    bool operator()() const { return FHolds(); }

    // As friends they are found only for conditions and toggles, not for whatever else can be called.
    friend TWhen operator!(const TWhen& condition);
    friend TWhen operator&&(const TWhen& first, const TWhen& second);
    friend TWhen operator||(const TWhen& first, const TWhen& second);

private:
    std::function<bool()> FHolds;
};

struct TFormMenuItem {
    QString Caption; ///< "-" is a separator.
    TFormHandler Run;
    std::function<bool()> IsEnabled = {};
};

/// A control belongs to its form, so references to it may be kept in lambdas and members. Pages describe it with the
/// chained calls of `TFormControlOf`.
class TFormControl {
public:
    TFormControl(const TFormControl&) = delete;
    TFormControl& operator=(const TFormControl&) = delete;
    virtual ~TFormControl();

    const QString& Name() const { return FName; }
    /// The widget that bears the control's name.
    QWidget* Widget() const { return FWidget; }
    /// As the rules have it, those of its group and panel included.
    bool IsEnabled() const;
    bool IsVisible() const;
    bool HasBinding() const { return FAccess.Get && Applies(); }
    /// Whether an edit of it would be written now.
    bool IsBound() const;
    /// What its binding reads from an object.
    QVariant PropertyOf(TObject& subject) const { return FAccess.Get(subject); }
    /// A check box's, button's, note's or group's own text; for the others that of the label.
    virtual void SetCaption(const QString& caption);
    void SetFocus();

protected:
    TFormControl(TFormBuilder& form, const QString& name, QWidget* widget, TFormAccess access = {});

    /// What the control holds, in the terms of its binding.
    virtual QVariant Value() const { return {}; }
    virtual void Show(const QVariant& /*value*/) {}
    /// Takes anew the items that come from the project.
    virtual void Reload() {}
    /// Finishes an edit that is under way.
    virtual void Commit() {}
    /// To be called when the widget's value changes.
    void Changed();
    /// Puts the widget into a box, which then takes its place in the layout, and answers the box.
    QWidget* Box();
    void SetLabel(const QString& text);
    void SetSuffix(const QString& text);
    void SetHint(TTextSource hint);
    void AddRule(TFormHandler rule);
    void PlaceBefore(const TFormControl& other);
    bool Applies() const;

    /// How much room it takes: what it needs, the width of the page, or the spare height too.
    enum class TExtent { None, Natural, Wide, Large };

    TFormBuilder& FForm;
    TExtent FExtent = TExtent::Natural;
    bool FLabelAbove = false;
    bool FBeside = false;
    bool FIsHeading = false;
    int FIndent = 0;
    const TClassInfo* FOnlyFor = nullptr;
    std::vector<TWhen> FEnabledWhen;
    std::vector<TWhen> FVisibleWhen;
    std::vector<TWhen> FWrittenWhen;
    std::vector<TWhen> FClearedUnless;
    std::vector<TFormHandler> FOnChange;

private:
    friend class TFormBuilder;
    friend class TFormLayout;
    friend class TRadioGroup;

    void ApplyState();
    QVariant ValueToWrite() const;
    void Read(TObject& subject);
    void RememberShown();
    bool IsTouched() const;

    QString FName;
    QWidget* FWidget;
    QWidget* FBox = nullptr;
    QLabel* FLabel = nullptr;
    QLabel* FSuffix = nullptr;
    const TFormControl* FParent = nullptr;
    TFormAccess FAccess;
    QVariant FStored; ///< What was read.
    QVariant FShown;  ///< What the control made of it; invalid when it was not bound then.
};

template <class TSelf, class TBase = TFormControl>
class TFormControlOf : public TBase {
public:
    // ----- Layout. Controls follow each other down the page.

    /// To its left, in line with the page's other labels; a long one goes above.
    TSelf& Label(const QString& text) { return this->SetLabel(text), Self(); }
    TSelf& LabelAbove(const QString& text) { return this->FLabelAbove = true, Label(text); }
    /// To its right: "MB".
    TSelf& Suffix(const QString& text) { return this->SetSuffix(text), Self(); }
    /// On the line of the control before it.
    TSelf& Beside() { return this->FBeside = true, Self(); }
    TSelf& Indent(int levels = 1) { return this->FIndent += levels, Self(); }
    /// For a derived page, whose controls otherwise follow those of its base.
    TSelf& Before(const TFormControl& other) { return this->PlaceBefore(other), Self(); }

    TSelf& Hint(const QString& text)
    {
        return HintFrom([text] { return text; });
    }
    /// Computed when the tool tip is about to show.
    TSelf& HintFrom(TTextSource hint) { return this->SetHint(std::move(hint)), Self(); }

    // ----- Rules, which hold after reading, after every edit and when the page is shown. Several must all hold.

    TSelf& EnabledBy(TWhen condition) { return this->FEnabledWhen.push_back(std::move(condition)), Self(); }
    TSelf& VisibleWhen(TWhen condition) { return this->FVisibleWhen.push_back(std::move(condition)), Self(); }
    TSelf& Disabled()
    {
        return EnabledBy([] { return false; });
    }
    TSelf& Hidden()
    {
        return VisibleWhen([] { return false; });
    }
    TSelf& CaptionFrom(TTextSource caption)
    {
        return this->AddRule([this, caption] { this->SetCaption(caption()); }), Self();
    }
    /// Runs after each change of the value, but not while the page is being read.
    TSelf& OnChange(TFormHandler handler) { return this->FOnChange.push_back(std::move(handler)), Self(); }

    // ----- Binding. Hidden and disabled controls are read and written like the others.

    /// Hidden, and neither read nor written, for an object of another class.
    template <class TClass>
    TSelf& OnlyFor()
    {
        return this->FOnlyFor = &TClass::StaticClassInfo(), Self();
    }
    /// For controls that take turns at one property.
    TSelf& WrittenWhen(TWhen condition) { return this->FWrittenWhen.push_back(std::move(condition)), Self(); }
    /// Otherwise it writes false, 0 or the empty text.
    TSelf& ClearedUnless(TWhen condition) { return this->FClearedUnless.push_back(std::move(condition)), Self(); }

protected:
    using TBase::TBase;

private:
    TSelf& Self() { return static_cast<TSelf&>(*this); }
};

} // namespace Quillax
