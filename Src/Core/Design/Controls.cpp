// Buttons, captions and panels. Edits.cpp has the texts, Numbers.cpp the numbers and dates.

#include "Core/Design/Controls.h"

#include "Core/Design/FormBuilder.h"
#include "Core/Design/Widgets.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace Quillax {

namespace {

QPushButton* NewButton(const QString& caption)
{
    auto* button = new QPushButton(caption);
    // Inside a QDialog push buttons are auto-default, so one that has the focus would take Enter
    // away from OK.
    button->setAutoDefault(false);
    return button;
}

/// A bold caption with a line to its right.
QWidget* NewHeading(const QString& caption)
{
    auto* heading = new QWidget;
    QLabel* label = NewLabel(caption, heading);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    auto* line = new QFrame;
    line->setFrameStyle(int(QFrame::HLine) | QFrame::Sunken);

    auto* layout = new QHBoxLayout(heading);
    layout->setContentsMargins({});
    layout->addWidget(label);
    // The stretch of 1 gives the line all the width that the caption leaves over.
    layout->addWidget(line, 1);
    return heading;
}

} // namespace

TButtonControl::TButtonControl(TFormBuilder& form, const QString& name, const QString& caption, TFormHandler run)
    : TFormControlOf(form, name, NewButton(caption))
{
    OnSignal(static_cast<QPushButton*>(Widget()), &QPushButton::clicked, [this, run] {
        run();
        // The handler may change what the rules depend on without any control being edited, so
        // they are applied again here.
        FForm.Refresh();
    });
}

TButtonControl::TButtonControl(TFormBuilder& form, const QString& name, const QString& caption,
                               std::vector<TFormMenuItem> menu)
    : TFormControlOf(form, name, NewButton(caption))
{
    AttachMenu(static_cast<QPushButton*>(Widget()), [menu] { return menu; });
}

void TButtonControl::SetCaption(const QString& caption)
{
    static_cast<QPushButton*>(Widget())->setText(caption);
}

TLabelControl::TLabelControl(TFormBuilder& form, const QString& name, const QString& text)
    : TFormControlOf(form, name, NewLabel(text, nullptr))
{
    auto* label = static_cast<QLabel*>(Widget());
    // QLabel treats ampersands as mnemonics only while it has a buddy; without one "&&" would show
    // as two characters.
    label->setBuddy(label->parentWidget());
    // A short caption keeps its line, and leaves the rest of it to what stands beside it.
    const bool wraps = text.isEmpty() || text.size() > 40;
    // At 40 characters a text stays on one line, at 41 it wraps. An empty one counts as long,
    // since its text is still to come.
    label->setWordWrap(wraps);
    FExtent = wraps ? TExtent::Wide : TExtent::Natural;
}

QString TLabelControl::Text() const
{
    return static_cast<QLabel*>(Widget())->text();
}

// Wrapping and extent stay as the constructor chose them: a label made empty keeps wrapping,
// however short its later text.
void TLabelControl::SetCaption(const QString& caption)
{
    static_cast<QLabel*>(Widget())->setText(caption);
}

TPanelControl::TPanelControl(TFormBuilder& form, const QString& name, const std::optional<QString>& heading)
    : TFormControlOf(form, name, heading ? NewHeading(*heading) : new QWidget)
{
    FIsHeading = heading.has_value();
    // `TFormBuilder::Arrange` hides the widget of a control whose extent is None, so a panel
    // without a heading never appears itself.
    FExtent = heading ? TExtent::Wide : TExtent::None;
}

void TPanelControl::SetCaption(const QString& caption)
{
    // A heading is a composite from `NewHeading`, and its caption sits in the one QLabel within
    // it; a plain panel has no such child.
    if (FIsHeading)
        Widget()->findChild<QLabel*>()->setText(caption);
    else
        SetLabel(caption);
}

TWidgetControl::TWidgetControl(TFormBuilder& form, const QString& name, QWidget* widget)
    : TFormControlOf(form, name, widget)
{
    // Expanding and MinimumExpanding carry this flag, Preferred and Fixed do not. The policy is
    // read just once, so set it before handing the widget over.
    const bool grows = widget->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag;
    FExtent = grows ? TExtent::Large : TExtent::Wide;
}

TComputedControl::TComputedControl(TFormBuilder& form, const TFormAccess& access,
                                   std::function<void(const QVariant&)> show, std::function<QVariant()> value)
    : TFormControlOf(form, {}, new QWidget, access), FShow(std::move(show)), FValue(std::move(value))
{
    // The empty widget only gives the base class something to hold; None gets it hidden. The work
    // is done by the two functions.
    FExtent = TExtent::None;
}

} // namespace Quillax
