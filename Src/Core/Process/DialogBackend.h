#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace Quillax {

using TWindowID = std::uint32_t;

/// A connection to a display. Whatever fails counts as nothing seen.
class IDialogDisplay {
public:
    virtual ~IDialogDisplay() = default;

    /// The first of the process's top-level windows that is a dialog.
    virtual std::optional<TWindowID> FindDialog(int processID) = 0;
    /// Whether the window is viewable, and modal, transient or of the dialog type.
    virtual bool IsDialogWindow(TWindowID window) = 0;
    /// The names of the window and of those inside it, each followed by CR LF.
    virtual QString ReadTexts(TWindowID window) = 0;
    virtual void RequestClose(TWindowID window) = 0;
};

/// What the back end "X11Dialogs" exports.
class IDialogBackend {
public:
    virtual ~IDialogBackend() = default;
    /// Null when the display cannot be reached.
    virtual std::unique_ptr<IDialogDisplay> Connect(const QString& displayName) = 0;
};

} // namespace Quillax
