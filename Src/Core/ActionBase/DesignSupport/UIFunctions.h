#pragma once

#include "Core/Interfaces/Forward.h"
#include "Platform/System/HostDialogs.h"

#include <functional>

namespace Quillax {

class IStringExpand;

struct TBrowseOptions {
    QString Filter; ///< "Text files|*.txt|All files|*.*"
    QString Title;
    QString DefaultExt; ///< By default that of the filter's first pattern.
    TSet<TFileDialogOption> OpenOptions;
    int HelpContext = 0;
    bool ForSaving = false;
};

/// The file and folder pickers of pages and scripts. They open where the current text points once `expander`, which
/// may be null, has expanded it. The answer is empty when the user cancels.
class TUIFunctions {
public:
    /// With `AllowMultiSelect` the answer has a file a line.
    static std::optional<QString> BrowseForFile(const IStringExpand* expander, const QString& currentFileName,
                                                const TBrowseOptions& options);
    static std::optional<QString> BrowseForDirectory(const IStringExpand* expander, const QString& currentDir,
                                                     const QString& title);
    static std::optional<QString> ActionBrowseForFile(const TJQAction* action, const QString& currentFileName,
                                                      const TBrowseOptions& options);
    static std::optional<QString> ActionBrowseForDirectory(const TJQAction* action, const QString& currentDir,
                                                           const QString& title);
};

/// The studio's large editor for a text; `owner` is the page that asks. True when the user confirmed.
using TEditTextFieldFunc = std::function<bool(IInterface* owner, QString& text, bool usePerc,
                                              bool useCurrentForEvaluation, const IStringExpand* expander, int cursor)>;
extern TEditTextFieldFunc EditTextFieldFunc;

/// False when the studio has set no `EditTextFieldFunc`.
bool EditTextField(IInterface* owner, QString& text, bool usePerc, bool useCurrentForEvaluation,
                   const IStringExpand* expander, int cursor);

} // namespace Quillax
