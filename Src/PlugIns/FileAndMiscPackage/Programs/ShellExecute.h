#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

/// Has the desktop open or print a file.
class TJQShellExecute : public TJQAction {
    QUILLAX_CLASS(TJQShellExecute, TJQAction);

public:
    TJQShellExecute() { SetCanTerminate(true); }

    QString Action = "print"; ///< The verb. Without one the file is opened.
    QString Parameters;
    QString WorkingDir;
    bool WaitForCompletion = false;

    const QString& GetFileSpec() const { return FFileSpec; }
    /// Shows the `FileSpecProblem`, if there is one, and then keeps the old text.
    void SetFileSpec(const QString& fileSpec);
    /// Empty for a text that will do.
    static QString FileSpecProblem(const QString& fileSpec);

    QString GetFormattedDescription() const override;

protected:
    bool Execute() override;

private:
    /// Raises `EOSError` for a verb that no program serves.
    void ChooseProgram(IProcess& process, const QString& file, const QString& parameters) const;
    bool FailToStart(const QString& reason);

    QString FFileSpec;
};

} // namespace Quillax
