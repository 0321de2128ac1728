#include "PlugIns/Internet/Design/Telnet/TelnetScriptEditor.h"

#include "PlugIns/Internet/Telnet/TelnetScriptItem.h"

#include <QWidget>

namespace Quillax {
namespace {

/// The colour 8421631 of the system's palette: a light red.
constexpr char FailedExpansionStyle[] = "background-color: #ff8080;";

} // namespace

TTelnetScriptEditor::TTelnetScriptEditor(QWidget* owner, TRef<const IStringExpand> expander)
    : TFormDialog("Telnet Script Item", owner)
{
    using I = TTelnetScriptItem;
    SetExpander(std::move(expander));
    ShowExpansion(Edit("txtScriptText", &I::SendText).Label("Script text :"));
    ShowExpansion(Edit("txtWaitFor", &I::WaitFor).Label("Wait for :"));
    SpinEdit("spTimeout", &I::WaitTimeout, 0, 1000000000).Label("Wait timeout :");
    CheckBox("chkEnabled", "Enabled", &I::Enabled);
    CheckBox("chkFailTimeout", "Fail if timeout occurs", &I::FailIfTimedOut);
    AddHelpButton();
}

void TTelnetScriptEditor::ShowExpansion(TEditControl& edit)
{
    edit.HintFrom([this, &edit] {
        QString hint;
        bool failed = false;
        try {
            hint = Expander() ? Expander()->ExpandString(edit.Text(), true) : edit.Text();
        } catch (const std::exception& error) {
            hint = QString::fromUtf8(error.what());
            failed = true;
        }
        edit.Widget()->setStyleSheet(failed ? FailedExpansionStyle : "");
        return hint;
    });
}

} // namespace Quillax
