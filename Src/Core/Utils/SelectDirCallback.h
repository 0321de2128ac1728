#pragma once

#include <QRect>
#include <QString>

namespace Quillax {

/// A host's dialog for choosing a folder.
class IFolderDialog {
public:
    virtual ~IFolderDialog() = default;

    virtual QSize DialogSize() const = 0;
    /// Of the monitor that shows the application's main window.
    virtual QSize MonitorSize() const = 0;
    virtual void MoveTo(QPoint position) = 0;
    virtual void SelectFolder(const QString& path) = 0;
    virtual void ShowError(const QString& message) = 0;
};

/// How the folder dialog opens, and what it does with a typed name that is no folder.
class TSelectDirCallback {
public:
    static constexpr int Initialized = 1;
    static constexpr int ValidateFailed = 4;

    explicit TSelectDirCallback(QString directory) : FDirectory(std::move(directory)) {}

    /// Answers 1 when the dialog has to stay open, else 0.
    int SelectDirCB(IFolderDialog& dialog, int notification, const QString& typedName = {}) const;

private:
    QString FDirectory;
};

} // namespace Quillax
