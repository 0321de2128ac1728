#include "PlugIns/Internet/Design/Telnet/TelnetScriptEditor.h"

#include "PlugIns/Internet/Telnet/TelnetScriptItem.h"

namespace Quillax {

TTelnetScriptEditor::TTelnetScriptEditor(QWidget* owner, TRef<const IStringExpand> expander)
    : TFormDialog("Telnet Script Item", owner)
{
    using I = TTelnetScriptItem;
    SetExpander(std::move(expander));
    Edit("txtScriptText", &I::SendText).Label("Script text :").ExpansionHint();
    Edit("txtWaitFor", &I::WaitFor).Label("Wait for :").ExpansionHint();
    SpinEdit("spTimeout", &I::WaitTimeout, 0, 1000000000).Label("Wait timeout :");
    CheckBox("chkEnabled", "Enabled", &I::Enabled);
    CheckBox("chkFailTimeout", "Fail if timeout occurs", &I::FailIfTimedOut);
    AddHelpButton();
}

} // namespace Quillax
