#pragma once

#include "PlugIns/FileAndMiscPackage/Programs/RunProgramAction.h"

namespace Quillax {

/// Hands its parameter text, which it calls `Command`, to the command interpreter.
class TRunDosCMDAction : public TCustomRunProgramAction {
    QUILLAX_CLASS(TRunDosCMDAction, TCustomRunProgramAction);

public:
    QString GetFormattedDescription() const override;

protected:
    bool GetCommandLine(TCommandLine& commandLine) override;
    QString GetCommandLineParams() override;
    QString GetExecutable() override { return ExpandExpression("%DOSCMD%"); }

private:
    bool IsUnquotedBatchFile(const QString& command) const;
};

} // namespace Quillax
