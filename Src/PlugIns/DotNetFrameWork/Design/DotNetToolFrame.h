#pragma once

// What the pages of the .NET tool actions share: the panel that chooses the framework or SDK version and the bitness,
// and the browse routine of their file edits.

#include "Core/Design/Page.h"
#include "PlugIns/DotNetFrameWork/Common/DotNetAction.h"

namespace Quillax {

/// The design-time file browse: starts at the text expanded through the action (an expansion that fails starts
/// nowhere), titled "Select File".
std::optional<QString> GetFile(const TJQAction* action, const QString& text, const QString& filter);

class TDotNetToolBaseFrame : public TActionPage {
protected:
    /// `heading` is empty for none.
    TDotNetToolBaseFrame(const QString& pageName, const QString& heading);

    /// A file edit whose button is `GetFile`.
    TEditControl& GetFileEdit(const QString& name, const TTextBinding& binding, const QString& filter);
    /// Lays out the version panel, hidden for a tool with a path of its own. The plain one, of the download-cache
    /// page, lists every framework as it is and has no details and no bitness.
    void AddVersionPanel(bool plain = false);
    TJQDotNetAction* DotNetAction() const { return dynamic_cast<TJQDotNetAction*>(Action()); }
    TJQDotNetToolType ToolType() const;

private:
    QString DefaultVersion() const;
    QString DefaultCaption() const;
    QStringList Versions(bool plain) const;

    TComboControl* FVersions = nullptr;
};

/// Only the version panel, for an action whose other page has none.
class TDotNetToolGenericVersionFrame : public TDotNetToolBaseFrame {
public:
    TDotNetToolGenericVersionFrame();
};

} // namespace Quillax
