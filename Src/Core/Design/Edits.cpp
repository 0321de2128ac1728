/*
 * Implements the one-line and the multi-line text control on top of Qt's editors. Each text signal
 * is passed on as `Changed`, whether the user typed or the code set the text. Setting an equal
 * text is skipped, which spares the cursor and the undo history. The file, folder and prompt
 * buttons all go through `Button`, which hands the current text to a prompt and puts the answer
 * back with `SetText`, so a picked value is reported just like a typed one.
 */
#include "Core/ActionBase/DesignSupport/UIFunctions.h"
#include "Core/Design/FormBuilder.h"
#include "Core/Design/Widgets.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolButton>

namespace Quillax {

TEditControl::TEditControl(TFormBuilder& form, const QString& name, const TTextBinding& binding)
    : TFormControlOf(form, name, new QLineEdit, binding)
{
    FExtent = TExtent::Wide;
    // QLineEdit stops at 32767 characters by default and would cut a longer stored text.
    Line()->setMaxLength(std::numeric_limits<int>::max());
    OnSignal(Line(), &QLineEdit::textChanged, [this] { Changed(); });
}

QLineEdit* TEditControl::Line() const
{
    return static_cast<QLineEdit*>(Widget());
}

QString TEditControl::Text() const
{
    return Line()->text();
}

void TEditControl::SetText(const QString& text)
{
    if (text != Text())
        Line()->setText(text);
}

QToolButton* TEditControl::AddButton(const QString& caption)
{
    auto* button = new QToolButton;
    FButtons.push_back(button);
    // The button is already in the list, so the size is its own number: 1 adds no suffix, 2 gives
    // "Button2". The list only refers to the buttons; the box owns them through its layout.
    button->setObjectName(Name() + "Button" + (FButtons.size() > 1 ? QString::number(FButtons.size()) : QString()));
    button->setText(caption);
    Box()->layout()->setSpacing(2);
    Box()->layout()->addWidget(button);
    return button;
}

TEditControl& TEditControl::Button(TTextPrompt prompt, const QString& caption)
{
    OnSignal(AddButton(caption), &QToolButton::clicked, [this, prompt] {
        // An empty optional means cancelled and leaves the text alone; an empty string is an
        // answer and clears it.
        if (const auto answer = prompt(Text()))
            SetText(*answer);
    });
    return *this;
}

TEditControl& TEditControl::ButtonHint(const QString& hint)
{
    // Needs a button added before. With none, 0 - 1 wraps to the largest size and `at` throws
    // std::out_of_range.
    FButtons.at(FButtons.size() - 1)->setToolTip(hint);
    return *this;
}

TEditControl& TEditControl::ExpansionHint()
{
    // The colour 8421631 of the system's palette.
    static constexpr char FailedExpansionStyle[] = "background-color: #ff8080;";
    return HintFrom([this] {
        QString hint;
        bool failed = false;
        // A text that cannot be expanded, perhaps half typed, must not raise out of the hint; the
        // message becomes the hint instead.
        try {
            hint = FForm.Expander() ? FForm.Expander()->ExpandString(Text(), true) : Text();
        } catch (const std::exception& error) {
            hint = QString::fromUtf8(error.what());
            failed = true;
        }
        // Set after a success too, or the red ground would stay once the text had been corrected.
        Widget()->setStyleSheet(failed ? FailedExpansionStyle : "");
        return hint;
    });
}

TEditControl& TEditControl::Open(const QString& title, const QString& filter, const QString& defaultExt)
{
    return Button(FForm.FilePrompt(title, filter, defaultExt));
}

TEditControl& TEditControl::Save(const QString& title, const QString& filter, const QString& defaultExt)
{
    const TBrowseOptions options{.Filter = filter, .Title = title, .DefaultExt = defaultExt, .ForSaving = true};
    // The options are copied into the prompt, but the expander is fetched at the click, as a
    // dialog may set it after its controls are built.
    return Button(
        [=, this](const QString& text) { return TUIFunctions::BrowseForFile(FForm.Expander(), text, options); });
}

TEditControl& TEditControl::OpenSeveral(const QString& title, const QString& filter, const QString& separator)
{
    const TBrowseOptions options{
        .Filter = filter, .Title = title, .OpenOptions = {TFileDialogOption::AllowMultiSelect}};
    return Button([=, this](const QString& text) {
        // The dialog starts from the first file only: with ";" as separator, "a.txt;b.txt" starts
        // from "a.txt". A cancelled dialog is passed on as an empty optional, so that `Button`
        // keeps the old list.
        auto files = TUIFunctions::BrowseForFile(FForm.Expander(), text.section(separator, 0, 0), options);
        return files ? TStrings::FromText(*files).Join(separator) : files;
    });
}

TEditControl& TEditControl::Folder(const QString& title)
{
    Button(FForm.FolderPrompt(title));
    // `Button` has just appended its button, so the last one is the folder button.
    FButtons.back()->setIcon(Line()->style()->standardIcon(QStyle::SP_DirIcon));
    return *this;
}

TEditControl& TEditControl::Menu(std::vector<TFormMenuItem> items)
{
    QToolButton* button = AddButton({});
    button->setArrowType(Qt::DownArrow);
    AttachMenu(button, [items] { return items; });
    return *this;
}

TEditControl& TEditControl::Masked()
{
    Line()->setEchoMode(QLineEdit::Password);
    return *this;
}

TEditControl& TEditControl::ReadOnly()
{
    Line()->setReadOnly(true);
    return *this;
}

TEditControl& TEditControl::MaxLength(int length)
{
    Line()->setMaxLength(length);
    // Short fields shrink to their content: a length of 5 allows the width of 6 of the widest
    // characters, the extra one leaving some room. From 10 on the edit stays wide.
    if (length < 10) {
        Line()->setMaximumWidth(Line()->fontMetrics().maxWidth() * (length + 1));
        FExtent = TExtent::Natural;
    }
    return *this;
}

TEditControl& TEditControl::Numeric()
{
    // The pattern takes "-12", but also an empty text and a lone "-", so code that converts the
    // text must cope with both. It restrains typing only; `SetText` can still put in something
    // else. The edit owns the validator.
    Line()->setValidator(new QRegularExpressionValidator(QRegularExpression("-?[0-9]*"), Line()));
    FExtent = TExtent::Natural;
    return *this;
}

namespace {

// The cast holds because the TMemoControl constructor always creates a QPlainTextEdit.
QPlainTextEdit* MemoOf(const TFormControl& control)
{
    return static_cast<QPlainTextEdit*>(control.Widget());
}

} // namespace

TMemoControl::TMemoControl(TFormBuilder& form, const QString& name, const TTextBinding& binding)
    : TFormControlOf(form, name, new QPlainTextEdit, binding)
{
    FExtent = TExtent::Large;
    MemoOf(*this)->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoOf(*this)->setTabChangesFocus(true);
    OnSignal(MemoOf(*this), &QPlainTextEdit::textChanged, [this] { Changed(); });
}

// The raw text separates paragraphs with U+2029 and soft line breaks with U+2028. Both become CR
// LF, so the paragraphs "a" and "b" give "a\r\nb".
QString TMemoControl::Text() const
{
    // The plain text would have blanks in place of non-breaking ones.
    return MemoOf(*this)
        ->document()
        ->toRawText()
        .replace(QChar::ParagraphSeparator, "\r\n")
        .replace(QChar::LineSeparator, "\r\n");
}

void TMemoControl::SetText(const QString& text)
{
    // `Text` returns CR LF, so a text of several lines with bare LF always differs and is set
    // anew, which resets cursor and undo history.
    if (text != Text())
        MemoOf(*this)->setPlainText(text);
}

TMemoControl& TMemoControl::WordWrap()
{
    MemoOf(*this)->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    return *this;
}

TMemoControl& TMemoControl::WantTabs()
{
    MemoOf(*this)->setTabChangesFocus(false);
    return *this;
}

TMemoControl& TMemoControl::ReadOnly()
{
    // Blocks the user's typing only; `SetText` still works and still reports a change.
    MemoOf(*this)->setReadOnly(true);
    return *this;
}

} // namespace Quillax
