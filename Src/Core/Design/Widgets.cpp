#include "Core/Design/Widgets.h"

#include "Platform/Base/Exception.h"
#include "Platform/System/HostDialogs.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>

namespace Quillax {

namespace {

class TEventFilter : public QObject {
public:
    TEventFilter(QObject* parent, std::function<bool(QEvent&)> filter) : QObject(parent), FFilter(std::move(filter)) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        bool swallowed = false;
        RunGuarded([&] { swallowed = FFilter(*event); });
        return swallowed;
    }

private:
    std::function<bool(QEvent&)> FFilter;
};

} // namespace

void RunGuarded(const TFormHandler& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        ShowMessage(MessageOf(error), TMessageIcon::Error);
    }
}

void FilterEvents(QObject* target, std::function<bool(QEvent&)> filter)
{
    target->installEventFilter(new TEventFilter(target, std::move(filter)));
}

void AttachMenu(QAbstractButton* button, std::function<std::vector<TFormMenuItem>()> items)
{
    auto* menu = new QMenu(button);
    OnSignal(button, &QAbstractButton::clicked, [button, menu, items] {
        menu->clear();
        for (const TFormMenuItem& item : items()) {
            QAction* action = menu->addAction(item.Caption);
            action->setSeparator(item.Caption == u"-");
            action->setEnabled(!item.IsEnabled || item.IsEnabled());
            OnSignal(action, &QAction::triggered, item.Run);
        }
        menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    });
}

QLabel* NewLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    // Only a label with a buddy reads ampersands as buttons do.
    label->setBuddy(parent);
    label->setText(text);
    return label;
}

QString EscapeAmpersands(QString text)
{
    return text.replace(u"&"_s, u"&&"_s);
}

} // namespace Quillax
