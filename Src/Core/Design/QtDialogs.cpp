#include "Core/Design/QtDialogs.h"

#include "Core/Utils/SelectDirCallback.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/PathText.h"
#include "Platform/Text/Text.h"
#include "Platform/Threads/MainThread.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace Quillax {

namespace {

template <class TShow>
auto OnMainThread(TShow show)
{
    decltype(show()) answer{};
    TMainThreadQueue::Synchronize([&] { answer = show(); });
    return answer;
}

using enum TMessageAnswer;

std::vector<TMessageAnswer> AnswersOf(TMessageButtons buttons)
{
    const std::vector<TMessageAnswer> answers[] = {{Ok},      {Ok, Cancel},   {Abort, Retry, Ignore}, {Yes, No, Cancel},
                                                   {Yes, No}, {Retry, Cancel}};
    return answers[std::size_t(buttons) < std::size(answers) ? int(buttons) : 0];
}

QMessageBox::StandardButton ButtonFor(TMessageAnswer answer)
{
    constexpr QMessageBox::StandardButton buttons[] = {QMessageBox::Ok,    QMessageBox::Cancel, QMessageBox::Abort,
                                                       QMessageBox::Retry, QMessageBox::Ignore, QMessageBox::Yes,
                                                       QMessageBox::No};
    return buttons[int(answer) - int(Ok)];
}

QMessageBox::Icon IconFor(TMessageIcon icon)
{
    constexpr QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Critical, QMessageBox::Question,
                                           QMessageBox::Warning, QMessageBox::Information};
    return icons[std::size_t(icon) < std::size(icons) ? int(icon) : 0];
}

QFileDialog::FileMode ModeFor(const TFileRequest& request)
{
    if (request.ForSaving)
        return QFileDialog::AnyFile;
    if (request.Options.Contains(TFileDialogOption::AllowMultiSelect))
        return QFileDialog::ExistingFiles;
    return request.Options.Contains(TFileDialogOption::FileMustExist) ? QFileDialog::ExistingFile
                                                                      : QFileDialog::AnyFile;
}

/// "*.txt", ".txt" and "txt" give "txt"; "*.*" gives none.
QString SuffixOf(const QString& extension)
{
    const QString suffix = extension.section(u'.', -1);
    return suffix.contains(u'*') || suffix.contains(u'?') ? QString() : suffix;
}

class TFolderDialog final : public QFileDialog, IFolderDialog {
public:
    TFolderDialog(const QString& title, const QString& startFolder)
        : QFileDialog(QApplication::activeWindow(), title), FCallback(startFolder)
    {
        setFileMode(Directory);
        setOptions(ShowDirsOnly | DontResolveSymlinks);
        setFilter(filter() | QDir::Hidden);
        FCallback.SelectDirCB(*this, TSelectDirCallback::Initialized);
    }

private:
    void accept() override
    {
        const QString name = selectedFiles().value(0);
        if (name.isEmpty() || DirectoryExists(name) ||
            FCallback.SelectDirCB(*this, TSelectDirCallback::ValidateFailed, name) == 0)
            QFileDialog::accept();
    }

    QSize DialogSize() const override { return size(); }
    QSize MonitorSize() const override { return screen()->size(); }
    void MoveTo(QPoint position) override { move(screen()->geometry().topLeft() + position); }
    void SelectFolder(const QString& path) override { setDirectory(path); }
    void ShowError(const QString& message) override
    {
        QMessageBox box(QMessageBox::Critical, windowTitle(), message, QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }

    const TSelectDirCallback FCallback;
};

} // namespace

QStringList NamePatterns(const QString& patterns)
{
    QStringList result;
    for (const QString& pattern : patterns.split(u';'))
        if (const QString trimmed = Trim(pattern); !trimmed.isEmpty())
            result << (trimmed == u"*.*" ? u"*"_s : trimmed);
    return result.isEmpty() ? QStringList{"*"} : result;
}

QStringList NameFilters(const QString& filter)
{
    QStringList parts = filter.split(u'|');
    if (parts.size() == 1) {
        // "*.ico" and "All Files(*.*)" are their own descriptions.
        const QString patterns = filter.contains(u'(') ? filter.section(u'(', -1).section(u')', 0, 0) : filter;
        parts = QStringList{filter.contains(u'(') ? filter : filter.isEmpty() ? "All Files" : "Files", patterns};
    }
    QStringList filters;
    for (int index = 0; index + 1 < parts.size(); index += 2) {
        QString description = Trim(parts[index]);
        if (const auto open = description.lastIndexOf(u'('); open >= 0 && description.indexOf(u'.', open) >= 0)
            description = Trim(description.left(open));
        filters << description + " (" + NamePatterns(parts[index + 1]).join(u' ') + ')';
    }
    return filters;
}

TMessageAnswer TQtDialogs::MessageBox(const TMessageRequest& request)
{
    return OnMainThread([&] {
        const auto answers = AnswersOf(request.Buttons);
        QMessageBox box(IconFor(request.Icon), request.Title, request.Text, {}, QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        for (int position = 0; const TMessageAnswer answer : answers) {
            QPushButton* button = box.addButton(ButtonFor(answer));
            if (position++ == request.DefaultButton)
                box.setDefaultButton(button);
        }
        const auto pressed = std::ranges::find(answers, box.exec(), ButtonFor);
        return pressed != answers.end() ? *pressed : answers.front() == Abort ? Abort : answers.back();
    });
}

std::optional<QString> TQtDialogs::InputBox(const TInputRequest& request)
{
    return OnMainThread([&] {
        bool confirmed = false;
        const QString text = QInputDialog::getText(QApplication::activeWindow(), request.Title, request.Prompt,
                                                   QLineEdit::Normal, request.Value, &confirmed);
        return confirmed ? std::optional(text) : std::nullopt;
    });
}

std::optional<TFileChoice> TQtDialogs::ChooseFile(const TFileRequest& request)
{
    return OnMainThread([&]() -> std::optional<TFileChoice> {
        const QStringList filters = NameFilters(request.Filter);
        QFileDialog dialog(QApplication::activeWindow(), request.Title, request.Folder);
        dialog.setAcceptMode(request.ForSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(ModeFor(request));
        dialog.setNameFilters(filters);
        dialog.setOption(QFileDialog::DontResolveSymlinks);
        dialog.setOption(QFileDialog::DontConfirmOverwrite,
                         !request.Options.Contains(TFileDialogOption::OverwritePrompt));
        if (request.Options.Contains(TFileDialogOption::ShowHidden))
            dialog.setFilter(dialog.filter() | QDir::Hidden);
        // Many files have no extension here, and one that is opened must keep its name.
        if (request.ForSaving)
            dialog.setDefaultSuffix(SuffixOf(request.DefaultExtension));
        dialog.selectFile(request.FileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return TFileChoice{dialog.selectedFiles(), std::max(1, int(filters.indexOf(dialog.selectedNameFilter())) + 1)};
    });
}

std::optional<QString> TQtDialogs::ChooseFolder(const QString& title, const QString& startFolder)
{
    return OnMainThread([&]() -> std::optional<QString> {
        TFolderDialog dialog(title, startFolder);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().front();
    });
}

} // namespace Quillax
