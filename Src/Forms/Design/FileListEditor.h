#pragma once

#include "Core/Design/Dialog.h"

namespace Quillax {

/// Edits a list of files, one a line: set the lines of `Files()`, call `ShowModal`, and on OK read them back.
class TFileListEditor : public TFormDialog {
public:
    explicit TFileListEditor(QWidget* owner = nullptr, TRef<const IStringExpand> expander = {});

    TMemoControl& Files() const { return FFiles; }
    QString GetTitle() const { return windowTitle(); }
    void SetTitle(const QString& title) { setWindowTitle(title); }

private:
    TEditControl& FAdd;
    TMemoControl& FFiles;
};

} // namespace Quillax
