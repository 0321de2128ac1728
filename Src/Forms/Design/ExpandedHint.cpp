#include "Forms/Design/ExpandedHint.h"

#include "Core/ActionBase/Action.h"

#include <QWidget>

namespace Quillax {

namespace {

QString Expanded(const IStringExpand* expander, const QString& text)
{
    // A hint must not give a password away.
    if (const auto* action = Supports<const TJQAction>(expander))
        return action->SafeExpandExpression(text, true);
    return expander ? expander->ExpandString(text, true) : text;
}

} // namespace

void ShowExpandedHint(const TFormBuilder& form, TEditControl& edit)
{
    edit.HintFrom([&form, &edit] {
        try {
            edit.Widget()->setStyleSheet({});
            return Expanded(form.Expander(), edit.Text());
        } catch (const std::exception& error) {
            edit.Widget()->setStyleSheet("QToolTip { color: black; background-color: rgb(255, 128, 128) }");
            return MessageOf(error);
        }
    });
}

} // namespace Quillax
