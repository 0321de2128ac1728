#pragma once

// What the compiler pages share: path lists, resource lists and the code-page box.

#include "PlugIns/DotNetFrameWork/Design/DotNetToolFrame.h"
#include "Forms/Design/PathEditor.h"

namespace Quillax {

/// The path-list editor that a box's button opens on its text.
struct TPathList {
    QString Caption;
    QString Title;
    QString Mask;
    QChar Separator;
    TJQPathEditOptions Options = TJQPathEditOptions::poSelectDir;
    bool FixedEntries = false; ///< Entries are typed, not browsed for.
};

/// A page, on `TPage`, with the boxes that the compiler pages share.
template <class TPage>
class TCompilerPage : public TPage {
protected:
    using TPage::TPage;

    TEditControl& PathList(const QString& name, const TTextBinding& binding, const TPathList& list);
    /// Opens the resource-list editor.
    TEditControl& ResourceList(const QString& name, const TTextBinding& binding);
    /// "txtCodePage" with its picker, and the code page's name beside it.
    void CodePage();
    /// Modules, assembly locations and references.
    void AddAssemblyLists(bool withModules);
};

} // namespace Quillax
