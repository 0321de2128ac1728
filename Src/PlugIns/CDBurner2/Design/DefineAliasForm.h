#pragma once

// The small form that names one of the machine's drives.

#include "Core/Design/Dialog.h"

namespace Quillax {

class TDefineAliasForm : public TFormDialog {
public:
    /// Lists the drives that a scan finds.
    explicit TDefineAliasForm(QWidget* owner = nullptr);

    /// Selects the burner of that exact text and fills the alias in.
    void Initialise(const QString& alias, const QString& burner);
    QString Alias() const;
    QString Burner() const;

private:
    TComboControl* FBurners;
    TEditControl* FAlias;
    QStringList FDrives;
};

} // namespace Quillax
