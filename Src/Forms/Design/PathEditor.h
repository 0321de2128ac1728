#pragma once

#include "Core/Design/Dialog.h"
#include "Core/Interfaces/Forward.h"

namespace Quillax {

/// What the browse button looks for.
enum class TJQPathEditOptions { poSelectDir, poSelectFile };

/// Edits a text of entries with a separator between them, such as a search path, as an ordered list.
class TJQPathEdit : public TFormDialog {
public:
    TJQPathEdit(QWidget* owner, const QString& path, QChar separator);

    QChar TheSeparator;
    /// The filter of the file dialog.
    QString FileSpec;
    TJQPathEditOptions Options = TJQPathEditOptions::poSelectDir;

    void SetTitle(const QString& title) { FGroup.SetCaption(title); }
    void SetHelpContext(int context) { HelpContext = context; }
    void HideBrowseButton();
    /// Empty entries at the start vanish.
    QString GetSearchPath() const;

private:
    std::optional<QString> Browse(const QString& current) const;
    void AddEntry();

    TPanelControl& FGroup;
    TListControl& FEntries;
    TEditControl& FPath;
};

/// True, with the new text in `path`, for OK. The action, which may be null, expands the hints.
bool EditPath(const TJQAction* action, QString& path, const QString& caption, const QString& title,
              const QString& fileSpec, int helpContext, QChar separator,
              TJQPathEditOptions options = TJQPathEditOptions::poSelectDir, bool hideBrowseButton = false);

} // namespace Quillax
