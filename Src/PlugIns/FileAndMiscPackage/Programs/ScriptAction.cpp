#include "PlugIns/FileAndMiscPackage/Programs/ScriptAction.h"

namespace Quillax {

namespace {

const QString OnExecute = u"OnExecute"_s;

} // namespace

void TJQScriptAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.script.run").ActionName("Run Script").Help(1590, "Plugins/RunScript.html");
}

void TJQScriptAction::AddActionScripts()
{
    Inherited::AddActionScripts();
    AddScript(OnExecute, "Action, var ActionResult: Boolean");
}

bool TJQScriptAction::Execute()
{
    const TScriptRun run = RunScriptEvent(OnExecute, {{"ActionResult", true}});
    return run.Succeeded() ? run["ActionResult"].ToBool() : !run.Failed();
}

} // namespace Quillax
