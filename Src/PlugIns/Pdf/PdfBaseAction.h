#pragma once

#include "Core/ActionBase/Action.h"
#include "Platform/Files/Path.h"
#include "PlugIns/Pdf/PdfKit.h"

namespace Quillax {

/// What the four PDF actions share: they can be terminated, and each does its work in `DoPDFOperation`, whose
/// result is the action's.
class TJQPDFBaseAction : public TJQAction {
public:
    TJQPDFBaseAction();

protected:
    bool Execute() final;
    virtual bool DoPDFOperation() = 0;

    /// The expanded path of a file that must exist; "<missing> + path" fails the action when it does not.
    TPath ExistingFile(const QString& caption, const QString& text, const QString& missing);
    /// Warnings go to this action's log, and a stop or a terminate ends the work.
    TPdfWork Work();
    /// Fails with `prefix` + the message, or with "Stopped." when a stop or a terminate ended the work.
    bool FailWork(const QString& prefix, const std::exception& error);
};

} // namespace Quillax
