#pragma once

// A modal dialog is built like a page, as a rule from unbound controls:
//
//     TFormDialog dialog("Define Alias");
//     auto& alias = dialog.Edit("edtAlias").Label("Alias");
//     dialog.Check([&] { return alias.Text().isEmpty() ? "Please define an alias." : ""; }, TMessageIcon::Error);
//     if (dialog.ShowModal())
//         Use(alias.Text());

#include "Core/Design/FormBuilder.h"

#include <QDialog>

class QDialogButtonBox;

namespace Quillax {

/// It has the buttons "btnOK", the default, and "btnCancel". OK runs the checks first.
class TFormDialog : public QDialog, public TFormBuilder {
public:
    /// Without an owner it is centred on the active window.
    explicit TFormDialog(const QString& caption, QWidget* owner = nullptr);

    /// True for OK. The controls are read from a subject, and written to it on OK.
    bool ShowModal(const TRef<TObject>& subject = nullptr);

    /// Adds "btnHelp", which shows the topic of `HelpContext`.
    void AddHelpButton(const QString& caption = "Help");
    /// A further button in the bottom row.
    void AddDialogButton(const QString& name, const QString& caption, TFormHandler run);
    void SetButtonCaptions(const QString& ok, const QString& cancel);

    int HelpContext = 0;

    void accept() override;
    void setVisible(bool visible) override;

private:
    TFormDialog(const QString& caption, QWidget* owner, QWidget* body);
    void AddButton(const QString& name, const QString& caption, int role, TFormHandler run);

    QWidget* FBody;
    QDialogButtonBox* FButtons;
    TRef<TObject> FEdited;
};

/// The studio's way to show a help topic; empty until it sets one.
extern std::function<void(int helpContext)> ShowHelpTopicMethod;

} // namespace Quillax
