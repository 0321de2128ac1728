#pragma once

#include "Core/Design/Dialog.h"

namespace Quillax {

/// Chooses a folder from a tree, or a file from the list beside it.
class TJQSelectFileOrDirectory : public TFormDialog {
public:
    explicit TJQSelectFileOrDirectory(QWidget* owner = nullptr, const QString& caption = "Select Directory",
                                      const QString& selection = {}, const QString& fileSpec = {});

    /// A full path, once the user has chosen.
    const QString& Selection() const { return FSelection; }

private:
    QString FSelection;
};

/// True for OK. `selection` becomes what the dialog showed last, on Cancel too.
bool SelectFileOrDirectory(const QString& caption, QString& selection, const QString& fileSpec);

} // namespace Quillax
