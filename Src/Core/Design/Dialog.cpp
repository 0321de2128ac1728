/*
 * Puts a form into a modal window, above a row of buttons. `ShowModal` keeps the subject and
 * starts the event loop; the controls are read just before the window appears. OK passes through
 * `accept`, where a failed check keeps the window open, and the subject is written only after the
 * loop has ended with OK. Add the controls before `ShowModal`, because the first reading lays them
 * out once and for all.
 */
#include "Core/Design/Dialog.h"

#include "Core/Design/Widgets.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QPushButton>

namespace Quillax {

std::function<void(int)> ShowHelpTopicMethod;

// Delegates so that one new widget can serve both as the host of the builder base and as `FBody`.
// Adding it to the layout makes the dialog its owner.
TFormDialog::TFormDialog(const QString& caption, QWidget* owner) : TFormDialog(caption, owner, new QWidget) {}

TFormDialog::TFormDialog(const QString& caption, QWidget* owner, QWidget* body)
    : QDialog(owner ? owner : QApplication::activeWindow()), TFormBuilder(body), FBody(body),
      FButtons(new QDialogButtonBox)
{
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(body, 1);
    layout->addWidget(FButtons);
    body->setMinimumWidth(fontMetrics().averageCharWidth() * 56);

    QPushButton* ok = FButtons->addButton("OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("btnOK");
    ok->setDefault(true);
    FButtons->addButton("Cancel", QDialogButtonBox::RejectRole)->setObjectName("btnCancel");
    OnSignal(FButtons, &QDialogButtonBox::accepted, [this] { accept(); });
    OnSignal(FButtons, &QDialogButtonBox::rejected, [this] { reject(); });
}

bool TFormDialog::ShowModal(const TRef<TObject>& subject)
{
    // Must precede `exec`, which shows the window and so reads `FEdited` in `setVisible`.
    FEdited = subject;
    if (const auto expander = Supports<IStringExpand>(subject))
        SetExpander(expander);
    if (exec() != Accepted)
        return false;
    if (subject)
        Write(subject);
    return true;
}

void TFormDialog::setVisible(bool visible)
{
    // Reads only when going from hidden to shown; showing a visible dialog again would otherwise
    // overwrite the user's edits.
    if (visible && !isVisible()) {
        Read(FEdited);
        // Has to follow `Read`: the constructor gives the body no layout, and arranging the
        // controls does.
        FBody->layout()->setContentsMargins({});
    }
    QDialog::setVisible(visible);
}

void TFormDialog::accept()
{
    if (RunChecks())
        QDialog::accept();
}

void TFormDialog::AddHelpButton(const QString& caption)
{
    AddButton("btnHelp", caption, QDialogButtonBox::HelpRole, [this] {
        // Both the method and `HelpContext` are looked up at the click, so they may be set after
        // the button is added.
        if (ShowHelpTopicMethod)
            ShowHelpTopicMethod(HelpContext);
    });
}

void TFormDialog::AddDialogButton(const QString& name, const QString& caption, TFormHandler run)
{
    // A button of this role neither accepts nor rejects, so the dialog stays open after the
    // handler.
    AddButton(name, caption, QDialogButtonBox::ResetRole, std::move(run));
}

void TFormDialog::AddButton(const QString& name, const QString& caption, int role, TFormHandler run)
{
    QPushButton* button = FButtons->addButton(caption, QDialogButtonBox::ButtonRole(role));
    button->setObjectName(name);
    button->setAutoDefault(false);
    OnSignal(button, &QPushButton::clicked, std::move(run));
}

void TFormDialog::SetButtonCaptions(const QString& ok, const QString& cancel)
{
    // The buttons are found by object name, so changing captions repeatedly works, but renaming
    // the objects would break this.
    FButtons->findChild<QPushButton*>("btnOK")->setText(ok);
    FButtons->findChild<QPushButton*>("btnCancel")->setText(cancel);
}

} // namespace Quillax
