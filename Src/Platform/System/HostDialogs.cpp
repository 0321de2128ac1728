#include "Platform/System/HostDialogs.h"

#include "Platform/Text/Encoding.h"
#include "Platform/Text/Text.h"

#include <cstdio>
#include <mutex>

namespace Quillax {

namespace {

std::mutex DialogsMutex;
constinit std::shared_ptr<THostDialogs> Supplied;

template <class TEnum>
TEnum ValueOrFirst(int ordinal, TEnum last)
{
    return ordinal <= int(last) ? TEnum(ordinal) : TEnum{};
}

} // namespace

TMessageRequest TMessageRequest::FromStyle(const QString& text, const QString& title, int style)
{
    return {text, title, ValueOrFirst(style >> 4 & 15, TMessageIcon::Information),
            ValueOrFirst(style & 15, TMessageButtons::RetryCancel), style >> 8 & 3};
}

TMessageAnswer THostDialogs::MessageBox(const TMessageRequest& request)
{
    const QString heading = request.Title.isEmpty() ? QString() : request.Title + ": ";
    const QByteArray line = ToUtf8(AdjustLineBreaks(heading + request.Text, u"\n")) + '\n';
    std::fwrite(line.constData(), 1, line.size(), stderr);
    switch (request.Buttons) {
    case TMessageButtons::Ok:
        return TMessageAnswer::Ok;
    case TMessageButtons::YesNo:
        return TMessageAnswer::No;
    case TMessageButtons::AbortRetryIgnore:
        return TMessageAnswer::Abort;
    default:
        return TMessageAnswer::Cancel;
    }
}

std::optional<QString> THostDialogs::InputBox(const TInputRequest&)
{
    return std::nullopt;
}

std::optional<TFileChoice> THostDialogs::ChooseFile(const TFileRequest&)
{
    return std::nullopt;
}

std::optional<QString> THostDialogs::ChooseFolder(const QString&, const QString&)
{
    return std::nullopt;
}

std::shared_ptr<THostDialogs> HostDialogs()
{
    const std::lock_guard lock(DialogsMutex);
    return Supplied ? Supplied : std::make_shared<THostDialogs>();
}

void SetHostDialogs(std::shared_ptr<THostDialogs> dialogs)
{
    const std::lock_guard lock(DialogsMutex);
    Supplied.swap(dialogs);
}

void ShowMessage(const QString& text, TMessageIcon icon)
{
    HostDialogs()->MessageBox({.Text = text, .Title = DefaultDialogTitle, .Icon = icon});
}

} // namespace Quillax
