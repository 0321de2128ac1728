#include "PlugIns/DotNetFrameWork/Registrars/AspNetIISAction.h"

#include "Core/ActionBase/ValidationErrors.h"

namespace Quillax {

void TASPIISRegBaseAction::Describe(TClassBuilder<Self>&) {}

void TASPIISRegGeneric::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.dotnet.aspnet.iis")
        .ActionName("ASP.Net IIS Registration")
        .Help(2760, "Plugins/DotNetASPIISReg.html");
    type.Property("Options", &Self::Options);
    type.Property("StartDir", &Self::StartDir);
}

bool TASPIISRegGeneric::GetCommandLine(TCommandLine& commandLine)
{
    QString options;
    if (!TryExpandExpression("Options", Options, options, false))
        return false;
    commandLine.DefValueSep = " ";
    if (!options.isEmpty())
        commandLine.AddArgument(options, {}, TQuoted::qtNone);
    FOutputAccepted = true;
    return true;
}

QString TASPIISRegGeneric::GetStartingDir(const QString&)
{
    return WorkingFolder("Working Directory", StartDir);
}

void TASPIISRegGeneric::OnStdOutData(IProcess& process, const QString& text)
{
    Inherited::OnStdOutData(process, text);
    if (text.contains(u"Invalid arguments") || text.contains(u"ASP.NET REGISTRATION OPTIONS"))
        FOutputAccepted = false;
}

void TASPIISRegGeneric::OnStdErrData(IProcess& process, const QString& text)
{
    Inherited::OnStdErrData(process, text);
    FOutputAccepted = false;
}

bool TASPIISRegGeneric::Validate(TJQActionValidationError& errors)
{
    const bool isValid = Inherited::Validate(errors);
    return errors.Require(StartDir, "Working folder", "Working folder has not been set") && isValid;
}

} // namespace Quillax
