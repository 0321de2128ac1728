#pragma once

// A user at an offscreen display, who clicks and types. Widgets are found by name, below the one that is given.

#include "Platform/System/HostDialogs.h"
#include "Support/Test.h"

#include <QWidget>

#include <deque>

class QAbstractItemView;

namespace Quillax::Test {

/// Makes the application object, and this host a studio. Call it before any widget is made or package loaded.
void UseWidgets();

template <class T = QWidget>
T& Find(const QWidget& parent, const QString& name)
{
    T* found = parent.findChild<T*>(name);
    if (!found)
        throw Exception("No such widget: " + name);
    return *found;
}

/// A button, check box or radio button.
void Click(const QWidget& parent, const QString& name, Qt::KeyboardModifiers held = {});
/// Replaces the text of an edit, memo, spin edit or combo box. ASCII only.
void Type(const QWidget& parent, const QString& name, const QString& text);
void Press(const QWidget& parent, const QString& name, Qt::Key key);
/// An item of a drop-down list, or of the menu that a button opens. False when it is missing or disabled.
bool Choose(const QWidget& parent, const QString& name, const QString& item);
/// The first cell with that text, of a list, tree or grid.
void ClickItem(const QWidget& parent, const QString& name, const QString& text, Qt::KeyboardModifiers held = {});
/// The same for its check mark, or the one in the first cell of its row.
void ToggleItem(const QWidget& parent, const QString& name, const QString& text);
/// The button at the right end of that cell.
void ClickCellButton(const QWidget& parent, const QString& name, const QString& text);

/// Of an edit, memo, spin edit, combo box, button or label.
QString TextOf(const QWidget& parent, const QString& name);
/// Of a combo box, list or grid, whose cells are joined by "|".
QStringList ItemsOf(const QWidget& parent, const QString& name);
QString HintOf(const QWidget& parent, const QString& name);
bool IsChecked(const QWidget& parent, const QString& name);
bool IsEnabled(const QWidget& parent, const QString& name);
/// As it would be with its page in front.
bool IsVisible(const QWidget& parent, const QString& name);

/// Works the next modal dialog, and cancels it if it is still open afterwards.
void InNextDialog(std::function<void(QWidget& dialog)> work);

/// Saves `<name>.png` in the folder that QUILLAX_PICTURES names, if it is set.
void SavePicture(QWidget& widget, const QString& name);

/// The host's dialogs for as long as it lives. They give the answers that were queued, and then cancel.
class TScriptedDialogs {
public:
    TScriptedDialogs();
    ~TScriptedDialogs();

    /// For input boxes, folders and files; several files are separated by "|".
    std::deque<QString> Answers;
    QStringList Messages;
    TInputRequest LastInput;
    TFileRequest LastFile;
    /// "title|start folder"
    QString LastFolder;
};

} // namespace Quillax::Test
