#pragma once

#include "Core/Design/Dialog.h"

namespace Quillax {

/// Edits on/off settings against their defaults. A default is a line "name=Caption|1" or "name=Caption|0", and a change
/// is "name=1" or "name=0".
class TJQCheckListDialog : public TFormDialog {
public:
    TJQCheckListDialog(QWidget* owner, const QString& caption, int helpContext, const TStrings& defaults,
                       const TStrings& changed);

    void LoadStrings(const TStrings& list);
    /// An unknown name is ignored, and a value that is no Boolean turns the box over.
    void ApplyChanged(const TStrings& changes);
    /// The settings that differ from their defaults.
    TStrings GetChanged() const;
    /// All the settings, in the form of the defaults.
    TStrings GetList() const;

private:
    TStrings FDefaults;
    TCheckListControl& FSettings;
};

/// True, with `changed` replaced, for OK.
bool DisplayCheckListForm(QWidget* owner, const QString& caption, int helpContext, const TStrings& defaults,
                          TStrings& changed);

} // namespace Quillax
