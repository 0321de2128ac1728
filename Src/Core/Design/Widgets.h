#pragma once

// Helpers for those who work with widgets directly.

#include "Core/Design/Control.h"

#include <QObject>

class QAbstractButton;
class QEvent;

namespace Quillax {

/// Runs a handler on behalf of the event loop, which no exception may cross: a failure is shown in a message box.
void RunGuarded(const TFormHandler& handler);

/// Calls the handler, guarded, for as long as the sender lives.
template <class TSender, class TSignal>
void OnSignal(TSender* sender, TSignal signal, TFormHandler handler)
{
    QObject::connect(sender, signal, sender, [handler = std::move(handler)] { RunGuarded(handler); });
}

/// Shows the filter every event of the target first; true swallows it.
void FilterEvents(QObject* target, std::function<bool(QEvent&)> filter);

/// A click drops the menu down below the button. The items are asked for each time.
void AttachMenu(QAbstractButton* button, std::function<std::vector<TFormMenuItem>()> items);

/// A label that shows plain text, with "&&" as one ampersand.
QLabel* NewLabel(const QString& text, QWidget* parent);

/// A text that is no caption, made fit for such a label.
QString EscapeAmpersands(QString text);

} // namespace Quillax
