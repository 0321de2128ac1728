#pragma once

#include "Platform/Base/Enum.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace Quillax {

/// The ordinals of these three are the numbers that scripts use.
enum class TMessageButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class TMessageIcon { None, Error, Question, Warning, Information };
enum class TMessageAnswer { Ok = 1, Cancel, Abort, Retry, Ignore, Yes, No };

/// The title of a box that is given none of its own: the application's name.
inline constexpr char DefaultDialogTitle[] = "Orvanta";

struct TMessageRequest {
    QString Text;
    QString Title;
    TMessageIcon Icon = TMessageIcon::None;
    TMessageButtons Buttons = TMessageButtons::Ok;
    int DefaultButton = 0; ///< Counted from 0.

    /// From a script's style number: buttons + 16 * icon + 256 * default button.
    static TMessageRequest FromStyle(const QString& text, const QString& title, int style);
};

struct TInputRequest {
    QString Title;
    QString Prompt;
    QString Value; ///< What the box starts with.
};

enum class TFileDialogOption { AllowMultiSelect, FileMustExist, PathMustExist, OverwritePrompt, ShowHidden };

struct TFileRequest {
    QString Title;
    QString Folder;
    QString FileName;
    QString Filter; ///< "Text files|*.txt;*.log|All files|*.*"
    QString DefaultExtension;
    TSet<TFileDialogOption> Options;
    bool ForSaving = false;
    int HelpContext = 0;
};

struct TFileChoice {
    QStringList Files;   ///< Full paths, at least one.
    int FilterIndex = 1; ///< The filter that was selected, counted from 1.
};

/// The dialogs that a host shows on the system's behalf. Any thread may ask; the host brings the call to its own.
/// An empty answer means that the user cancelled.
///
/// This class is itself the service of a host that has no user: it writes messages to standard error and declines
/// every question at once (Cancel, else No, else Abort), so a run is never held up and nothing is agreed to unseen.
class THostDialogs {
public:
    virtual ~THostDialogs() = default;

    virtual TMessageAnswer MessageBox(const TMessageRequest& request);
    virtual std::optional<QString> InputBox(const TInputRequest& request);
    virtual std::optional<TFileChoice> ChooseFile(const TFileRequest& request);
    virtual std::optional<QString> ChooseFolder(const QString& title, const QString& startFolder);
};

/// Never null.
std::shared_ptr<THostDialogs> HostDialogs();

/// Null brings back the default.
void SetHostDialogs(std::shared_ptr<THostDialogs> dialogs);

/// A message box with an OK button.
void ShowMessage(const QString& text, TMessageIcon icon = TMessageIcon::None);

} // namespace Quillax
