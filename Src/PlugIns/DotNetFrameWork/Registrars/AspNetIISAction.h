#pragma once

#include "PlugIns/DotNetFrameWork/Common/DotNetAction.h"

namespace Quillax {

/// The framework's "Aspnet_regiis.exe".
class TASPIISRegBaseAction : public TJQDotNetAction {
    QUILLAX_CLASS(TASPIISRegBaseAction, TJQDotNetAction);

public:
    TJQDotNetToolType GetDotNetToolType() const override { return TJQDotNetToolType::ttFramework; }
    QString GetDotNetTool() const override { return u"Aspnet_regiis.exe"_s; }
};

/// Runs the tool with the switches that the user writes. The tool shows its usage for bad ones and still returns 0,
/// so that text, "Invalid arguments" or anything on standard error fails the action.
class TASPIISRegGeneric : public TASPIISRegBaseAction {
    QUILLAX_CLASS(TASPIISRegGeneric, TASPIISRegBaseAction);

public:
    QString Options;
    QString StartDir;

protected:
    bool GetCommandLine(TCommandLine& commandLine) override;
    QString GetStartingDir(const QString& executable) override;
    bool InterpretResult(int exitCode) override { return exitCode == 0 && FOutputAccepted; }
    void OnStdOutData(IProcess& process, const QString& text) override;
    void OnStdErrData(IProcess& process, const QString& text) override;
    bool Validate(TJQActionValidationError& errors) override;

private:
    bool FOutputAccepted = false; ///< Output arrives on the run's thread.
};

} // namespace Quillax
