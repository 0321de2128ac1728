/*
 * Edits a path made of several entries, such as "a;b", as an ordered list. The constructor splits
 * it at the separator, the buttons work on the list through the edit box, and GetSearchPath joins
 * the entries again. EditPath wraps this for callers: it sets the options, shows the form and
 * writes the result back only on OK.
 */
#include "Forms/Design/PathEditor.h"

#include "Core/ActionBase/Action.h"
#include "Core/Design/Widgets.h"
#include "Forms/Design/ExpandedHint.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>

namespace Quillax {

TJQPathEdit::TJQPathEdit(QWidget* owner, const QString& path, QChar separator)
    : TFormDialog({}, owner), TheSeparator(separator), FGroup(Group("  Ordered List of Search Paths", "grpPaths")),
      FEntries(ListBox("lbPaths")), FPath(Edit("txtPath"))
{
    setMinimumSize(380, 395);
    AddHelpButton();

    QStringList entries = path.split(separator);
    // The split yields at least one entry, so back is valid. A closing separator leaves an empty
    // last one: "a;b;" gives two entries, and an empty path gives none.
    if (entries.back().isEmpty())
        entries.removeLast();
    FEntries.SetItems(entries);
    // Selecting an entry copies it to the edit box, where it can be changed and put back with
    // Replace.
    FEntries.OrderButtons().OnSelect([this] { FPath.SetText(FEntries.Items()[FEntries.Index()]); });
    FilterEvents(FEntries.Widget(), [this](QEvent& event) {
        if (event.type() == QEvent::KeyRelease && static_cast<QKeyEvent&>(event).key() == Qt::Key_Delete)
            FEntries.DeleteSelected();
        return false;
    });

    // Browse reads Options and FileSpec at the click, so they can be set after construction, as
    // EditPath does.
    FPath.Button([this](const QString& current) { return Browse(current); });
    ShowExpandedHint(*this, FPath);

    const auto button = [this](const QString& caption, QStyle::StandardPixmap icon, TFormHandler run) -> auto&
    {
        auto& added = Button("btn" + caption, caption, std::move(run));
        static_cast<QPushButton*>(added.Widget())->setIcon(style()->standardIcon(icon));
        return added;
    };
    const TWhen hasText = [this] { return !FPath.Text().isEmpty(); };
    button("Replace", QStyle::SP_BrowserReload, [this] {
        FEntries.SetItem(FEntries.Index(), FPath.Text());
    }).EnabledBy(hasText && FEntries.HasSelection());
    button("Add", QStyle::SP_FileDialogNewFolder, [this] { AddEntry(); }).Beside().EnabledBy(hasText);
    button("Delete", QStyle::SP_TrashIcon, [this] { FEntries.DeleteSelected(); })
        .Beside()
        .EnabledBy(FEntries.HasSelection());
}

void TJQPathEdit::HideBrowseButton()
{
    // The button is found by name, so this depends on the one made for txtPath in the constructor.
    findChild<QWidget*>("txtPathButton")->hide();
}

// Entries "a" and "b" give "a;b" with ";" as separator; none is put at the end, even if the
// original path had one.
QString TJQPathEdit::GetSearchPath() const
{
    QString path;
    for (const QString& entry : FEntries.Items())
        path += path.isEmpty() ? entry : TheSeparator + entry;
    return path;
}

std::optional<QString> TJQPathEdit::Browse(const QString& current) const
{
    return (Options == TJQPathEditOptions::poSelectDir ? FolderPrompt() : FilePrompt("Select File", FileSpec))(current);
}

void TJQPathEdit::AddEntry()
{
    // Compared exactly, so "Lib" and "lib" are two entries. A refused text stays in the box to be
    // corrected, while an accepted one is cleared, which also disables Add.
    if (FEntries.Items().contains(FPath.Text()))
        return ShowMessage("You can't add duplicate items", TMessageIcon::Error);
    FEntries.Add(FPath.Text());
    FPath.SetText({});
}

bool EditPath(const TJQAction* action, QString& path, const QString& caption, const QString& title,
              const QString& fileSpec, int helpContext, QChar separator, TJQPathEditOptions options,
              bool hideBrowseButton)
{
    TJQPathEdit form(nullptr, path, separator);
    form.setWindowTitle(caption);
    form.SetTitle(title);
    form.SetHelpContext(helpContext);
    form.FileSpec = fileSpec;
    form.Options = options;
    form.SetExpander(RefTo(action));
    if (hideBrowseButton)
        form.HideBrowseButton();
    // On Cancel the caller's path keeps its value.
    if (!form.ShowModal())
        return false;
    path = form.GetSearchPath();
    return true;
}

} // namespace Quillax
